#!/usr/bin/env bash
# Runs two builds of the seeded pipeline (bench/seeded_run.cpp) for several
# seeds and compares every file and the screen byte for byte: an optimisation
# must not change a single digit.
#   scripts/compare-runs.sh REFERENCE_SEEDED NEW_SEEDED [seed ...]
set -euo pipefail
reference="$1"
candidate="$2"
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
    (cd "$work/$side-$seed" && "$binary" "$seed" >screen.txt)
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
