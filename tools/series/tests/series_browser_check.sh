#!/usr/bin/env bash
# Opens every page of a series folder in headless Chromium with all its blocks
# open ("#all") and reads what the page's script counted: every formula must
# be typeset by KaTeX and none may be one of KaTeX's error elements. Then
# takes a screenshot of the page of P_n(p cos A), which must be an image.
#   series_browser_check.sh SERIES_FOLDER SCRATCH_FOLDER
set -euo pipefail
folder="$(cd "$1" && pwd)"; scratch="$2"
rm -rf "$scratch"; mkdir -p "$scratch"
browser=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
         --disable-component-update --disable-sync --hide-scrollbars)
# the browser's sandbox cannot start as root
if [ "$(id -u)" = 0 ]; then browser+=(--no-sandbox); fi
status=0
for page in "$folder"/index.html "$folder"/lect*.html; do
  name="$(basename "$page")"
  profile="$(mktemp -d "$scratch/profile-XXXXXX")"
  "${browser[@]}" --user-data-dir="$profile" --virtual-time-budget=60000 --dump-dom "file://$page#all" \
    > "$scratch/$name.dom" 2> "$scratch/$name.err" || true
  body="$(grep -o '<body[^>]*>' "$scratch/$name.dom" | head -n 1)"
  typeset="$(sed -n 's/.*data-typeset="\([0-9]*\)".*/\1/p' <<<"$body")"
  errors="$(sed -n 's/.*data-errors="\([0-9]*\)".*/\1/p' <<<"$body")"
  formulas="$(grep -o 'class="f[ "]' "$page" | wc -l)"
  echo "$name: $formulas formulas, typeset ${typeset:-none}, KaTeX errors ${errors:-none}"
  if [ -z "$typeset" ] || [ "$typeset" != "$formulas" ] || [ "$errors" != 0 ]; then status=1; fi
done
profile="$(mktemp -d "$scratch/profile-XXXXXX")"
"${browser[@]}" --user-data-dir="$profile" --window-size=1280,1000 --virtual-time-budget=10000 \
  --screenshot="$scratch/lect0201_rep.png" "file://$folder/lect0201_rep.html" > /dev/null 2>&1 || true
if ! head -c 8 "$scratch/lect0201_rep.png" 2>/dev/null | grep -q PNG; then
  echo "no screenshot of lect0201_rep.html"; status=1
else
  echo "screenshot: $scratch/lect0201_rep.png, $(stat -c %s "$scratch/lect0201_rep.png") bytes"
fi
exit "$status"
