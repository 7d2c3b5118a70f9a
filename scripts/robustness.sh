#!/usr/bin/env bash
# Robustness runs: the whole test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz corpus replayed and each fuzz target
# fuzzed briefly (clang's libFuzzer); one whole run of the program under
# valgrind's memcheck. Stops at the first failure.
#   FUZZ_SECONDS=N   seconds of fuzzing per target (default 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-2}"
fuzz_seconds="${FUZZ_SECONDS:-3}"
bash "$root/scripts/install-deps.sh" g++ cmake make libgtest-dev clang-14 libclang-rt-14-dev valgrind

step() { echo "== $*"; }

step "sanitizer build (ASan + UBSan) and the whole test suite"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEMINAR_SANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs" >/dev/null
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

step "fuzz targets (clang, libFuzzer + ASan + UBSan)"
clang="$(command -v clang++-14 || command -v clang++)"
cmake -S "$root/fuzz" -B "$root/build-fuzz" -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs" >/dev/null
targets=(table_check generating_check legendre_table legendre_powers series_comparison
         zonal_legendre zonal_radius radius_power variant_check integration reading)
work="$(mktemp -d /tmp/seminar-robustness-XXXXXX)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$target"
  mkdir -p "$work/$target" "$work/artifacts"
  # Every committed file once (a crash or a sanitizer report fails), then a
  # brief fuzz that starts from them; new inputs go to the scratch folder only.
  "$root/build-fuzz/fuzz_$target" -runs=0 -artifact_prefix="$work/artifacts/$target-" "$corpus" \
    >"$work/$target.replay.log" 2>&1 || { cat "$work/$target.replay.log"; exit 1; }
  "$root/build-fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 -max_len=8192 -print_final_stats=1 \
    -dict="$root/fuzz/dict/$target.dict" -artifact_prefix="$work/artifacts/$target-" \
    "$work/$target" "$corpus" >"$work/$target.fuzz.log" 2>&1 || { tail -60 "$work/$target.fuzz.log"; exit 1; }
  echo "$target: $(grep -Eo 'number_of_executed_units: [0-9]+' "$work/$target.fuzz.log" | grep -Eo '[0-9]+') executions, no finding"
done

step "memcheck of one whole run"
# The program is linked statically by default; memcheck needs the C library's
# malloc replaced, so this build links it dynamically.
cmake -S "$root" -B "$root/build-memcheck" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEMINAR_TESTS=OFF -DSEMINAR_STATIC=OFF >/dev/null
cmake --build "$root/build-memcheck" -j"$jobs" --target seminar >/dev/null
mkdir -p "$work/memcheck"
(cd "$work/memcheck" && valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
  --log-file="$work/memcheck.log" "$root/build-memcheck/seminar" >"$work/memcheck.screen") \
  || { cat "$work/memcheck.log"; exit 1; }
grep -E 'ERROR SUMMARY|in use at exit|total heap usage' "$work/memcheck.log"
echo "robustness: all passed"
