// The short-period corrections of J2 from the files against the closed forms
// of Kozai (1959) and Brouwer (1959), and the mean -> osculating -> mean round
// trip, on a table of orbits: circular, e = 0.05 and 0.7, near-equatorial,
// near the critical inclination, polar and retrograde.
#include <gtest/gtest.h>

#include <cmath>

#include "theory/theory_terms.h"
#include "theory_test_support.h"
#include "support/units.h"

namespace {

ZonalSet J2Set() {
  ZonalSet set = ShippedSet();
  set.highest = 2;
  return set;
}

const OrbitElements Table[] = {
    {7000, 0, 51.64 * Degree, 0, 0.5, 0.3},      {7000, 0.05, 30 * Degree, 1.0, 2.0, 2.5},
    {26600, 0.7, 63.4 * Degree, 4.0, 1.0, 0.2},  {7000, 0.01, 0.001 * Degree, 2.0, 3.0, 4.0},
    {7500, 0.02, 63.43 * Degree, 1.5, 0.1, 5.5}, {7200, 0.001, 90 * Degree, 5.0, 4.0, 1.0},
    {7200, 0.1, 140 * Degree, 3.0, 5.5, 3.3},    {8000, 0.3, 100 * Degree, 0.7, 0.2, 6.0},
};

struct ClassicalCorrections {
  double a = 0, e = 0, i = 0, node = 0;
};

// Kozai's and Brouwer's first-order short-period terms of J2, with
// gamma = (J2/2)(R/a)^2, gamma' = gamma/eta^4, theta = cos i, f the true anomaly:
//   da = a gamma [(3 theta^2 - 1)((a/r)^3 - eta^-3) + 3 (1 - theta^2) (a/r)^3 cos(2 omega + 2f)]
//   de = eta^2/(2e) {gamma [(3 theta^2 - 1)((a/r)^3 - eta^-3) + 3 (1 - theta^2)((a/r)^3 - eta^-4) cos(2 omega + 2f)]
//        - gamma' (1 - theta^2) [3e cos(2 omega + f) + e cos(2 omega + 3f)]}
//   di = (gamma'/2) theta sin i [3 cos(2 omega + 2f) + 3e cos(2 omega + f) + e cos(2 omega + 3f)]
//   dnode = -(gamma'/2) theta [6 (f - M + e sin f) - 3 sin(2 omega + 2f) - 3e sin(2 omega + f) - e sin(2 omega + 3f)].
ClassicalCorrections ClosedForms(const ZonalSet& set, const OrbitElements& o) {
  const double e = o.e, eta2 = 1 - e * e, eta = std::sqrt(eta2);
  double E = o.M;
  for (int step = 0; step < 60; ++step) E -= (E - e * std::sin(E) - o.M) / (1 - e * std::cos(E));
  const double f = 2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
  const double ar3 = std::pow(1 / (1 - e * std::cos(E)), 3);
  const double gamma = set.J[2] / 2 * std::pow(set.radius / o.a, 2), gammaP = gamma / (eta2 * eta2);
  const double theta = std::cos(o.i), w = o.omega;
  const double centre = std::remainder(f - o.M, 2 * Pi);
  ClassicalCorrections c;
  c.a = o.a * gamma *
        ((3 * theta * theta - 1) * (ar3 - 1 / (eta2 * eta)) + 3 * (1 - theta * theta) * ar3 * std::cos(2 * w + 2 * f));
  if (e > 0) {
    c.e = eta2 / (2 * e) *
          (gamma * ((3 * theta * theta - 1) * (ar3 - 1 / (eta2 * eta)) +
                    3 * (1 - theta * theta) * (ar3 - 1 / (eta2 * eta2)) * std::cos(2 * w + 2 * f)) -
           gammaP * (1 - theta * theta) * (3 * e * std::cos(2 * w + f) + e * std::cos(2 * w + 3 * f)));
  }
  c.i = gammaP / 2 * theta * std::sin(o.i) *
        (3 * std::cos(2 * w + 2 * f) + 3 * e * std::cos(2 * w + f) + e * std::cos(2 * w + 3 * f));
  c.node = -gammaP / 2 * theta *
           (6 * (centre + e * std::sin(f)) - 3 * std::sin(2 * w + 2 * f) - 3 * e * std::sin(2 * w + f) -
            e * std::sin(2 * w + 3 * f));
  return c;
}

TEST(ShortPeriodCorrections, OfJ2MatchTheClosedFormsOnATableOfOrbits) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalSet set = J2Set();
  const ZonalTheory theory = RealTheory(set);
  for (const OrbitElements& o : Table) {
    SCOPED_TRACE(testing::Message() << "a " << o.a << " e " << o.e << " i " << o.i / Degree);
    const RegularElements d = ShortPeriodCorrections(theory, o);
    const ClassicalCorrections c = ClosedForms(set, o);
    const double scale = set.J[2] * std::pow(set.radius / (o.a * (1 - o.e)), 2);
    // The regular corrections turned back into those of e, i and the node.
    const double perigee = o.omega + o.node;
    const double de = std::cos(perigee) * d.k + std::sin(perigee) * d.h;
    const double di = 2 * (std::cos(o.node) * d.q + std::sin(o.node) * d.p) / std::cos(o.i / 2);
    const double halfSineNode = -std::sin(o.node) * d.q + std::cos(o.node) * d.p;
    EXPECT_NEAR(d.a, c.a, 1e-12 * scale * o.a);
    if (o.e > 0) {
      EXPECT_NEAR(de, c.e, 1e-12 * scale / o.e);
    }
    EXPECT_NEAR(di, c.i, 1e-12 * scale);
    EXPECT_NEAR(halfSineNode, std::sin(o.i / 2) * c.node, 1e-12 * scale);
  }
}

