#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format 14 makes of it by the
# committed .clang-format (the nearest one above the file), naming each such
# file and its first differing lines.
#   scripts/check-format.sh [file ...]   the files, or every tracked *.cpp and *.h
#   scripts/check-format.sh --fix        reformats every tracked *.cpp and *.h in place
#   scripts/check-format.sh --self-test  shows that the check fails on a
#                                        misformatted file and passes on its formatted text
# Exit status: 0 all formatted, 1 a file misformatted (or the self-test failed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" clang-format-14
format=clang-format-14

tracked_sources() { git -C "$root" ls-files '*.cpp' '*.h' | sed "s|^|$root/|"; }

# 0 when every file is as clang-format would write it.
check_files() {
  local faults=0 file
  for file in "$@"; do
    if ! "$format" --style=file "$file" | cmp -s - "$file"; then
      echo "misformatted: ${file#"$root"/}"
      "$format" --style=file "$file" | diff "$file" - | head -8 | sed 's/^/    /' || true
      faults=$((faults + 1))
    fi
  done
  if [ "$faults" -gt 0 ]; then
    echo "$faults file(s) misformatted; scripts/check-format.sh --fix reformats the tree"
    return 1
  fi
  echo "$# file(s) formatted as .clang-format says"
}

self_test() {
  local work
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' RETURN
  cp "$root/.clang-format" "$work/.clang-format"
  printf '// A sum.\nint Sum(int a,int b){return a+b;}\n' >"$work/misformatted.cpp"
  "$format" --style=file "$work/misformatted.cpp" >"$work/formatted.cpp"
  if check_files "$work/misformatted.cpp" >/dev/null; then
    echo "self-test: the check passed a misformatted file"
    return 1
  fi
  check_files "$work/formatted.cpp" >/dev/null || { echo "self-test: the check failed a formatted file"; return 1; }
  echo "self-test: the check fails on a misformatted file and passes on its formatted text"
}

case "${1:-}" in
  --fix)
    tracked_sources | xargs "$format" --style=file -i
    echo "reformatted $(tracked_sources | wc -l) files"
    ;;
  --self-test) self_test ;;
  "")
    mapfile -t files < <(tracked_sources)
    check_files "${files[@]}"
    ;;
  *) check_files "$@" ;;
esac
