#!/usr/bin/env bash
# Benchmark of seminar-series, not run by ctest: the time to write every form
# of one run's six files (median of hyperfine runs), the size of what it
# writes, the time of pdflatex on the zonal series' document, and, in
# headless Chromium, the time to load the page of the zonal series and from
# following the link of degree 13 to the first frame painted with it open.
#   tools/series/benchmark.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-20}"
bash "$root/scripts/install-deps.sh" g++ cmake make hyperfine libgmp-dev nlohmann-json3-dev texlive-latex-base chromium
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-6}" --target seminar seminar-series >/dev/null
series="$build/tools/series/seminar-series"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/seminar" --seed 441914425 >/dev/null
echo "== seminar-series on one run ($runs runs after 3 warm-up runs)"
hyperfine -N --warmup 3 --runs "$runs" --export-json runs.json "$series ." --output=null >/dev/null
python3 - runs.json <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"][0]
user = statistics.median(r["user"]) if isinstance(r["user"], list) else r["user"]
print("median wall %.1f ms, min %.1f ms, user %.1f ms" % (1e3 * r["median"], 1e3 * r["min"], 1e3 * user))
PY
echo "peak resident memory: $(/usr/bin/time -f '%M' "$series" . 2>&1 >/dev/null | tail -1) KiB"
echo "written: $(du -sh series | cut -f1) in $(ls series | wc -l) files"
ls -l series/*.html | awk '{printf "  %-22s %9d bytes\n", $9, $5}'

echo
echo "== pdflatex of lect0301_rez.tex"
mkdir pdf && cd pdf
/usr/bin/time -f "%e s" pdflatex -interaction=nonstopmode -halt-on-error ../series/lect0301_rez.tex 2>&1 >/dev/null | tail -1
grep -o 'Output written on .*' lect0301_rez.log || true
cd ..

echo
echo "== headless Chromium: series/lect0301_rez.html, the link of degree 13 followed (5 times)"
for run in 1 2 3 4 5; do
  python3 "$root/tools/series/tests/series_follow_link.py" series/lect0301_rez.html b13 "$work/degree13.png" |
    python3 -c 'import json,sys; r=json.load(sys.stdin); print("  page loaded in %d ms; degree 13 open, laid out and painted %d ms after the click" % (r["load_ms"], r["ms"]))'
done
