#!/usr/bin/env bash
# Builds the seminar and its tests and runs them all with ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"
# In CI a warning is an error.
if [ -n "${CI:-}" ]; then werror=ON; else werror=OFF; fi
bash "$root/scripts/install-deps.sh" g++ cmake make libgtest-dev gnuplot-nox libgmp-dev libmpfr-dev libboost-dev \
  nlohmann-json3-dev clang-format-14 python3-sympy texlive-latex-base poppler-utils chromium
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=ON -DSEMINAR_SANITIZE=OFF \
  -DSEMINAR_STATIC=ON -DSEMINAR_BENCHMARKS=OFF -DSEMINAR_WERROR="$werror" >/dev/null
cmake --build "$root/build" -j"$jobs"
# --no-tests=error: a build without tests is a failure, not a pass.
ctest --test-dir "$root/build" --output-on-failure --no-tests=error -j"$jobs"
