#!/usr/bin/env bash
# Builds the seminar and runs it in out/ (the program writes into its current directory).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" g++ cmake make
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF >/dev/null
cmake --build "$root/build" --target seminar -j"$(nproc)" >/dev/null
mkdir -p "$root/out"
cd "$root/out"
"$root/build/seminar"
