#!/usr/bin/env bash
# Builds the seminar and every companion the checkout has (seminar-plots, seminar-verify,
# seminar-secular, seminar-series, seminar-ephemeris: those whose folder tools/NAME is
# there), links the programs into bin/ at the top of the checkout, so that the guide's
# commands run as written from there, and runs the seminar in out/ (the program writes
# into its current directory). Its build folder is build-run/ (or $SEMINAR_BUILD), its
# own: the tests' build/ is never touched. With --build-only it builds and links and runs
# nothing; companions named after it are built alone (with the seminar).
#   scripts/run.sh [output-folder]
#   scripts/run.sh --build-only [companion ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"
build="${SEMINAR_BUILD:-$root/build-run}"
build_only=false
companions=()
if [ "${1:-}" = "--build-only" ]; then
  build_only=true
  shift
  companions=("$@")
  set --
fi
if [ ${#companions[@]} -eq 0 ]; then
  for name in plots verify secular series ephemeris; do
    [ -f "$root/tools/$name/CMakeLists.txt" ] && companions+=("seminar-$name")
  done
fi
packages=(g++ cmake make)
for target in "${companions[@]}"; do
  case "$target" in
    seminar-verify) packages+=(libgmp-dev libmpfr-dev) ;;
    seminar-plots) packages+=(gnuplot-nox) ;;
    # seminar-ephemeris shares the field library of seminar-secular
    seminar-secular | seminar-ephemeris) packages+=(libgmp-dev libboost-dev nlohmann-json3-dev gnuplot-nox) ;;
    seminar-series) packages+=(libgmp-dev nlohmann-json3-dev) ;;
  esac
done
bash "$root/scripts/install-deps.sh" "${packages[@]}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF -DSEMINAR_BENCHMARKS=OFF >/dev/null
# A companion whose folder is there but which this build does not make (its
# libraries missing, or not yet part of the project) is named and left out.
known="$(cmake --build "$build" --target help)"
targets=(seminar)
for target in "${companions[@]}"; do
  if grep -Eq "^(\.\.\. )?$target(:|$| )" <<<"$known"; then
    targets+=("$target")
  else
    echo "run.sh: $target is not part of this build; left out" >&2
  fi
done
cmake --build "$build" --target "${targets[@]}" -j"$jobs" >/dev/null
# bin/: a link to each program built, by the name it is typed with.
mkdir -p "$root/bin"
ln -sfn "$build/seminar" "$root/bin/seminar"
for target in "${targets[@]:1}"; do
  ln -sfn "$build/tools/${target#seminar-}/$target" "$root/bin/$target"
done
if [ "$build_only" = true ]; then exit 0; fi
out="${1:-$root/out}"
mkdir -p "$out"
cd "$out"
"$build/seminar"