// Regular elements apart: a relative, the others absolute, lambda on the circle.
double Apart(const OrbitElements& x, const OrbitElements& y) {
  const RegularElements u = RegularOfElements(x), v = RegularOfElements(y);
  double distance = std::abs(u.a - v.a) / v.a;
  for (double d : {u.k - v.k, u.h - v.h, u.q - v.q, u.p - v.p, std::remainder(u.lambda - v.lambda, 2 * Pi)}) {
    distance = std::fmax(distance, std::abs(d));
  }
  return distance;
}

TEST(MeanAndOsculating, RoundTripGivesBackTheMeanElementsOnATableOfOrbits) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalTheory theory = RealTheory(ShippedSet());
  for (const OrbitElements& mean : Table) {
    SCOPED_TRACE(testing::Message() << "a " << mean.a << " e " << mean.e << " i " << mean.i / Degree);
    const OrbitElements osculating = MeanToOsculating(theory, mean);
    EXPECT_GT(Apart(osculating, mean), 1e-6);  // the map does move the elements
    OrbitElements back;
    int iterations = 0;
    ASSERT_EQ(MeanOfOsculating(theory, osculating, back, iterations), MeanOfOsculatingStatus::Converged);
    EXPECT_LT(Apart(back, mean), 1e-11);
    EXPECT_LE(iterations, 12);
  }
}

TEST(MeanAndOsculating, WithoutShortPeriodTermsTheElementsAreOne) {
  SKIP_WITHOUT_REAL_RUN();
  ZonalTheory theory = RealTheory(ShippedSet());
  theory.shortPeriod = false;
  const OrbitElements o = Table[1];
  EXPECT_EQ(Apart(MeanToOsculating(theory, o), o), 0);
  OrbitElements mean;
  int iterations = 0;
  EXPECT_EQ(MeanOfOsculating(theory, o, mean, iterations), MeanOfOsculatingStatus::Converged);
  EXPECT_EQ(Apart(mean, o), 0);
}

TEST(MeanAndOsculating, RefusesOrbitsThatAreNotEllipses) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalTheory theory = RealTheory(ShippedSet());
  struct Refused {
    OrbitElements orbit;
    bool ellipse;
  };
  const Refused refused[] = {
      {{7000, 1.2, 0.5, 0, 0, 0}, false},           // hyperbolic
      {{-7000, 0.1, 0.5, 0, 0, 0}, false},          // a negative
      {{7000, std::nan(""), 0.5, 0, 0, 0}, false},  // not a number
      {{800, 0.1, 0.5, 0, 0, 0}, true},             // deep inside the planet: the corrections exceed the elements
  };
  ZonalTheory withoutShortPeriod = theory;
  withoutShortPeriod.shortPeriod = false;
  for (const auto& [o, ellipse] : refused) {
    SCOPED_TRACE(o.a);
    OrbitElements mean;
    int iterations = 0;
    EXPECT_EQ(MeanOfOsculating(theory, o, mean, iterations), MeanOfOsculatingStatus::NotConverged);
    if (!ellipse) {  // refused without the short-period terms as well
      EXPECT_EQ(MeanOfOsculating(withoutShortPeriod, o, mean, iterations), MeanOfOsculatingStatus::NotConverged);
    }
  }
}

}  // namespace
