#!/usr/bin/env bash
# Benchmarks of the release build, not run by ctest: the micro-benchmarks of
# the number formats and the reading rules, whole runs of the program in a
# temporary directory (median wall and user time, peak resident memory), and
# the time of each pipeline step, and seminar-secular's call on a run's files
# and 10-day propagation (median wall time). With a reference revision, that revision is
# built as well and measured side by side in the same runs (the machine's
# speed drifts, so only figures taken together compare).
#   scripts/benchmark.sh [runs] [reference-revision]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"
runs="${1:-20}"
reference="${2:-}"
bash "$root/scripts/install-deps.sh" g++ cmake make libbenchmark-dev hyperfine time libgmp-dev libboost-dev \
  nlohmann-json3-dev
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF -DSEMINAR_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$jobs" --target seminar seminar_bench seminar_seeded seminar-secular >/dev/null

programs=("$build/seminar")
seeded=("$build/seminar_seeded")
labels=("this build")
if [ -n "$reference" ]; then
  refbuild="$root/build-bench-reference"
  rm -rf "$refbuild/src"
  mkdir -p "$refbuild/src"
  git -C "$root" archive "$reference" | tar -x -C "$refbuild/src"
  cmake -S "$refbuild/src" -B "$refbuild/build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF \
    -DSEMINAR_BENCHMARKS=ON >/dev/null
  cmake --build "$refbuild/build" -j"$jobs" --target seminar seminar_seeded >/dev/null
  programs=("$refbuild/build/seminar" "${programs[@]}")
  seeded=("$refbuild/build/seminar_seeded" "${seeded[@]}")
  labels=("$reference" "${labels[@]}")
fi

echo "== micro-benchmarks"
"$build/seminar_bench" --benchmark_min_time=0.2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
echo
echo "== whole runs of seminar in $work ($runs runs each after 3 warm-up runs)"
hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/runs.json" --output=null "${programs[@]}" >/dev/null
python3 - "$work/runs.json" "${labels[@]}" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
for label, r in zip(sys.argv[2:], results):
    user = statistics.median(r["user"]) if isinstance(r["user"], list) else r["user"]
    print("%-12s median wall %6.1f ms, min %6.1f ms, median user %6.1f ms" % (label, 1e3 * r["median"], 1e3 * r["min"], 1e3 * user))
PY
for i in "${!programs[@]}"; do
  rss=()
  for run in 1 2 3 4 5; do
    rss+=("$(/usr/bin/time -f '%M' "${programs[$i]}" 2>&1 >/dev/null | tail -1)")
  done
  printf '%-12s peak resident memory (KiB) of 5 runs: %s\n' "${labels[$i]}" "${rss[*]}"
done

echo
echo "== time of each pipeline step (median of 9 seeded runs, taken in turn; steps above 0.5 ms)"
for run in 1 2 3 4 5 6 7 8 9; do
  for i in "${!seeded[@]}"; do
    "${seeded[$i]}" 12345 --times 2>>"$work/steps-$i.txt" >/dev/null
  done
done
# The steps' titles come from the program's own list of its steps.
"$build/seminar_seeded" --steps >"$work/step-titles.txt"
python3 - "$work" "${labels[@]}" <<'PY'
import collections, os, statistics, sys
work, labels = sys.argv[1], sys.argv[2:]
names = {}
for line in open(os.path.join(work, "step-titles.txt")):
    number, title = line.rstrip("\n").split(" ", 1)
    names[int(number)] = title
columns, kept = [], []
for i in range(len(labels)):
    steps = collections.defaultdict(list)
    for line in open(os.path.join(work, "steps-%d.txt" % i)):
        fields = line.split()
        if fields[0] == "step":
            steps[int(fields[1])].append(float(fields[2]))
        elif fields[0] == "kept":
            kept.append((labels[i], fields[1]))
    columns.append({s: statistics.median(v) for s, v in steps.items()})
print("%-42s" % "" + "".join("%14s" % label for label in labels))
for step in sorted(set().union(*columns)):
    row = "".join("%11.2f ms" % c[step] if step in c else "%14s" % "-" for c in columns)
    print("step %2d %-34s%s" % (step, names.get(step, ""), row))
for label, kib in sorted(set(kept)):
    print("%-12s parses kept at the end: %s KiB" % (label, kib))
PY

echo
echo "== seminar-secular on the files of one run (median of $runs runs after 3 warm-up runs)"
"$build/seminar" --seed 12345 >/dev/null
secular="$build/tools/secular/seminar-secular"
hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/secular.json" --output=null \
  "$secular --orbit a=6778,e=0.0005,i=51.64" \
  "$secular --sun-synchronous a=7178.137,e=0" \
  "$secular --frozen a=7178.137,i=98.6149" \
  "$secular --orbit a=6778,e=0.0005,i=51.64 --propagate 10 --figures $work/figures" >/dev/null 2>&1
python3 - "$work/secular.json" "$work" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    command = r["command"].split("seminar-secular ", 1)[1].replace(sys.argv[2], "TMP")
    print("%-80s median wall %7.1f ms, min %7.1f ms" % (command, 1e3 * r["median"], 1e3 * r["min"]))
PY
