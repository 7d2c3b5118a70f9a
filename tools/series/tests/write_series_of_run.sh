#!/usr/bin/env bash
# Runs the seminar with a fixed seed in a fresh folder and writes its series
# there with seminar-series: the real files that the series' checks read.
#   write_series_of_run.sh SEMINAR SEMINAR_SERIES FOLDER
set -euo pipefail
seminar="$1"; series="$2"; folder="$3"
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
"$seminar" --seed 441914425 > screen.txt
"$series" . 2> series.err
# a progress line per file, every coefficient within its tolerance, and nothing else
test "$(grep -c ' blocks, .* terms (0 outside their tolerance, [0-9]* with fewer exact digits than printed)$' series.err)" = 6
test "$(wc -l < series.err)" = 6
