// The digits each number format keeps, the bound of its rounding, the error of
// reading a text back, and the tolerances of all six files: never below the
// rounding of the text, never so wide that one unit of the last informative
// digit passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolerances/coefficient_tolerances.h"
#include "verify/expected_files.h"
#include "tolerances/text_bounds.h"

namespace {

struct UnitCase {
  const char* name;
  long double magnitude;
  int decimals;
  long double unit;
};

class PrintedUnitTest : public testing::TestWithParam<UnitCase> {};

TEST_P(PrintedUnitTest, IsLastDigitKept) {
  const UnitCase& c = GetParam();
  EXPECT_NEAR(static_cast<double>(PrintedUnit(c.magnitude, c.decimals) / c.unit), 1.0, 1e-12);
}

// F(45,16) keeps 16 decimals up to 99.99...; beyond, 18 significant digits.
// F(45,20) keeps 18 decimals below 1, F(30,16) 16 decimals below 100.
INSTANTIATE_TEST_SUITE_P(
    Formats, PrintedUnitTest,
    testing::Values(UnitCase{"One16", 1.0L, 16, 1e-16L}, UnitCase{"NinetyNine16", 99.5L, 16, 1e-16L},
                    UnitCase{"Hundred16", 100.0L, 16, 1e-15L}, UnitCase{"Largest16", 2.48e18L, 16, 10.0L},
                    UnitCase{"Half18", 0.5L, 18, 1e-18L}, UnitCase{"Tiny18", 1.78e-15L, 18, 1e-18L},
                    UnitCase{"Two18", 2.0L, 18, 1e-17L}, UnitCase{"Large18", 3.9e13L, 18, 1e-4L}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST(PrintBound, HalfAUnitAndTheScalingAtMost) {
  // 18 digits shown, the power of ten exact: 0.55 of a unit (two roundings to an
  // integer when the exponent's estimate falls short) plus two roundings of the value.
  EXPECT_NEAR(static_cast<double>(PrintBound(2.5L, 2.5L, 18) / 1e-17L), 0.55 + 2 * 2.5 * 0x1p-64 / 1e-17, 1e-9);
  // Fewer digits than 18: the cut adds half a unit of the 18th digit, 10^-20 here.
  EXPECT_NEAR(static_cast<double>(PrintBound(0.002L, 0.002L, 16) / 1e-16L), 0.5 + 0.55e-4 + 4e-3 * 0x1p-64 / 1e-16,
              1e-9);
  // 10^32 is a rounded power: the scaling of 2^-49 rounds four times.
  long double tiny = 0x1p-49L;
  EXPECT_NEAR(static_cast<double>(PrintBound(tiny, tiny, 18) / 1e-18L), 0.5 + 0.55e-14 + 4 * tiny * 0x1p-64 / 1e-18,
              1e-9);
  // Zero or nearly zero: half a unit.
  EXPECT_NEAR(static_cast<double>(PrintBound(0.0L, 0.0L, 16) / 1e-16L), 0.5, 1e-12);
  // Over a range of magnitudes the wider bound counts.
  EXPECT_EQ(PrintBound(99.0L, 101.0L, 16), PrintBound(101.0L, 101.0L, 16));
}

TEST(ReadBound, ExactIntegersUpToNineteenDigits) {
  // 0.5 in F(45,20): 19 digits read exactly, then one division.
  EXPECT_EQ(ReadRelativeBound(0.5L, 18), Gamma(1));
  // 2.48e18 in F(45,16): 35 digits, 16 of them rounded twice each.
  EXPECT_EQ(ReadRelativeBound(2.48e18L, 16), Gamma(33));
}

// Every coefficient of every file: the tolerance covers the rounding of the
// text, and the tolerance of the files computed exactly, or read back from
// such files alone, stays below one printed unit: a last digit changed by one
// away from the exact value is caught there.
TEST(Tolerances, CoverTextBelowAUnitWhereExact) {
  struct Case {
    ExpectedFile file;
    int exactUpTo;
  };
  const Case cases[] = {{ExpectedLegendreTable(), 0},   {ExpectedCosinePowers(), 50}, {ExpectedLegendreOfPCosA(), 0},
                        {ExpectedBinomialPowers(), 32}, {ExpectedZonalSeries(), 0},   {ExpectedIntegratedSeries(), 0}};
  for (const Case& c : cases) {
    for (const ExpectedBlock& block : c.file.blocks) {
      for (const ExpectedTerm& term : block.terms) {
        long double x = std::fabs(static_cast<long double>(term.exact.get_d()));
        long double printed = PrintedUnit(x, c.file.decimals);
        ASSERT_GT(term.tolerance.total, 0.5L * printed) << c.file.name << " block " << block.degree;
        if (block.degree <= c.exactUpTo) {
          ASSERT_LT(term.tolerance.total, printed) << c.file.name << " block " << block.degree;
        }
        long double informative = LastInformativeUnit(x, c.file.decimals, term.tolerance.total);
        ASSERT_GT(informative, term.tolerance.total);
        ASSERT_LE(informative, 10.0L * std::max(printed, term.tolerance.total));
      }
    }
  }
}

// The files computed exactly in 80 bits keep every printed digit informative.
TEST(Tolerances, ExactComputationsKeepEveryDigit) {
  for (int j = 1; j <= 50; ++j) {
    for (int k = j % 2; k <= j; k += 2) EXPECT_EQ(CosinePowerTolerance(j, k).computed, 0.0L);
  }
  EXPECT_EQ(BinomialPowerTolerance(32, 16, 0).computed, 0.0L);
  EXPECT_GT(BinomialPowerTolerance(33, 16, 0).computed, 0.0L);
}

}  // namespace
