#!/usr/bin/env bash
# Builds the PDF of a series' LaTeX document with pdflatex (amsmath alone) and
# renders its first page to PNG with pdftoppm: the document must compile
# without an error and without a line sticking out of the margin.
#   series_pdf_check.sh TEX_FILE SCRATCH_FOLDER MINIMUM_PAGES
set -euo pipefail
tex="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; scratch="$2"; minimum="$3"
rm -rf "$scratch"; mkdir -p "$scratch"; cd "$scratch"
stem="$(basename "$tex" .tex)"
pdflatex -interaction=nonstopmode -halt-on-error "$tex" > pdflatex.out 2>&1 || { tail -n 20 pdflatex.out; exit 1; }
pages="$(pdfinfo "$stem.pdf" | sed -n 's/^Pages: *//p')"
overfull="$(grep -c '^Overfull' "$stem.log" || true)"
pdftoppm -png -r 60 -f 1 -l 1 "$stem.pdf" page
echo "$stem.pdf: $pages pages, $overfull overfull lines, first page $(ls page*.png)"
test "$pages" -ge "$minimum"
test "$overfull" = 0
head -c 8 page*.png | grep -q PNG
