// The design quantities against values known from the literature and closed
// forms, and the zonal field of the propagation against its J2 closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "secular/design_orbits.h"
#include "secular_test_support.h"
#include "field/zonal_field.h"
#include "support/units.h"

namespace {

// Takes the inclination in degrees and stores it in radians. Eccentricity, node, perigee and mean
// anomaly are zero, and the searches for an inclination pass 0 because they solve for it.
OrbitElements Circular(double a, double iDeg) { return {a, 0, RadiansOfDegrees(iDeg), 0, 0, 0}; }

TEST(SecularDesign, CriticalInclinationOfJ2AloneIsArccosOfOneOverRootFive) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  // 63.4349488 degrees (Brouwer 1959), whatever a and e.
  const double expected = DegreesOfRadians(std::acos(1 / std::sqrt(5.0)));
  EXPECT_NEAR(expected, 63.4349488, 1e-7);
  // J2 turns the perigee at a rate proportional to 5 cos^2 i - 1. The semi-major axis and
  // eccentricity just scale that rate, so a low circle and a long ellipse must share the same
  // roots.
  for (const OrbitElements& orbit : {OrbitElements{7000, 0, 0, 0, 0, 0}, OrbitElements{26600, 0.74, 0, 0, 0, 0}}) {
    // Degree 2 cuts the model to J2. The last argument picks the root: false the one below 90
    // degrees, true its mirror at 180 - 63.4349 = 116.5651.
    const DesignRoot prograde = CriticalInclination(RealModel(ShippedSet(), 2), orbit, false);
    const DesignRoot retrograde = CriticalInclination(RealModel(ShippedSet(), 2), orbit, true);
    ASSERT_TRUE(prograde.found && retrograde.found);
    EXPECT_NEAR(DegreesOfRadians(prograde.value), expected, 1e-9);
    EXPECT_NEAR(DegreesOfRadians(retrograde.value), 180 - expected, 1e-9);
  }
}

TEST(SecularDesign, SunSynchronousInclinationOfACircular800KmOrbitIsAbout98Point6) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const ZonalSet set = ShippedSet();
  const DesignRoot root = SunSynchronousInclination(RealModel(set, 6), Circular(set.radius + 800, 0));
  ASSERT_TRUE(root.found);
  // Tables of sun-synchronous orbits give 98.6 degrees at 800 km (Vallado, Fundamentals of Astrodynamics).
  EXPECT_NEAR(DegreesOfRadians(root.value), 98.6, 0.05);
  // J2 alone: cos i = -(dOmega/dt) / ((3/2) n J2 (R/a)^2).
  const double a = set.radius + 800, n = std::sqrt(set.mu / (a * a * a));
  // The node must advance with the Sun, so the cosine is negative and the orbit retrograde. At a =
  // 7178 km it is about -0.1496, which gives 98.6 degrees.
  const double j2Alone = std::acos(-SunSynchronousNodeRate() / (1.5 * n * set.J[2] * std::pow(set.radius / a, 2)));
  const DesignRoot two = SunSynchronousInclination(RealModel(set, 2), Circular(a, 0));
  EXPECT_NEAR(two.value, j2Alone, 1e-12);
}

TEST(SecularDesign, NoSunSynchronousInclinationExistsFarOut) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  // The cosine needed grows as a^3.5: from -0.15 at 7178 km it would reach about -5.4 at 20000 km,
  // and no angle has that cosine.
  EXPECT_FALSE(SunSynchronousInclination(RealModel(ShippedSet(), 6), Circular(20000, 0)).found);
}

TEST(SecularDesign, FrozenEccentricityOfJ2AndJ3FollowsItsFirstOrderFormula) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const ZonalSet set = ShippedSet();
  // The samples lie on both sides of the critical 63.4 degrees, where the J2 perigee rate changes
  // sign, and on both sides of 90.
  for (double iDeg : {40.0, 75.0, 98.6}) {
    const OrbitElements orbit = Circular(set.radius + 800, iDeg);
    // FrozenEccentricity writes the perigee here. Starting from 0 shows that the 90 degrees
    // checked below came from the call.
    double omega = 0;
    const DesignRoot root = FrozenEccentricity(RealModel(set, 3), orbit, omega);
    ASSERT_TRUE(root.found) << iDeg;
    // e = -(J3 / (2 J2)) (R/a) sin i at omega = 90 degrees, to first order in e (Cook 1966).
    const double e0 = -set.J[3] / (2 * set.J[2]) * set.radius / orbit.a * std::sin(orbit.i);
    EXPECT_NEAR(root.value, e0, 1e-4 * e0) << iDeg;
    EXPECT_DOUBLE_EQ(omega, Pi / 2);
  }
  // With J4 ... J6 the 800 km sun-synchronous orbit freezes near e = 0.001 at omega = 90 degrees.
  double omega = 0;
  const DesignRoot all = FrozenEccentricity(RealModel(set, 6), Circular(set.radius + 800, 98.6), omega);
  ASSERT_TRUE(all.found);
  EXPECT_GT(all.value, 0.0009);
  EXPECT_LT(all.value, 0.0013);
  EXPECT_DOUBLE_EQ(omega, Pi / 2);
}

