#!/usr/bin/env bash
# Builds the seminar, seminar-plots and (where the project has them)
# seminar-verify and seminar-series, runs the seminar in an output folder
# (default: out/ at the top of the checkout), checks its files with
# seminar-verify, writes their series typeset into that folder's series/ and
# draws its protocol probmain.txt, with the verifier's coefficient errors, into
# its plots/ (the two index pages link each other). Needs cmake, a C++20
# compiler and gnuplot (Debian package gnuplot-nox); the series' pages need
# KaTeX (Debian package libjs-katex).
#   tools/plots/run-with-plots.sh [output-folder]
# Exit status: the seminar's when it failed, else 1 when seminar-verify found a
# fault, else seminar-series' when it failed, else seminar-plots' own.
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

# seminar-verify, when the project's build has its target (the list is read
# whole: grep -q would end the pipe early and fail it under pipefail).
verify=""
targets="$(cmake --build "$build" --target help 2>/dev/null || true)"
if grep -qw "seminar-verify" <<<"$targets"; then
  cmake --build "$build" --target seminar-verify -j
  verify="$build/tools/verify/seminar-verify"
  if [ ! -x "$verify" ]; then
    verify="$(find "$build" -name seminar-verify -type f -perm -u+x -print -quit)"
  fi
fi

# seminar-series likewise, when the project's build has its target.
series=""
if grep -qw "seminar-series" <<<"$targets"; then
  cmake --build "$build" --target seminar-series -j
  series="$build/tools/series/seminar-series"
fi

if ! command -v gnuplot >/dev/null 2>&1; then
  echo "run-with-plots: gnuplot is not installed (apt-get install -y gnuplot-nox)" >&2
fi

mkdir -p "$out"
seminar_status=0
(cd "$out" && "$build/seminar") || seminar_status=$?

# the verifier's table of coefficient errors goes beside the plots; an old one
# never stands in for a run that wrote none
errors="$out/plots/coefficient_errors.txt"
mkdir -p "$out/plots"
rm -f "$errors"
verify_status=0
if [ -n "$verify" ]; then
  "$verify" "$out" --errors "$errors" || verify_status=$?
  if [ "$verify_status" -ne 0 ]; then
    echo "run-with-plots: seminar-verify ended with status $verify_status" >&2
  fi
else
  echo "run-with-plots: seminar-verify is not part of this build; its figure is left out" >&2
fi

# the series are written before the plots, so that the plots' page links them
series_status=0
if [ -n "$series" ]; then
  "$series" "$out" || series_status=$?
  if [ "$series_status" -ne 0 ]; then
    echo "run-with-plots: seminar-series ended with status $series_status" >&2
  fi
fi

# the plots are drawn also after a failed run or check: they show what was completed
plots_status=0
if [ -f "$errors" ]; then
  "$plots" "$out" --errors "$errors" || plots_status=$?
else
  "$plots" "$out" || plots_status=$?
fi
if [ "$seminar_status" -ne 0 ]; then
  echo "run-with-plots: seminar ended with status $seminar_status" >&2
  exit "$seminar_status"
fi
if [ "$verify_status" -ne 0 ]; then
  exit 1
fi
if [ "$series_status" -ne 0 ]; then
  exit "$series_status"
fi
exit "$plots_status"
