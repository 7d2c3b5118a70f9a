// The arithmetic of the protocol's checks: the seminar's 80-bit values
// reproduced (every +, -, *, / and square root of the x87 format is rounded
// correctly, so the same operations on this machine's long double give the
// program's values bit for bit), true values of sines and cosines in 128-bit
// MPFR kept as 113-bit quad reals, and the 80-bit values a C library's sinl or
// cosl may return for them.
#pragma once

#include <cfloat>
#include <string_view>
#include <vector>

static_assert(LDBL_MANT_DIG == 64, "the checks reproduce the seminar's 80-bit reals in long double");

using Quad = __float128;

inline Quad AbsQ(Quad x) { return x < 0 ? -x : x; }

// The Real80 values nearest pi/180, 180/pi and pi/2.
long double DegToRad80();
long double RadToDeg80();
long double HalfPi80();
inline constexpr long double EarthRadius80 = 6378.14L;  // r0, km

// sin x and cos x of an 80-bit argument, within 2^-112 relative.
Quad TrueSin(long double x);
Quad TrueCos(long double x);

// The C library's sinl and cosl are within LibmUlps units in the last place
// of the true value; the 80-bit values so near it.
inline constexpr int LibmUlps = 2;
std::vector<long double> LibmCandidates(Quad truth);
// The relative error of such a result: LibmUlps * 2^-63.
inline constexpr long double LibmRelative = LibmUlps * 0x1p-63L;

// x^k by k products, as the seminar's IntPower.
long double IntPower80(int k, long double x);

// The 80-bit value the seminar's reading makes of a number token of a result
// file: the digits built up as one integer, value * 10 + digit with each step
// rounded, then divided by 10^d (exact for d <= 27). False for a token that is
// no decimal number or has more decimals.
bool ReadReal80(std::string_view token, long double& value);
