#!/usr/bin/env bash
# The printed digits depend on the C library's sinl, cosl and sqrtl: the
# library must call them, never compute them with an inline instruction.
set -euo pipefail
# Arguments: the static libraries to look into (default: those of build/).
if [ $# -gt 0 ]; then libraries=("$@"); else libraries=(build/libseminar_*.a); fi
for library in "${libraries[@]}"; do
  [ -f "$library" ] || { echo "no library $library" >&2; exit 1; }
done
if objdump -d "${libraries[@]}" | grep -qE '\bf(sin|cos|sincos|sqrt|ptan|patan)\b'; then
  echo "inline x87 transcendental or square-root instruction found in ${libraries[*]}" >&2
  objdump -d "${libraries[@]}" | grep -nE '\bf(sin|cos|sincos|sqrt|ptan|patan)\b' >&2
  exit 1
fi
calls=$(objdump -dr "${libraries[@]}" | grep -cE 'R_X86_64_PLT32\s+(sinl|cosl|sqrtl)-' || true)
echo "the libraries call sinl/cosl/sqrtl at $calls places, no inline instruction"
