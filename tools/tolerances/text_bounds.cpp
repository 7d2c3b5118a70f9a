// The error bounds of writing and reading the seminar's reals, derived from the
// digit rules of its number formats and the count of rounded operations.
#include "text_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>

long double Gamma(int k) {
  long double ku = static_cast<long double>(k) * UnitRoundoff;
  return ku / (1.0L - ku);
}

int DecimalExponent(long double magnitude) {
  if (!(magnitude > 0.0L)) return -9999;
  int e = static_cast<int>(std::floor(std::log10(magnitude)));
  if (PowerOfTen(e + 1) <= magnitude) ++e;
  if (PowerOfTen(e) > magnitude) --e;
  return e;
}

// The powers 10^-99 to 10^99 once, the others when asked.
long double PowerOfTen(int k) {
  constexpr int Reach = 99;
  static const std::array<long double, 2 * Reach + 1> table = [] {
    std::array<long double, 2 * Reach + 1> powers{};
    for (int j = -Reach; j <= Reach; ++j) {
      powers[static_cast<std::size_t>(j + Reach)] = std::pow(10.0L, static_cast<long double>(j));
    }
    return powers;
  }();
  if (k < -Reach || k > Reach) return std::pow(10.0L, static_cast<long double>(k));
  return table[static_cast<std::size_t>(k + Reach)];
}

long double PrintedUnit(long double magnitude, int decimals) {
  int e = DecimalExponent(magnitude);
  if (decimals + e + 1 >= 18) return PowerOfTen(e - 17);
  return PowerOfTen(-decimals);
}

namespace {

// Writing a value x of decimal exponent E: the 18-digit string is x * 10^(17-E)
// scaled in 80 bits and rounded to an integer. The scaling rounds the product,
// and the division by 10 when the estimate of E was one short; a power 10^m
// beyond m = 27 is 10^(m mod 8) times rounded powers 10^(8 * 2^j), each factor
// and each product rounded. So the scaled value is within gamma_s |x| of the
// exact one, s the count of those roundings. When the estimate was short, the
// value is rounded to an integer before the division by 10 and once more after
// it (0.05 and 0.5 units of the string's last digit, so a tie made by the first
// rounding can go the wrong way), otherwise once: the string is within
// 0.55 * 10^(E-17) + gamma_s |x| of x. When the format keeps k = d + E + 1 < 18
// digits, the string is cut to k digits with ties upward: 0.5 * 10^-d more. A
// value below 10^-d that prints as zero (or as one unit) stays within the same
// bound.
int ScalingRoundings(int e) {
  int m = 17 - e < 0 ? e - 17 : 17 - e;
  if (m <= 27) return 2;
  return 2 + 2 * __builtin_popcount(static_cast<unsigned>(m / 8));
}

long double PrintBoundAt(long double x, int decimals) {
  if (!(x > 0.0L)) return 0.5L * PowerOfTen(-decimals);
  int e = DecimalExponent(x);
  long double string = 0.55L * PowerOfTen(e - 17) + Gamma(ScalingRoundings(e)) * x;
  if (decimals + e + 1 >= 18) return string;
  return 0.5L * PowerOfTen(-decimals) + string;
}

}  // namespace

long double PrintBound(long double low, long double high, int decimals) {
  return std::max(PrintBoundAt(std::max(low, 0.0L), decimals), PrintBoundAt(high, decimals));
}

// Reading: all digits, before and after the point, are built up as one integer
// (value * 10 + digit, each step rounded), then divided by 10^d (exact for
// d <= 27, one rounding). The integer is exact while it stays below 10^19 <
// 2^64, so only the digits after the 19th round, two operations each. The
// integer of a text of F(w,d) has E + 1 + d digits (zeros fill the places after
// the 18th significant digit).
long double ReadRelativeBound(long double magnitude, int decimals) {
  int e = DecimalExponent(magnitude);
  int digits = e + 1 + decimals;
  int rounded = std::max(0, digits - 19);
  return Gamma(2 * rounded + 1);
}
