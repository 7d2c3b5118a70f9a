// The theory against Newton's equations integrated in the same field, from
// the osculating state alone: the position after a day for the ISS-like and
// the sun-synchronous orbit and for a table of orbits, the order of the error
// (J_n / 4 divides it by more than ten), and over the first revolution the
// osculating elements against the integration's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "field/newton_integration.h"
#include "theory_test_support.h"
#include "field/zonal_field.h"
#include "support/units.h"

namespace {

struct Comparison {
  std::vector<OrbitElements> theory;   // osculating elements from the theory
  std::vector<OrbitState> integrated;  // states from the integration
  double worstKm = 0;                  // the largest position difference
};

Comparison Compare(const ZonalSet& set, const OrbitElements& start, const std::vector<double>& times) {
  const ZonalTheory theory = RealTheory(set);
  Comparison c;
  c.integrated = IntegrateInZonalField(set, set.highest, StateOfElements(start, set.mu), times, 1e-13, 10);
  EXPECT_EQ(OsculatingElementsAt(theory, start, times, c.theory), MeanOfOsculatingStatus::Converged);
  if (c.theory.size() != times.size() || c.integrated.size() != times.size()) {
    c.worstKm = INFINITY;
    return c;
  }
  for (std::size_t k = 0; k < times.size(); ++k) {
    const OrbitState x = StateOfElements(c.theory[k], set.mu);
    const double d = std::hypot(x[0] - c.integrated[k][0], x[1] - c.integrated[k][1], x[2] - c.integrated[k][2]);
    c.worstKm = std::isfinite(d) ? std::fmax(c.worstKm, d) : INFINITY;
  }
  return c;
}

std::vector<double> Hours(double days) {
  std::vector<double> times;
  for (int k = 0; k <= days * 24; ++k) times.push_back(3600.0 * k);
  return times;
}

const OrbitElements IssLike{6778, 0.0005, 51.64 * Degree, 0.3, 0.2, 0.1};
const OrbitElements SunSynchronous{7178.137, 0.001, 98.6149 * Degree, 1.57, 0.5, 2.0};

TEST(TheoryAccuracy, IssLikeAndSunSynchronousOrbitsWithinTwoKilometresAfterADay) {
  SKIP_WITHOUT_REAL_RUN();
  for (const OrbitElements& start : {IssLike, SunSynchronous}) {
    SCOPED_TRACE(start.a);
    EXPECT_LT(Compare(ShippedSet(), start, Hours(1)).worstKm, 2.0);
  }
}

// A slip of first order falls fourfold with J_n / 4, an error of order J2^2 sixteenfold.
TEST(TheoryAccuracy, ErrorOfADayFallsMoreThanTenfoldWithEveryCoefficientDividedByFour) {
  SKIP_WITHOUT_REAL_RUN();
  for (const OrbitElements& start : {IssLike, SunSynchronous}) {
    SCOPED_TRACE(start.a);
    const double full = Compare(ShippedSet(), start, Hours(1)).worstKm;
    const double quarter = Compare(ScaledSet(ShippedSet(), 0.25), start, Hours(1)).worstKm;
    EXPECT_GT(full / quarter, 10);
  }
}

const OrbitElements Table[] = {
    {7000, 0, 51.64 * Degree, 0, 0.5, 0.3},
    {7000, 0.05, 30 * Degree, 1.0, 2.0, 2.5},
    {26600, 0.7, 63.4 * Degree, 4.0, 1.0, 0.2},
    {7000, 0.01, 0.001 * Degree, 2.0, 3.0, 4.0},
    {7000, 0, 0, 0, 0, 1.0},
    {7500, 0.02, 63.43 * Degree, 1.5, 0.1, 5.5},
    {7200, 0.001, 90 * Degree, 5.0, 4.0, 1.0},
    {7200, 0.1, 140 * Degree, 3.0, 5.5, 3.3},
};

// Across the table the error of a day stays at the level of the two orbits
// above and is of the second order: J_n / 4 divides it by more than ten.
TEST(TheoryAccuracy, TableOfOrbitsWithinThreeKilometresAfterADayAndOfTheSecondOrder) {
  SKIP_WITHOUT_REAL_RUN();
  for (const OrbitElements& start : Table) {
    SCOPED_TRACE(testing::Message() << "a " << start.a << " e " << start.e << " i " << start.i / Degree);
    const double full = Compare(ShippedSet(), start, Hours(1)).worstKm;
    const double quarter = Compare(ScaledSet(ShippedSet(), 0.25), start, Hours(1)).worstKm;
    EXPECT_LT(full, 3.0);
    EXPECT_GT(full / quarter, 10);
  }
}

// Over the first revolution the residual of each of a, k, h, q, p is within
// 3 % of that element's swing in the integration (q and p stay put at i = 0).
TEST(TheoryAccuracy, OsculatingElementsFollowTheIntegrationOverTheFirstRevolution) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalSet set = ShippedSet();
  for (const OrbitElements& start : Table) {
    SCOPED_TRACE(testing::Message() << "a " << start.a << " e " << start.e << " i " << start.i / Degree);
    const double period = 2 * Pi * std::sqrt(start.a * start.a * start.a / set.mu);
    std::vector<double> times;
    for (int k = 0; k <= 64; ++k) times.push_back(period * k / 64);
    const Comparison c = Compare(set, start, times);
    ASSERT_EQ(c.theory.size(), times.size());
    double RegularElements::*parts[] = {&RegularElements::a, &RegularElements::k, &RegularElements::h,
                                        &RegularElements::q, &RegularElements::p};
    for (double RegularElements::*part : parts) {
      double low = INFINITY, high = -INFINITY, residual = 0;
      for (std::size_t k = 0; k < times.size(); ++k) {
        const double reference = RegularOfElements(ElementsOfState(c.integrated[k], set.mu)).*part;
        low = std::fmin(low, reference);
        high = std::fmax(high, reference);
        residual = std::fmax(residual, std::abs(RegularOfElements(c.theory[k]).*part - reference));
      }
      EXPECT_LE(residual, 0.03 * (high - low) + 1e-12);  // the floor: an element that stays put
    }
  }
}

}  // namespace
