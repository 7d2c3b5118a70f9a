// The rates from the run's averaged series against independent mathematics:
// the J2 closed forms for a table of orbits, and for every degree the average
// of the zonal potential taken by quadrature over the mean anomaly, its
// derivatives by central differences and Lagrange's equations written anew.
#include <gtest/gtest.h>

#include <cmath>

#include "field/element_rates.h"
#include "secular_test_support.h"
#include "support/units.h"

namespace {

constexpr double Mu = 398600.4418, Radius = 6378.137;

// The same J for all of degrees 2 to 13 gives each of them a rate to check. The quadrature test
// repeats the 1e-3 as a literal, so the two must change together.
ZonalSet UnitSet() {
  ZonalSet set;
  set.mu = Mu;
  set.radius = Radius;
  set.highest = 13;
  for (int n = 2; n <= 13; ++n) set.J[n] = 1e-3;
  return set;
}

// Angles come in degrees and are stored in radians. The last two elements stay zero, since neither
// the closed forms nor the quadrature depend on them.
OrbitElements Orbit(double a, double e, double iDeg, double omegaDeg) {
  return {a, e, RadiansOfDegrees(iDeg), RadiansOfDegrees(omegaDeg), 0, 0};
}

// P_n(x) by the three-term recurrence.
double Legendre(int n, double x) {
  double previous = 1, current = x;
  for (int k = 2; k <= n; ++k) {
    // For x = 0.5 and k = 2 this gives (3 * 0.5 * 0.5 - 1) / 2 = -0.125, which is P_2. For n = 1
    // the loop does not run and x itself is returned.
    const double next = ((2 * k - 1) * x * current - (k - 1) * previous) / k;
    previous = current;
    current = next;
  }
  return n == 0 ? 1 : current;
}

// <-(mu/r) J (R/r)^n P_n(sin i sin(omega + v))> over the mean anomaly, by the
// trapezoidal rule on 1024 points (exponentially accurate for a periodic integrand).
double QuadratureAverage(int n, double J, double a, double e, double i, double omega) {
  constexpr int Points = 1024;
  double sum = 0;
  for (int k = 0; k < Points; ++k) {
    // M = 2 pi is left out because it repeats k = 0; the points then weigh the same and the
    // average is the plain sum over Points.
    const double M = 2 * Pi * k / Points;
    double E = M;
    // Newton's method on Kepler's equation E - e sin E = M, with a fixed number of steps and no
    // convergence test. The divisor stays positive as long as e < 1.
    for (int step = 0; step < 50; ++step) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const double r = a * (1 - e * std::cos(E));
    // The half-angle form with atan2 keeps v in the same half-turn as E, where an arccosine would
    // lose the sign past apogee.
    const double v = 2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
    sum += -(Mu / r) * J * std::pow(Radius / r, n) * Legendre(n, std::sin(i) * std::sin(omega + v));
  }
  return sum / Points;
}

TEST(SecularRates, J2RatesOfTheFilesMatchTheirClosedFormsForATableOfOrbits) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const ZonalSet set = ShippedSet();
  const double J2 = set.J[2];
  const OrbitElements orbits[] = {Orbit(6778, 0.0005, 51.64, 0),  Orbit(7178.137, 0, 98.6, 0),
                                  Orbit(7000, 0.1, 0, 10),        Orbit(12000, 0.4, 63.4349, 200),
                                  Orbit(26600, 0.72, 116.6, 270), Orbit(42164, 0.0, 180, 0)};
  for (const OrbitElements& o : orbits) {
    const OrbitRates rates = RatesOfOrbit(RealModel(set, 2), o);
    ASSERT_EQ(rates.degrees.size(), 1u);
    const double n = std::sqrt(Mu / (o.a * o.a * o.a)), p = o.a * (1 - o.e * o.e), c = std::cos(o.i);
    // Dividing by k leaves pure numbers, so 1e-13 is an absolute bound that still works where a
    // factor vanishes, as 5c^2 - 1 nearly does at 63.4349 degrees. At i = 180, e = 0 the three
    // expected values are 1.5, 3 and 1.5. Mu and Radius must equal the shipped set's own values
    // for this bound to hold.
    const double k = n * J2 * (Radius / p) * (Radius / p);
    const DegreeRates& two = rates.degrees[0];
    EXPECT_NEAR(two.secular.node / k, -1.5 * c, 1e-13) << o.a;
    EXPECT_NEAR(two.secular.perigee / k, 0.75 * (5 * c * c - 1), 1e-13) << o.a;
    EXPECT_NEAR(two.secular.meanAnomaly / k, 0.75 * std::sqrt(1 - o.e * o.e) * (3 * c * c - 1), 1e-13) << o.a;
    EXPECT_EQ(two.secular.eccentricity, 0);
    EXPECT_EQ(two.secular.inclination, 0);
  }
}

// Angles are in degrees. The equations below divide by e and by sin i, so an orbit here needs e
// well above the step 1e-5 and an inclination away from 0 and 180.
struct QuadratureOrbit {
  double a, e, iDeg, omegaDeg;
};

