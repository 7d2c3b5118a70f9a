# The number of parallel jobs of every script's builds and test runs, set
# here once: JOBS when it is set, else the machine's processors. Sourced by
# the scripts, never run.
jobs="${JOBS:-$(nproc)}"
