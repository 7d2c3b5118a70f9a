// The motion of the mean elements: the Runge-Kutta steps of a revolution give
// what steps of a minute give, the mean semi-major axis stays put, and the
// node and perigee turn at the rates of the averaged potential.
#include <gtest/gtest.h>

#include <cmath>

#include "field/element_rates.h"
#include "theory_test_support.h"
#include "support/units.h"

namespace {

TEST(MeanElementsAt, StepsOfARevolutionAgreeWithStepsOfAMinute) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalTheory theory = RealTheory(ShippedSet());
  const OrbitElements start{7000, 0.05, 63.43 * Degree, 1.0, 2.0, 3.0};
  std::vector<double> minutes;
  for (int k = 0; k <= 10 * 1440; ++k) minutes.push_back(60.0 * k);
  const std::vector<OrbitElements> fine = MeanElementsAt(theory, start, minutes);
  const std::vector<OrbitElements> coarse = MeanElementsAt(theory, start, {0, 5 * SecondsPerDay, 10 * SecondsPerDay});
  ASSERT_EQ(fine.size(), minutes.size());
  ASSERT_EQ(coarse.size(), 3u);
  for (int day : {0, 5, 10}) {
    const OrbitElements &f = fine[static_cast<std::size_t>(day) * 1440], &c = coarse[static_cast<std::size_t>(day / 5)];
    EXPECT_EQ(f.a, c.a);
    EXPECT_NEAR(f.e, c.e, 1e-12);
    EXPECT_NEAR(f.i, c.i, 1e-12);
    EXPECT_NEAR(std::remainder(f.node - c.node, 2 * Pi), 0, 1e-10);
    EXPECT_NEAR(std::remainder(f.omega + f.M - c.omega - c.M, 2 * Pi), 0, 1e-9);
  }
}

// At e = 0.3 the first minute follows the averaged rates of seminar-secular's
// Lagrange equations (the J2^2 rates left out).
TEST(MeanElementsAt, FollowsTheFirstOrderRatesOfTheAveragedSeries) {
  SKIP_WITHOUT_REAL_RUN();
  ZonalTheory theory = RealTheory(ShippedSet());
  theory.secondOrderJ2 = false;
  const OrbitElements start{8000, 0.3, 40 * Degree, 1.0, 2.0, 0.5};
  const OrbitRates rates = RatesOfOrbit(theory.model, start);
  const double t = 60;
  const OrbitElements after = MeanElementsAt(theory, start, {t})[0];
  const double node = rates.secular.node + rates.longPeriod.node,
               perigee = rates.secular.perigee + rates.longPeriod.perigee;
  const double e = rates.longPeriod.eccentricity, i = rates.longPeriod.inclination;
  const double M = rates.secular.meanAnomaly + rates.longPeriod.meanAnomaly;
  // Over a minute the rates change by a part in 10^5 or less.
  EXPECT_NEAR((after.node - start.node) / t, node, 1e-5 * std::abs(node));
  EXPECT_NEAR((after.omega - start.omega) / t, perigee, 1e-5 * std::abs(perigee));
  EXPECT_NEAR((after.e - start.e) / t, e, 1e-4 * std::abs(e));
  EXPECT_NEAR((after.i - start.i) / t, i, 1e-4 * std::abs(i));
  EXPECT_NEAR(std::remainder(after.M - start.M - M * t, 2 * Pi) / t, 0, 1e-5 * std::abs(M - rates.meanMotion));
  EXPECT_EQ(after.a, start.a);
}

}  // namespace
