// Error bounds of the seminar's 80-bit arithmetic and of its number texts: the
// rounding that writing a real in F(w,d) makes, the error of reading such a
// text back, and the growth of relative error over k rounded operations.
#pragma once

// Unit roundoff of the 80-bit format: 64-bit significand, round to nearest.
inline constexpr long double UnitRoundoff = 0x1p-64L;

// gamma_k = k u / (1 - k u): bound of the relative error of k rounded
// operations in a chain of products and same-sign sums.
long double Gamma(int k);

// floor(log10(magnitude)); a very low exponent for zero.
int DecimalExponent(long double magnitude);

// 10^k as a long double (k may be negative).
long double PowerOfTen(int k);

// The unit of the last digit that F(w,d) writes for a value of this magnitude:
// 10^-d while the value has at most 18 significant digits, 10^(E-17) above
// (the text keeps 18 significant digits and fills with zeros). decimals is the
// number the text carries (d, at most 18).
long double PrintedUnit(long double magnitude, int decimals);

// Bound of |printed - value| for F(w,d), for every value of magnitude between
// low and high (low may be 0).
long double PrintBound(long double low, long double high, int decimals);

// Bound of the relative error of reading back a text of F(w,d) written for a
// value of this magnitude.
long double ReadRelativeBound(long double magnitude, int decimals);
