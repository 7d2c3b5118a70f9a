#!/usr/bin/env bash
# Benchmarks of the release build, not run by ctest: the micro-benchmarks of
# the number formats and the reading rules, whole runs of the program in a
# temporary directory (median wall and user time, peak resident memory), and
# the time of each pipeline step.
#   scripts/benchmark.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-20}"
bash "$root/scripts/install-deps.sh" g++ cmake make libbenchmark-dev hyperfine time
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF -DSEMINAR_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target seminar seminar_bench seminar_seeded >/dev/null

echo "== micro-benchmarks"
"$build/seminar_bench" --benchmark_min_time=0.2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
echo
echo "== whole runs of seminar in $work ($runs runs after 3 warm-up runs)"
hyperfine --warmup 3 --runs "$runs" --export-json "$work/runs.json" --output=null "$build/seminar"
python3 - "$work/runs.json" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("median wall %.1f ms, median user %.1f ms" % (1e3 * r["median"], 1e3 * statistics.median(r["user"]) if isinstance(r["user"], list) else 1e3 * r["user"]))
PY
rss=()
for i in 1 2 3 4 5; do
  rss+=("$(/usr/bin/time -f '%M' "$build/seminar" 2>&1 >/dev/null | tail -1)")
done
printf 'peak resident memory (KiB) of 5 runs: %s\n' "${rss[*]}"

echo
echo "== time of each pipeline step (median of 5 seeded runs, steps above 0.5 ms)"
for i in 1 2 3 4 5; do "$build/seminar_seeded" 12345 --times 2>>"$work/steps.txt" >/dev/null; done
python3 - "$work/steps.txt" <<'PY'
import collections, statistics, sys
steps = collections.defaultdict(list)
for line in open(sys.argv[1]):
    _, step, ms, _ = line.split()
    steps[int(step)].append(float(ms))
names = {3: "coefficient table", 7: "table evaluation check", 9: "generating function (table)",
         11: "endpoint recurrence", 13: "generating function (recurrence)", 14: "powers of p cos A",
         15: "Legendre polynomials of p cos A", 16: "series against recurrence", 20: "powers of 1 + p cos A",
         24: "radius-power checks", 27: "zonal harmonic build", 29: "variant checks", 30: "integration"}
for step in sorted(steps):
    print("step %2d %-34s %8.2f ms" % (step, names.get(step, ""), statistics.median(steps[step])))
PY
