#!/usr/bin/env bash
# Builds the PDF of a series' LaTeX document with pdflatex (amsmath and
# hyperref) until its table of contents is settled, and renders a page from
# its middle to PNG with pdftoppm: the document must compile without an error
# and without a line sticking out of the margin, carry a bookmark and a line
# of contents per block, and a running head on every page that names the
# block or blocks on it.
#   series_pdf_check.sh TEX_FILE SCRATCH_FOLDER MINIMUM_PAGES
set -euo pipefail
tex="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; scratch="$2"; minimum="$3"
rm -rf "$scratch"; mkdir -p "$scratch"; cd "$scratch"
stem="$(basename "$tex" .tex)"
for pass in 1 2 3; do
  cp "$stem.toc" previous.toc 2>/dev/null || : > previous.toc
  pdflatex -interaction=nonstopmode -halt-on-error "$tex" > pdflatex.out 2>&1 || { tail -n 20 pdflatex.out; exit 1; }
  if [ "$pass" -gt 1 ] && cmp -s "$stem.toc" previous.toc; then break; fi
done
pages="$(pdfinfo "$stem.pdf" | sed -n 's/^Pages: *//p')"
overfull="$(grep -c '^Overfull' "$stem.log" || true)"
blocks="$(grep -c '^\\subsection{' "$tex")"
bookmarks="$(grep -c '^\\BOOKMARK \[2\]' "$stem.out")"
contents="$(grep -c '^\\contentsline {subsection}' "$stem.toc")"
middle=$(( (pages + 1) / 2 ))
pdftoppm -png -r 80 -f "$middle" -l "$middle" "$stem.pdf" page
# the head of every page: the file's name, then the block(s)
heads="$(for p in $(seq 1 "$pages"); do pdftotext -layout -f "$p" -l "$p" "$stem.pdf" - | sed -n 1p; done)"
named="$(grep -c -E '^ *[a-z0-9]+\.[a-z]+ +[A-Z][a-z]+ [0-9-]+( to [a-z]+ [0-9-]+)?$' <<<"$heads" || true)"
echo "$stem.pdf: $pages pages, $overfull overfull lines, $blocks blocks, $bookmarks bookmarks," \
     "$contents lines of contents, $named running heads; page $middle: $(ls page*.png), head '$(sed -n "${middle}p" <<<"$heads" | tr -s ' ')'"
test "$pages" -ge "$minimum"
test "$overfull" = 0
test "$bookmarks" = "$blocks"
test "$contents" = "$blocks"
test "$named" = "$pages"
head -c 8 page*.png | grep -q PNG
