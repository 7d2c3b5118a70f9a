// The exact text of reals, integers and characters: the worked examples of
// the notation, the scaling by powers of ten, and the cut at the last digit.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "textio/format.h"

namespace {

struct FormatCase {
  const char* label;
  Real80 value;
  int width;
  int decimals;  // NoDecimals for E(w)
  int blanks;
  const char* characters;
};

std::string Expected(const FormatCase& c) {
  return std::string(static_cast<std::size_t>(c.blanks), ' ') + c.characters;
}

class WorkedExample : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WorkedExample, Text) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), Expected(c)) << c.label;
}

const FormatCase kWorkedExamples[] = {
    {"one", 1.0L, 22, 16, 4, "1.0000000000000000"},
    {"minus one", -1.0L, 22, 16, 3, "-1.0000000000000000"},
    {"minus 1e-16", -1e-16L, 22, 16, 3, "-0.0000000000000001"},
    {"zero", 0.0L, 22, 16, 4, "0.0000000000000000"},
    {"negative zero", -0.0L, 22, 16, 3, "-0.0000000000000000"},
    {"minus 1e-17", -1e-17L, 22, 16, 3, "-0.0000000000000000"},
    {"minus half", -0.5L, 45, 16, 26, "-0.5000000000000000"},
    {"P53 z^37", 2484716031497041960.0L, 45, 16, 9, "2484716031497041960.0000000000000000"},
    {"1e36", 1e36L, 45, 16, 20, "1.00000000000000000E+0036"},
    {"one F45.20", 1.0L, 45, 20, 25, "1.000000000000000000"},
    {"third F45.20", 1.0L / 3.0L, 45, 20, 25, "0.333333333333333333"},
    {"one F5.1", 1.0L, 5, 1, 2, "1.0"},
    {"minus one F10.1", -1.0L, 10, 1, 6, "-1.0"},
    {"0.7", 0.7L, 10, 2, 6, "0.70"},
    {"0.125 cut up", 0.125L, 10, 2, 6, "0.13"},
    {"minus 0.001", -0.001L, 10, 2, 5, "-0.00"},
    {"one F18.10", 1.0L, 18, 10, 6, "1.0000000000"},
    {"123456.789", 123456.789L, 25, 16, 2, "123456.7890000000000000"},
    {"minus two thirds", -2.0L / 3.0L, 30, 16, 11, "-0.6666666666666667"},
    {"one seventh", 1.0L / 7.0L, 30, 15, 13, "0.142857142857143"},
    {"22/7", 22.0L / 7.0L, 35, 15, 18, "3.142857142857143"},
    {"7015.954", 7015.954L, 15, 6, 4, "7015.954000"},
    {"0.001", 0.001L, 15, 9, 4, "0.001000000"},
    {"1.234e-16 E12", 1.234e-16L, 12, NoDecimals, 1, "1.234E-0016"},
    {"-9.8765e-16 E12", -9.8765e-16L, 12, NoDecimals, 0, "-9.877E-0016"},
    {"zero E12", 0.0L, 12, NoDecimals, 1, "0.000E+0000"},
    // Edge cases: the field grows, the upward cut on 5, F(45,20) keeps 18 decimals.
    {"field grows", 2484716031497041960.0L, 22, 16, 0, "2484716031497041960.0000000000000000"},
    {"0.009 cut up", 0.009L, 10, 2, 6, "0.01"},
    {"0.004 cut down", 0.004L, 10, 2, 6, "0.00"},
    {"2^64 in F45.16", 18446744073709551616.0L, 45, 16, 8, "18446744073709551600.0000000000000000"},
    {"0.95 cut to 1.0", 0.95L, 5, 1, 2, "1.0"},
    {"carry into integer", 9.9999L, 8, 2, 3, "10.00"},
    {"zero decimals", 2.5L, 4, 0, 3, "3"},
    {"minus 2.5 zero decimals", -2.5L, 4, 0, 2, "-3"},
    {"small E with carry", 9.9996e-5L, 12, NoDecimals, 1, "1.000E-0004"},
    {"E narrow keeps 2 digits", 123.0L, 3, NoDecimals, 0, " 1.2E+0002"},
    {"E wide keeps 18 digits", 1.0L, 30, NoDecimals, 5, "1.00000000000000000E+0000"},
    {"large negative", -123456789012.5L, 25, 3, 8, "-123456789012.500"},
};

