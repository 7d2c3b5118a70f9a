#!/usr/bin/env bash
# Robustness runs: the whole test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer; runs of the release program started at once in
# one directory; the fuzz corpus replayed and each fuzz target fuzzed briefly
# (clang's libFuzzer); one whole run of the program under valgrind's
# memcheck. Stops at the first failure.
#   FUZZ_SECONDS=N   seconds of fuzzing per target (default 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"
fuzz_seconds="${FUZZ_SECONDS:-3}"
bash "$root/scripts/install-deps.sh" g++ cmake make libgtest-dev clang-14 libclang-rt-14-dev valgrind

step() { echo "== $*"; }

step "sanitizer build (ASan + UBSan) and the whole test suite"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEMINAR_SANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs" >/dev/null
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

step "runs started at once in one directory (release program)"
work="$(mktemp -d "${TMPDIR:-/tmp}/seminar-robustness-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cmake -S "$root" -B "$root/build-robustness" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF >/dev/null
cmake --build "$root/build-robustness" -j"$jobs" --target seminar >/dev/null
program="$root/build-robustness/seminar"
seeds=(11 2222 333333 4294967295)
for seed in "${seeds[@]}"; do
  mkdir -p "$work/lone-$seed"
  (cd "$work/lone-$seed" && "$program" --seed "$seed" >screen.txt)
done
mkdir -p "$work/shared"
pids=()
for seed in "${seeds[@]}"; do
  (cd "$work/shared" && exec "$program" --seed "$seed" >"$work/screen-$seed.txt" 2>"$work/errors-$seed.txt") &
  pids+=($!)
done
for i in "${!seeds[@]}"; do
  seed="${seeds[$i]}"
  wait "${pids[$i]}" || { echo "the run with seed $seed ended with status $?"; exit 1; }
  cmp -s "$work/screen-$seed.txt" "$work/lone-$seed/screen.txt" || { echo "seed $seed: screen differs"; exit 1; }
done
for file in lect0201.res lect0201.rez lect0201.rep lect0301.res lect0301.rez lect0302.rez; do
  cmp -s "$work/shared/$file" "$work/lone-${seeds[0]}/$file" || { echo "$file is not whole"; exit 1; }
done
protocol_of=""
for seed in "${seeds[@]}"; do
  cmp -s "$work/shared/probmain.txt" "$work/lone-$seed/probmain.txt" && protocol_of="$seed"
done
[ -n "$protocol_of" ] || { echo "probmain.txt is not the protocol of any of the runs"; exit 1; }
echo "${#seeds[@]} runs at once: all exit 0, each screen that of its seed, the files whole" \
  "(protocol of seed $protocol_of, $(cat "$work"/errors-*.txt | grep -c 'waiting for another run') waited)"

step "fuzz targets (clang, libFuzzer + ASan + UBSan)"
clang="$(command -v clang++-14 || command -v clang++)"
cmake -S "$root/fuzz" -B "$root/build-fuzz" -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs" >/dev/null
# The targets as the fuzz build lists them, each with its dictionary.
mapfile -t targets <"$root/build-fuzz/targets.txt"
for target in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$target"
  mkdir -p "$work/$target" "$work/artifacts"
  # Every committed file once (a crash or a sanitizer report fails), then a
  # brief fuzz that starts from them; new inputs go to the scratch folder only.
  "$root/build-fuzz/fuzz_$target" -runs=0 -artifact_prefix="$work/artifacts/$target-" "$corpus" \
    >"$work/$target.replay.log" 2>&1 || { cat "$work/$target.replay.log"; exit 1; }
  "$root/build-fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 -max_len=8192 -print_final_stats=1 \
    -dict="$root/build-fuzz/dict/$target.dict" -artifact_prefix="$work/artifacts/$target-" \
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
