#!/usr/bin/env bash
# Benchmark of seminar-series, not run by ctest: the time to write every form
# of one run's six files (median of hyperfine runs), the size of what it
# writes, the time of pdflatex on the zonal series' document, and the time
# for headless Chromium to open the page of the zonal series and typeset what
# the page shows at first.
#   tools/series/benchmark.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-20}"
bash "$root/scripts/install-deps.sh" g++ cmake make hyperfine libgmp-dev libjs-katex texlive-latex-base chromium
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
echo "written: $(du -sh --exclude=katex series | cut -f1) in $(ls series | wc -l) entries, KaTeX $(du -sh series/katex | cut -f1)"
ls -l series/*.html | awk '{printf "  %-22s %9d bytes\n", $9, $5}'

echo
echo "== pdflatex of lect0301_rez.tex"
mkdir pdf && cd pdf
/usr/bin/time -f "%e s" pdflatex -interaction=nonstopmode -halt-on-error ../series/lect0301_rez.tex 2>&1 >/dev/null | tail -1
grep -o 'Output written on .*' lect0301_rez.log || true
cd ..

echo
echo "== headless Chromium opening series/lect0301_rez.html (5 times)"
sandbox=()
if [ "$(id -u)" = 0 ]; then sandbox=(--no-sandbox); fi
for run in 1 2 3 4 5; do
  profile="$(mktemp -d "$work/profile-XXXXXX")"
  start=$(date +%s.%N)
  body="$(chromium --headless "${sandbox[@]}" --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$profile" \
    --dump-dom "file://$work/series/lect0301_rez.html" 2>/dev/null | grep -o '<body[^>]*>' | head -n 1)"
  end=$(date +%s.%N)
  echo "  browser start to DOM: $(python3 -c "print('%.2f s' % ($end - $start))"); $body"
done