// The case's label as a test name: letters and digits kept, each word capitalised.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* c = info.param.label; *c != '\0'; ++c) {
    const unsigned char ch = static_cast<unsigned char>(*c);
    if (std::isalnum(ch) == 0) {
      if (*c == '-') name += "Minus";
      if (*c == '.') name += "Point";
      if (*c == '/') name += "Over";
      if (*c == '^') name += "Pow";
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(ch)) : *c;
    wordStart = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Format, WorkedExample, ::testing::ValuesIn(kWorkedExamples), CaseName);

TEST(ScaleByPowerOfTen, ExactUpTo27AndRoundedBeyond) {
  Real80 p = 1.0L;
  for (int k = 0; k <= 27; ++k) {
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, k), p) << k;
    p *= 10.0L;
  }
  // 10^k for larger k: within one rounding per factor of the true value.
  EXPECT_NEAR(static_cast<double>(ScaleByPowerOfTen(1.0L, 300) / 1e300L), 1.0, 1e-17);
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, 4096), 1e4096L);
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, -4096), 1.0L / 1e4096L);
  EXPECT_EQ(ScaleByPowerOfTen(3.0L, -1), 3.0L / 10.0L);
  EXPECT_EQ(ScaleByPowerOfTen(7.0L, 0), 7.0L);
}

TEST(DigitsOf, EighteenDigitsAndTheDecade) {
  DecimalDigits d = DigitsOf(1.0L / 3.0L);
  EXPECT_EQ(d.count, 18);
  EXPECT_EQ(d.exponent, -1);
  EXPECT_EQ(std::string(d.digits, 18), "333333333333333333");
  d = DigitsOf(1e18L);
  EXPECT_EQ(d.exponent, 18);
  EXPECT_EQ(std::string(d.digits, 18), "100000000000000000");
  d = DigitsOf(0.0L);
  EXPECT_EQ(d.count, 0);
  EXPECT_EQ(d.exponent, 0);
  d = DigitsOf(std::numeric_limits<Real80>::denorm_min());
  EXPECT_EQ(d.count, 0);
}

// Round trip over many values: the 18 digits lie within half a unit of the
// 18th digit, plus the few roundings of an inexact power of ten (|k| > 27).
TEST(DigitsOf, EighteenDigitsStayWithinTheRoundingOfTheScaling) {
  Real80 x = 0.7071067811865475244L;
  for (int i = 0; i < 2000; ++i) {
    x = x * 1.37L + 0.11L;
    if (x > 1e30L) x = x / 1e29L;
    DecimalDigits d = DigitsOf(x);
    Real80 back = std::stold(std::string(d.digits, 18) + "e" + std::to_string(d.exponent - 17));
    Real80 unit = std::pow(10.0L, static_cast<Real80>(d.exponent - 17));
    EXPECT_LE(std::fabs(back - x), unit * 0.75L) << static_cast<double>(x);
  }
}

}  // namespace

namespace {

// The digit string by the rule (docs/numbers.md, "The digits of a real") with
// the C library's own exponent and rounding.
DecimalDigits LiteralDigits(Real80 x) {
  DecimalDigits d{};
  Real80 a = std::fabs(x);
  int e2 = std::ilogb(a);
  long product = static_cast<long>(e2) * 19728;
  int e = static_cast<int>(product >= 0 ? product / 65536 : -((-product + 65535) / 65536));
  Real80 y = std::rint(ScaleByPowerOfTen(a, 17 - e));
  if (y >= 1e18L) {
    y = std::rint(y / 10.0L);
    ++e;
  }
  std::snprintf(d.digits, sizeof d.digits, "%018llu", static_cast<unsigned long long>(y));
  d.count = 18;
  d.exponent = e;
  return d;
}

TEST(DigitsOf, AgreesWithTheLiteralRuleOverManyValues) {
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    Real80 mantissa = static_cast<Real80>(state >> 11) / 9007199254740992.0L + 1.0L;
    int power = static_cast<int>(state % 4000) - 2000;
    Real80 x = std::ldexp(mantissa, power) * ((state & 1) ? -1.0L : 1.0L);
    DecimalDigits fast = DigitsOf(x);
    DecimalDigits literal = LiteralDigits(x);
    ASSERT_EQ(fast.exponent, literal.exponent) << static_cast<double>(x);
    ASSERT_EQ(std::string(fast.digits, 18), std::string(literal.digits, 18)) << static_cast<double>(x);
  }
}

