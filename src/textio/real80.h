// Real80: the 80-bit extended real of the x87 format (64-bit significand).
// Every number of the seminar is computed, stored and read in this format.
#pragma once

#include <cstdint>
#include <limits>

using Real80 = long double;

static_assert(std::numeric_limits<Real80>::digits == 64,
              "Real80 must be the x87 extended format with a 64-bit significand");
static_assert(std::numeric_limits<Real80>::max_exponent == 16384, "Real80 must have a 15-bit exponent");
