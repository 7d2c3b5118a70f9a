#!/usr/bin/env bash
# The printed digits depend on the C library's sinl, cosl and sqrtl: the
# library must call them, never compute them with an inline instruction.
set -euo pipefail
library="${1:-build/libseminar_core.a}"
if objdump -d "$library" | grep -qE '\bf(sin|cos|sincos|sqrt|ptan|patan)\b'; then
  echo "inline x87 transcendental or square-root instruction found in $library" >&2
  objdump -d "$library" | grep -nE '\bf(sin|cos|sincos|sqrt|ptan|patan)\b' >&2
  exit 1
fi
calls=$(objdump -dr "$library" | grep -cE 'R_X86_64_PLT32\s+(sinl|cosl|sqrtl)-' || true)
echo "library calls sinl/cosl/sqrtl at $calls places, no inline instruction"
