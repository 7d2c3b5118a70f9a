#!/usr/bin/env bash
# Runs two builds of the program for several seeds and compares every file,
# the screen and the exit status byte for byte: an optimisation must not
# change a single digit. Each build is either the program itself (run as
# `seminar --seed N`) or the development tool seminar_seeded of an older build
# (run as `seminar_seeded N`).
#   scripts/compare-runs.sh REFERENCE NEW [seed ...]
set -euo pipefail
# Absolute paths: each run happens in a directory of its own.
reference="$(realpath "$1")"
candidate="$(realpath "$2")"
shift 2
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 12345 20261222 3735928559)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for seed in "${seeds[@]}"; do
  for side in reference candidate; do
    mkdir -p "$work/$side-$seed"
    binary="$reference"
    [ "$side" = candidate ] && binary="$candidate"
    if "$binary" --help 2>/dev/null | grep -q -- '--seed'; then
      arguments=(--seed "$seed")
    else
      arguments=("$seed")
    fi
    status_of_run=0
    (cd "$work/$side-$seed" && "$binary" "${arguments[@]}" >screen.txt) || status_of_run=$?
    echo "$status_of_run" >"$work/$side-$seed/exit-status.txt"
  done
  if diff -r "$work/reference-$seed" "$work/candidate-$seed" >/dev/null; then
    echo "seed $seed: all $(ls "$work/reference-$seed" | wc -l) files identical"
  else
    echo "seed $seed: DIFFERENT"
    diff -rq "$work/reference-$seed" "$work/candidate-$seed" || true
    status=1
  fi
done
exit $status