// The bottom, the middle and the top of every binade of the normal range,
// both signs: the fast digits (the exponent read from the bytes, the shift,
// the rounding by 2^63) agree with the literal rule everywhere.
TEST(DigitsOf, AgreesWithTheLiteralRuleAtEveryBinaryExponent) {
  const Real80 fractions[] = {1.0L, 1.5L, 1.2345678901234567891L, 2.0L - std::ldexp(1.0L, -63)};
  for (int e2 = -16382; e2 <= 16383; ++e2) {
    for (Real80 f : fractions) {
      for (Real80 sign : {1.0L, -1.0L}) {
        Real80 x = sign * std::ldexp(f, e2);
        DecimalDigits fast = DigitsOf(x);
        DecimalDigits literal = LiteralDigits(x);
        ASSERT_EQ(fast.count, 18) << e2;
        ASSERT_EQ(fast.exponent, literal.exponent) << e2;
        ASSERT_EQ(std::string(fast.digits, 18), std::string(literal.digits, 18)) << e2;
      }
    }
  }
}

// floor(e2 * 19728 / 65536) for a binary exponent, as integer arithmetic rounds it.
int EstimateOf(int e2) {
  long product = static_cast<long>(e2) * 19728;
  return static_cast<int>(product >= 0 ? product / 65536 : -((-product + 65535) / 65536));
}

// The estimate of the decimal exponent is at most one too low everywhere,
// so |x| 10^(17 - E) stays below 2^63 (the range of the rounding by 2^63);
// it is one too high only for the 620 binary exponents -681 .. -16374 where
// it exceeds floor(e2 log10 2), and there the string of 2^e2 starts with a zero.
TEST(DigitsOf, TheExponentEstimateAndItsLeadingZeros) {
  const Real80 twoTo63 = std::ldexp(1.0L, 63);
  int leadingZeros = 0, highest = -20000, lowest = 0;
  for (int e2 = -16382; e2 <= 16383; ++e2) {
    Real80 top = std::ldexp(2.0L - std::ldexp(1.0L, -63), e2);
    ASSERT_LT(ScaleByPowerOfTen(top, 17 - EstimateOf(e2)), twoTo63) << e2;
    ASSERT_NE(DigitsOf(top).digits[0], '0') << e2;
    // log10 in Real80 is good to far below the distance of e2 log10 2 from
    // the nearest integer (above 10^-5 over this range).
    bool tooHigh = EstimateOf(e2) > static_cast<int>(std::floor(static_cast<Real80>(e2) * std::log10(2.0L)));
    bool zero = DigitsOf(std::ldexp(1.0L, e2)).digits[0] == '0';
    ASSERT_EQ(zero, tooHigh) << e2;
    if (zero) {
      ++leadingZeros;
      highest = e2 > highest ? e2 : highest;
      lowest = e2 < lowest ? e2 : lowest;
    }
  }
  EXPECT_EQ(leadingZeros, 620);
  EXPECT_EQ(highest, -681);
  EXPECT_EQ(lowest, -16374);
  // 2^-681 = 9.9671949510975675355...e-206: 17 significant digits after the zero.
  EXPECT_EQ(FormatReal(std::ldexp(1.0L, -681), 30, NoDecimals), "     0.99671949510975675E-0205");
  EXPECT_EQ(FormatReal(std::ldexp(1.0L, -680), 30, NoDecimals), "     1.99343899021951351E-0205");
}

}  // namespace

namespace {

// A field of up to 128 columns is built in place, a wider one character by
// character: both must give the same text, blanks apart, for every value,
// every number of decimals and both forms (fixed, and scientific from 1e36).
TEST(FormatReal, FieldBuiltInPlaceAgreesWithTheWideField) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    Real80 mantissa = static_cast<Real80>(state >> 11) / 9007199254740992.0L + 1.0L;
    int power = static_cast<int>(state % 220) - 100;  // about 1e-30 .. 1e36 and beyond
    Real80 x = std::ldexp(mantissa, power) * ((state & 1) ? -1.0L : 1.0L);
    if (i % 500 == 0) x = (state & 2) ? -0.0L : 0.0L;
    const int decimals = static_cast<int>((state >> 8) % 21);
    const std::string inPlace = FormatReal(x, 1, decimals);
    const std::string wide = FormatReal(x, 129, decimals);
    ASSERT_EQ(wide.substr(wide.find_first_not_of(' ')), inPlace)
        << static_cast<double>(x) << " F(w," << decimals << ")";
    ASSERT_EQ(FormatReal(x, 45, decimals), std::string(inPlace.size() < 45 ? 45 - inPlace.size() : 0, ' ') + inPlace);
  }
}

}  // namespace
