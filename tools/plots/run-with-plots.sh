#!/usr/bin/env bash
# Builds the seminar and seminar-plots, runs the seminar in an output folder
# (default: out/ at the top of the checkout) and draws its protocol
# probmain.txt into that folder's plots/. Needs cmake, a C++20 compiler and
# gnuplot (Debian package gnuplot-nox).
#   tools/plots/run-with-plots.sh [output-folder]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${SEMINAR_BUILD:-$root/build-run}"
out="${1:-$root/out}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF >/dev/null
cmake --build "$build" --target seminar -j

# seminar-plots is part of the project's build once tools/plots is one of its
# subdirectories; otherwise it is built on its own beside it.
if [ -f "$build/tools/plots/cmake_install.cmake" ]; then
  cmake --build "$build" --target seminar-plots -j
  plots="$build/tools/plots/seminar-plots"
else
  cmake -S "$root/tools/plots" -B "$build/plots" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF >/dev/null
  cmake --build "$build/plots" --target seminar-plots -j
  plots="$build/plots/seminar-plots"
fi

if ! command -v gnuplot >/dev/null 2>&1; then
  echo "run-with-plots: gnuplot is not installed (apt-get install -y gnuplot-nox)" >&2
fi

mkdir -p "$out"
seminar_status=0
(cd "$out" && "$build/seminar") || seminar_status=$?
# the plots are drawn also after a failed run: they show the checks it completed
plots_status=0
"$plots" "$out" || plots_status=$?
if [ "$seminar_status" -ne 0 ]; then
  echo "run-with-plots: seminar ended with status $seminar_status" >&2
  exit "$seminar_status"
fi
exit "$plots_status"
