// The exact text of a real: 18 significant decimal digits by scaling with
// powers of ten, then fixed notation F(w,d) or scientific notation E(w).
// The rules in the system's words: docs/numbers.md.
#pragma once

#include <string>

#include "textio/real80.h"

inline constexpr int NoDecimals = -1;  // FormatReal(x, w, NoDecimals) is E(w)

// 10^0 .. 10^27, each exact in Real80 (5^27 < 2^64).
inline constexpr int LargestExactPowerOfTen = 27;
struct ExactPowersOfTen {
  Real80 value[LargestExactPowerOfTen + 1];
  constexpr ExactPowersOfTen() : value() {
    Real80 p = 1.0L;
    for (int i = 0; i <= LargestExactPowerOfTen; ++i) {
      value[i] = p;
      p = p * 10.0L;
    }
  }
};
inline constexpr ExactPowersOfTen ExactTens;

// x * 10^k by the scaling ladder (docs/numbers.md, "Scaling by a power of
// ten"): exact for |k| <= 27, each step rounded.
Real80 ScaleByPowerOfTen(Real80 x, int k);

// The 18-digit string of |x| and its decimal exponent: digits[0] stands for 10^exponent.
// count is 18, or 0 for zero and values without a normalised form. digits[0]
// is not zero except below 2^-680 (docs/numbers.md, "The exponent estimate").
struct DecimalDigits {
  char digits[19];
  int count;
  int exponent;
};
DecimalDigits DigitsOf(Real80 x);
// Keeps `keep` digits with the upward cut on 5.
void CutDigits(DecimalDigits& d, int keep);

// The text WriteReal writes: F(w,d) for d >= 0, E(w) for d = NoDecimals,
// cut to at most 255 characters. Returns the length; text gets a terminating 0.
int FormatRealInto(Real80 x, int width, int decimals, char* text);
std::string FormatReal(Real80 x, int width, int decimals);
