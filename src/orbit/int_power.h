// IntPower: x^k by k multiplications, for the powers of the orbit checks.
#pragma once

#include <cstdint>

#include "textio/real80.h"

// result = 1, then k times result = result * x, each product rounded;
// k = 0 gives 1 for every x. k is an 8-bit count (0..255).
Real80 IntPower(std::uint8_t k, Real80 x);
