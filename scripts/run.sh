#!/usr/bin/env bash
# Builds the seminar and runs it in out/ (the program writes into its current directory).
# Its build folder is build-run/ (or $SEMINAR_BUILD), its own: the tests' build/ is never
# touched. With --build-only it builds the seminar and the companions named after it
# (seminar-plots, seminar-verify, ...) in that folder and runs nothing.
#   scripts/run.sh [output-folder]
#   scripts/run.sh --build-only [companion ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"
build="${SEMINAR_BUILD:-$root/build-run}"
build_only=false
targets=(seminar)
if [ "${1:-}" = "--build-only" ]; then
  build_only=true
  shift
  targets+=("$@")
fi
packages=(g++ cmake make)
for target in "${targets[@]}"; do
  case "$target" in
    seminar-verify) packages+=(libgmp-dev libmpfr-dev) ;;
    seminar-plots) packages+=(gnuplot-nox) ;;
    seminar-secular) packages+=(libgmp-dev libboost-dev nlohmann-json3-dev gnuplot-nox) ;;
    seminar-ephemeris) packages+=(libgmp-dev libboost-dev nlohmann-json3-dev gnuplot-nox) ;;
    seminar-series) packages+=(libgmp-dev nlohmann-json3-dev libjs-katex) ;;
  esac
done
bash "$root/scripts/install-deps.sh" "${packages[@]}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF -DSEMINAR_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j"$jobs" >/dev/null
if [ "$build_only" = true ]; then exit 0; fi
out="${1:-$root/out}"
mkdir -p "$out"
cd "$out"
"$build/seminar"
