#!/usr/bin/env bash
# Opens every page of a series folder in headless Chromium with all its blocks
# open ("#all") and reads what the page's script counted: every formula of
# the file must be a MathML element of the page, and the browser must have set
# a fraction's numerator above its denominator. Then follows the link of
# degree 13 of lect0301.rez and of block 50 of lect0201.rep as a reader would:
# each block must open with every formula laid out and its top at the top of
# the window; the time from the click to the first frame painted is printed,
# a measurement, not a condition. The screenshots stay in SCRATCH_FOLDER.
#   series_browser_check.sh SERIES_FOLDER SCRATCH_FOLDER RUN_FOLDER
set -euo pipefail
folder="$(cd "$1" && pwd)"; scratch="$2"; run="$(cd "$3" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$scratch"; mkdir -p "$scratch"
browser=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
         --disable-component-update --disable-sync --hide-scrollbars)
# the browser's sandbox cannot start as root
if [ "$(id -u)" = 0 ]; then browser+=(--no-sandbox); fi
status=0
for page in "$folder"/index.html "$folder"/lect*.html; do
  name="$(basename "$page")"
  if grep -q -F "$run" "$page"; then echo "$name names the run's folder $run"; status=1; fi
  profile="$(mktemp -d "$scratch/profile-XXXXXX")"
  "${browser[@]}" --user-data-dir="$profile" --virtual-time-budget=60000 --dump-dom "file://$page#all" \
    > "$scratch/$name.dom" 2> "$scratch/$name.err" || true
  body="$(grep -o '<body[^>]*>' "$scratch/$name.dom" | head -n 1)"
  math="$(sed -n 's/.*data-math="\([0-9]*\)".*/\1/p' <<<"$body")"
  stacked="$(sed -n 's/.*data-stacked="\([0-9]*\)".*/\1/p' <<<"$body")"
  formulas="$(grep -o '<math>' "$page" | wc -l)"
  echo "$name: $formulas formulas, in the browser ${math:-none}, a fraction stacked: ${stacked:-none}"
  if [ -z "$math" ] || [ "$math" != "$formulas" ] || [ "$stacked" != 1 ]; then status=1; fi
done
for follow in "lect0301_rez.html b13" "lect0201_rep.html b50"; do
  read -r page block <<<"$follow"
  shot="$scratch/${page%.html}_$block.png"
  result="$(timeout 180 /usr/bin/python3 "$here/series_follow_link.py" "$folder/$page" "$block" "$shot")" || {
    echo "$page#$block: the browser did not answer"; status=1; continue; }
  echo "$page, following the link to $block: $result"
  # opened, every formula laid out, no formula left as text, the block's top within 2 px of the window's
  python3 -c 'import json,sys; r=json.loads(sys.argv[1]); sys.exit(0 if r["complete"] and r["open"] and r["math"] > 0 and r["raw"] == 0 and abs(r["top"]) <= 2 else 1)' "$result" || status=1
  if ! head -c 8 "$shot" 2>/dev/null | grep -q PNG; then echo "no screenshot $shot"; status=1; fi
done
exit "$status"
