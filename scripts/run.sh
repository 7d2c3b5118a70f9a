#!/usr/bin/env bash
# Builds the seminar and runs it in out/ (the program writes into its current directory).
# Its build folder is build-run/, its own: the tests' build/ is never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" g++ cmake make
cmake -S "$root" -B "$root/build-run" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF -DSEMINAR_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-run" --target seminar -j"$(nproc)" >/dev/null
mkdir -p "$root/out"
cd "$root/out"
"$root/build-run/seminar"
