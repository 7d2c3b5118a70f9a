// The routines of the Legendre polynomials and of the checks' points apart
// from their stages: the recurrence in both rounding orders against the
// closed forms of P_2 .. P_6, the coefficient rows, the generating function
// against its own series, and the points of the variant checks.
#include <gtest/gtest.h>

#include <cmath>

#include "legendre/generating_function.h"
#include "legendre/legendre_recurrence.h"
#include "orbit/variant_point.h"
#include "runtime/constants.h"

namespace {

// P_n(z) written out (Abramowitz and Stegun, Table 22.9), n = 0 .. 6.
Real80 ClosedForm(int n, Real80 z) {
  Real80 z2 = z * z;
  switch (n) {
    case 0: return 1.0L;
    case 1: return z;
    case 2: return (3 * z2 - 1) / 2;
    case 3: return (5 * z2 - 3) * z / 2;
    case 4: return ((35 * z2 - 30) * z2 + 3) / 8;
    case 5: return ((63 * z2 - 70) * z2 + 15) * z / 8;
    default: return (((231 * z2 - 315) * z2 + 105) * z2 - 5) / 16;
  }
}

typedef Real80 (*LegendreStep)(int, Real80, Real80, Real80);

TEST(LegendreRecurrence, BothRoundingOrdersGiveTheClosedForms) {
  const Real80 points[] = {0.5L, -0.3L, 0.95L, 1.0L, -1.0L, 0.0L};
  const LegendreStep steps[] = {LegendreStepByReciprocal, LegendreStepByQuotients};
  for (LegendreStep step : steps) {
    for (Real80 z : points) {
      Real80 older = 1.0L, previous = z;
      for (int n = 2; n <= 6; ++n) {
        Real80 current = step(n, z, previous, older);
        EXPECT_NEAR(static_cast<double>(current), static_cast<double>(ClosedForm(n, z)), 1e-17)
            << n << " " << static_cast<double>(z);
        older = previous;
        previous = current;
      }
    }
  }
}

TEST(LegendreRecurrence, ValueByQuotientsFromDegreeZero) {
  EXPECT_EQ(LegendreValueByQuotients(0, 0.3L), 1.0L);
  EXPECT_EQ(LegendreValueByQuotients(1, 0.3L), 0.3L);
  EXPECT_EQ(LegendreValueByQuotients(2, 0.5L), -0.125L);  // every step exact
  for (int n = 3; n <= 6; ++n)
    EXPECT_NEAR(double(LegendreValueByQuotients(n, 0.7L)), double(ClosedForm(n, 0.7L)), 1e-17) << n;
  // |P_n(z)| <= 1 on [-1, 1]; P_255(1) stays 1 within the roundings of 254 steps.
  EXPECT_NEAR(double(LegendreValueByQuotients(255, 1.0L)), 1.0, 1e-15);
}

// The coefficients of P_6: -5/16, 0, 105/16, 0, -315/16, 0, 231/16.
TEST(LegendreRecurrence, RowStepsReachTheCoefficientsOfP6) {
  Real80 rows[3][8] = {};
  rows[0][0] = 1.0L;  // P_0
  rows[1][1] = 1.0L;  // P_1
  int older = 0, previous = 1, current = 2;
  for (int n = 2; n <= 6; ++n) {
    LegendreRowStepByReciprocal(n, rows[older], rows[previous], rows[current]);
    int free = older;
    older = previous;
    previous = current;
    current = free;
  }
  const double expected[] = {-5.0 / 16, 0, 105.0 / 16, 0, -315.0 / 16, 0, 231.0 / 16};
  for (int i = 0; i <= 6; ++i) EXPECT_NEAR(double(rows[previous][i]), expected[i], 1e-16 * 16) << i;
}

// 1/sqrt(1 - 2 alpha z + alpha^2) = sum alpha^n P_n(z): the series summed far
// enough that alpha^n is below the last place.
TEST(GeneratingFunction, EqualsItsSeriesOfLegendrePolynomials) {
  const Real80 cases[][2] = {{0.7L, 0.5L}, {0.9L, 0.95L}, {0.3L, -0.8L}};
  for (const auto& c : cases) {
    Real80 alpha = c[0], z = c[1];
    Real80 sum = SumOfDegreesZeroAndOne(alpha, z);
    Real80 power = alpha, older = 1.0L, previous = z;
    for (int n = 2; n <= 600; ++n) {
      Real80 current = LegendreStepByReciprocal(n, z, previous, older);
      power = power * alpha;
      sum = power * current + sum;
      older = previous;
      previous = current;
    }
    EXPECT_NEAR(double(GeneratingFunction(alpha, z)), double(sum), 1e-15) << double(alpha);
  }
  EXPECT_EQ(SumOfDegreesZeroAndOne(0.5L, 0.5L), 1.25L);
}

// A circular polar orbit of radius 2 r0 at u = 30 degrees: r = p, x = w = 1/2,
// z = sin 30 = 1/2, t = -1.
TEST(VariantPoint, CircularPolarOrbit) {
  VariantPoint point = VariantPointOf(2 * EarthRadius, 0.0L, 1.0L, 30 * DegToRad, 1.0L);
  EXPECT_NEAR(double(point.x), 0.5, 1e-18);
  EXPECT_NEAR(double(point.w), 0.5, 1e-18);
  EXPECT_NEAR(double(point.z), 0.5, 1e-18);
  EXPECT_EQ(point.t, -1.0L);
  // At perigee of e = 1/2: r = p / 1.5.
  EXPECT_NEAR(double(VariantPointOf(3 * EarthRadius, 0.5L, 0.5L, 0.0L, 0.0L).x), 0.5, 1e-18);
}

// cos(ku (u + pi/2) + kv v): ku = 2, kv = 1 at u = 0, v = pi/3 is cos(4 pi/3).
TEST(VariantPoint, CosineOfMultiplesOfTheTwoAngles) {
  VariantPoint point = VariantPointOf(2 * EarthRadius, 0.0L, 1.0L, 0.0L, 60 * DegToRad);
  EXPECT_NEAR(double(CosineOfMultiples(2, 1, point)), -0.5, 1e-18);
  EXPECT_NEAR(double(CosineOfMultiples(1, 0, point)), 0.0, 1e-18);
  EXPECT_NEAR(double(CosineOfMultiples(0, -3, point)), -1.0, 1e-18);
  EXPECT_EQ(CosineOfMultiples(0, 0, point), 1.0L);
}

}  // namespace
