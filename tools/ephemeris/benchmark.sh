#!/usr/bin/env bash
# Benchmark of seminar-ephemeris, not run by ctest: on the files of one run,
# the time of one day of the ISS at 60 s steps and of a year at hourly steps
# (median of hyperfine runs, the table for a person and the JSON), of one day
# compared with the integration, and the peak resident memory of each (a call
# whose checks fail is measured all the same).
#   tools/ephemeris/benchmark.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-20}"
bash "$root/scripts/install-deps.sh" g++ cmake make hyperfine time libgmp-dev libboost-dev nlohmann-json3-dev
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-4}" --target seminar seminar-ephemeris >/dev/null
ephemeris="$build/tools/ephemeris/seminar-ephemeris"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/seminar" --seed 12345 >/dev/null
iss="--orbit a=6778,e=0.0005,i=51.64"
calls=(
  "$iss"
  "$iss --json"
  "$iss --days 365 --step 3600"
  "$iss --days 365 --step 3600 --json"
  "$iss --compare --figures $work/figures"
)
echo "== seminar-ephemeris on the files of one run ($runs runs after 3 warm-up runs; limits: a day 0.05 s, a year 1 s, 50 MB)"
commands=()
for call in "${calls[@]}"; do commands+=("$ephemeris $call"); done
hyperfine -N -i --warmup 3 --runs "$runs" --export-json "$work/runs.json" --output=null "${commands[@]}" >/dev/null 2>&1
python3 - "$work/runs.json" "$work" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    command = r["command"].split("seminar-ephemeris ", 1)[1].replace(sys.argv[2], "TMP")
    print("%-66s median wall %7.1f ms, min %7.1f ms" % (command, 1e3 * r["median"], 1e3 * r["min"]))
PY
for call in "${calls[@]}"; do
  # shellcheck disable=SC2086
  kib="$(/usr/bin/time -f '%M' "$ephemeris" $call 2>&1 >/dev/null | tail -1)"
  printf '%-66s peak resident memory %6d KiB\n' "${call//$work/TMP}" "$kib"
done