class SecularRatesByQuadrature : public testing::TestWithParam<QuadratureOrbit> {};

TEST_P(SecularRatesByQuadrature, EachDegreeMatchesTheNumericalAverageOfItsPotential) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const QuadratureOrbit q = GetParam();
  const ZonalSet set = UnitSet();
  const OrbitElements orbit = Orbit(q.a, q.e, q.iDeg, q.omegaDeg);
  const OrbitRates rates = RatesOfOrbit(RealModel(set, 13), orbit);
  ASSERT_EQ(rates.degrees.size(), 12u);
  const double a = orbit.a, e = orbit.e, i = orbit.i, w = orbit.omega;
  const double n = std::sqrt(Mu / (a * a * a)), eta = std::sqrt(1 - e * e);
  for (const DegreeRates& degree : rates.degrees) {
    const int d = degree.n;
    auto R = [&](double aa, double ee, double ii, double ww) { return QuadratureAverage(d, 1e-3, aa, ee, ii, ww); };
    const double value = R(a, e, i, w);
    // The series start at degree 2, hence the index d - 2. The bound is relative to mu J / a
    // rather than to the average, which may itself be close to zero.
    EXPECT_NEAR(AveragedPotential(RealAveragedSeries()[d - 2], 1e-3, set, orbit), value,
                1e-11 * std::fabs(Mu / a * 1e-3))
        << "degree " << d;
    // R falls as a^-(n+1): a relative step of 1e-6 keeps the truncation of
    // the difference below 1e-9 up to degree 13.
    const double ha = 1e-6 * a, h = 1e-5;
    const double dRda = (R(a + ha, e, i, w) - R(a - ha, e, i, w)) / (2 * ha);
    const double dRde = (R(a, e + h, i, w) - R(a, e - h, i, w)) / (2 * h);
    const double dRdi = (R(a, e, i + h, w) - R(a, e, i - h, w)) / (2 * h);
    const double dRdw = (R(a, e, i, w + h) - R(a, e, i, w - h)) / (2 * h);
    const double na2 = n * a * a;
    const double node = dRdi / (na2 * eta * std::sin(i));
    const double perigee = eta / (na2 * e) * dRde - std::cos(i) / (na2 * eta * std::sin(i)) * dRdi;
    // This is the perturbation's share only, without the mean motion n.
    const double meanAnomaly = -2 / (n * a) * dRda - eta * eta / (na2 * e) * dRde;
    // R is averaged over M and symmetric about the axis, so the terms of Lagrange's equations in
    // dR/dM and dR/dnode drop out, here and in the inclination's rate.
    const double eRate = -eta / (na2 * e) * dRdw;
    const double iRate = std::cos(i) / (na2 * eta * std::sin(i)) * dRdw;
    // The rates' scale n J_n (R/p)^n; central differences of step 1e-5 leave about 1e-9 of it.
    const double scale = n * 1e-3 * std::pow(Radius / (a * eta * eta), d);
    const ElementRates& s = degree.secular;
    const ElementRates& l = degree.longPeriod;
    // The quadrature cannot tell the secular part from the long-period one, so their sum is
    // compared.
    EXPECT_NEAR(s.node + l.node, node, 1e-7 * scale) << "degree " << d;
    // The perigee and mean anomaly rates divide dR/de by e, which magnifies the error of the
    // difference: at e = 0.01 the bound is 100 times wider.
    EXPECT_NEAR(s.perigee + l.perigee, perigee, 1e-7 * scale / e) << "degree " << d;
    EXPECT_NEAR(s.meanAnomaly + l.meanAnomaly, meanAnomaly, 1e-7 * scale / e) << "degree " << d;
    // Only the long-period part enters, because these two rates come from dR/domega and the
    // secular part does not depend on omega.
    EXPECT_NEAR(l.eccentricity, eRate, 1e-7 * scale) << "degree " << d;
    EXPECT_NEAR(l.inclination, iRate, 1e-7 * scale) << "degree " << d;
  }
}

INSTANTIATE_TEST_SUITE_P(Orbits, SecularRatesByQuadrature,
                         testing::Values(QuadratureOrbit{7000, 0.05, 40, 30}, QuadratureOrbit{8000, 0.2, 70, 100},
                                         QuadratureOrbit{12000, 0.4, 110, 250}, QuadratureOrbit{6900, 0.01, 98, 60}));

TEST(SecularRates, TheLongPeriodPerigeeRateOfAnOddDegreeIsUndefinedOnACircularOrbit) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const OrbitRates rates = RatesOfOrbit(RealModel(UnitSet(), 3), Orbit(7000, 0, 50, 90));
  // Index 1 is degree 3. The division by e = 0 must show as a non-finite value here and must not
  // spread to the secular sums or to the eccentricity's rate.
  EXPECT_FALSE(std::isfinite(rates.degrees[1].longPeriod.perigee));
  EXPECT_TRUE(std::isfinite(rates.secular.perigee));
  EXPECT_TRUE(std::isfinite(rates.longPeriod.eccentricity));
}

}  // namespace