TEST(SecularDesign, NoFrozenOrbitWithoutAnOddDegree) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  double omega = 0;
  // At 98.6 degrees J2 alone still turns the perigee, and without an odd degree no long-period
  // term can balance that drift.
  EXPECT_FALSE(FrozenEccentricity(RealModel(ShippedSet(), 2), Circular(7178, 98.6), omega).found);
}

TEST(SecularField, ZonalAccelerationOfJ2MatchesItsClosedForm) {
  ZonalSet set = ShippedSet();
  set.highest = 2;
  // The points cover the equator, where zz is 0, middle latitudes, and nearly the south pole,
  // where zz is close to 5 and the factor 3 - zz is about -2.
  const double points[][3] = {{7000, 0, 0}, {3000, -4000, 5000}, {100, 200, -8000}, {-6500, 1200, 900}};
  for (const auto& p : points) {
    const double x = p[0], y = p[1], z = p[2], r = std::sqrt(x * x + y * y + z * z);
    // Vallado, eq. 8-30: the J2 acceleration.
    const double k = -1.5 * set.J[2] * set.mu * set.radius * set.radius / std::pow(r, 5);
    const double zz = 5 * z * z / (r * r);
    const double expected[3] = {-set.mu * x / (r * r * r) + k * x * (1 - zz),
                                -set.mu * y / (r * r * r) + k * y * (1 - zz),
                                -set.mu * z / (r * r * r) + k * z * (3 - zz)};
    const std::array<double, 3> got = ZonalAcceleration(set, 2, {x, y, z});
    // The tolerance scales with the central acceleration mu / r^2. At 1e-15 of it, a few rounding
    // errors fit but a wrong term does not.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], expected[c], 1e-15 * set.mu / (r * r)) << c;
  }
}

TEST(SecularField, ZonalAccelerationIsTheGradientOfThePotential) {
  const ZonalSet set = ShippedSet();
  auto potential = [&](double x, double y, double z) {
    const double r = std::sqrt(x * x + y * y + z * z), s = z / r;
    // The sum starts at 1 for the central term, and p0 and p1 hold the Legendre polynomials P0 = 1
    // and P1 = s, which the recurrence needs before n = 2.
    double sum = 1, p0 = 1, p1 = s;
    for (int n = 2; n <= set.highest; ++n) {
      // For n = 2 this gives (3 s^2 - 1) / 2. The shift after it must move p1 into p0 first, or
      // P(n-1) is lost.
      const double p2 = ((2 * n - 1) * s * p1 - (n - 1) * p0) / n;
      p0 = p1;
      p1 = p2;
      sum -= set.J[n] * std::pow(set.radius / r, n) * p2;
    }
    return set.mu / r * sum;
  };
  // The step of 1 m balances two errors. The potential is about 57, so its last bit divided by 2h
  // is already 3.6e-12, and a much smaller step would break the 1e-11 bound.
  const double x = 2000, y = -5000, z = 4500, h = 1e-3;
  const std::array<double, 3> got = ZonalAcceleration(set, set.highest, {x, y, z});
  EXPECT_NEAR(got[0], (potential(x + h, y, z) - potential(x - h, y, z)) / (2 * h), 1e-11);
  EXPECT_NEAR(got[1], (potential(x, y + h, z) - potential(x, y - h, z)) / (2 * h), 1e-11);
  EXPECT_NEAR(got[2], (potential(x, y, z + h) - potential(x, y, z - h)) / (2 * h), 1e-11);
}

TEST(SecularField, ElementsOfTheStateOfElementsAreTheElements) {
  // Angles are in radians within one turn, since the comparison does not reduce them. No orbit is
  // exactly circular or equatorial, where node and perigee lose their meaning.
  const OrbitElements table[] = {
      {7000, 0.1, 0.7, 1.0, 2.0, 3.0}, {26600, 0.72, 1.1, 4.7, 0.3, 0.1}, {42164, 0.001, 0.05, 0.2, 5.0, 6.0}};
  for (const OrbitElements& start : table) {
    const OrbitElements back = ElementsOfState(StateOfElements(start, 398600.4418), 398600.4418);
    EXPECT_NEAR(back.a, start.a, 1e-9 * start.a);
    EXPECT_NEAR(back.e, start.e, 1e-12);
    EXPECT_NEAR(back.i, start.i, 1e-12);
    EXPECT_NEAR(back.node, start.node, 1e-10);
    // Perigee and mean anomaly get a wider bound: at e = 0.001 the direction of perigee is weakly
    // fixed, and rounding is magnified by about 1 / e.
    EXPECT_NEAR(back.omega, start.omega, 1e-8);
    EXPECT_NEAR(back.M, start.M, 1e-8);
  }
}

}  // namespace
