#!/usr/bin/env bash
# Builds, in the build of scripts/run.sh, the seminar and every companion (the
# programs it runs among them: seminar-plots and, where the project has them,
# seminar-verify and seminar-series; all linked into bin/), runs the seminar in
# an output folder (default: out/ at the top of the checkout), checks its files
# with seminar-verify, writes their series typeset into that folder's series/
# and draws its protocol probmain.txt, with the verifier's coefficient errors,
# into its plots/ (the two index pages link each other). Needs cmake and a
# C++20 compiler; scripts/run.sh installs gnuplot-nox, GMP, MPFR, Boost and
# nlohmann-json where missing.
#   tools/plots/run-with-plots.sh [output-folder]
# Exit status: the seminar's when it failed, else 1 when seminar-verify found a
# fault, else seminar-series' when it failed, else seminar-plots' own.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${SEMINAR_BUILD:-$root/build-run}"
out="${1:-$root/out}"

# The build of scripts/run.sh: the seminar and every companion of the checkout.
SEMINAR_BUILD="$build" bash "$root/scripts/run.sh" --build-only
plots="$build/tools/plots/seminar-plots"
verify=""
[ -x "$build/tools/verify/seminar-verify" ] && verify="$build/tools/verify/seminar-verify"

series=""
[ -x "$build/tools/series/seminar-series" ] && series="$build/tools/series/seminar-series"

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
