// The generating function W1 from the files against the potential itself:
// n dW1/dM gives back R - <R> at points of the orbit for every degree (R from
// Legendre polynomials, <R> by quadrature), its partials match differences of
// W1, the averaged potential's partials differences of <R>, and the short-period
// corrections stay finite and continuous at e = 0 and i = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "theory/theory_terms.h"
#include "theory_test_support.h"
#include "support/units.h"

namespace {

// R_n = -(mu J_n / r) (R/r)^n P_n(sin i sin(omega + v)) at the mean anomaly M.
double DisturbingFunction(const ZonalSet& set, int n, const OrbitElements& orbit, double M) {
  double E = M;
  for (int step = 0; step < 60; ++step) E -= (E - orbit.e * std::sin(E) - M) / (1 - orbit.e * std::cos(E));
  const double r = orbit.a * (1 - orbit.e * std::cos(E));
  const double v = 2 * std::atan2(std::sqrt(1 + orbit.e) * std::sin(E / 2), std::sqrt(1 - orbit.e) * std::cos(E / 2));
  const double z = std::sin(orbit.i) * std::sin(orbit.omega + v);
  return -(set.mu * set.J[n] / r) * std::pow(set.radius / r, n) * Legendre(n, z);
}

// The average over M by the trapezoidal rule, exponentially accurate for a periodic integrand.
double AverageOverM(const ZonalSet& set, int n, const OrbitElements& orbit) {
  constexpr int Points = 2048;
  double sum = 0;
  for (int k = 0; k < Points; ++k) sum += DisturbingFunction(set, n, orbit, 2 * Pi * k / Points);
  return sum / Points;
}

const OrbitElements Orbits[] = {
    {7000, 0.3, 40 * Degree, 50 * Degree, 0.4, 0},
    {8000, 0.05, 100 * Degree, 200 * Degree, 2.0, 0},
    {7200, 0.6, 140 * Degree, 300 * Degree, 5.0, 0},
};

TEST(GeneratingFunction, DerivativeByMeanAnomalyGivesBackThePeriodicPartOfEveryDegree) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalSet set = EqualSet(1e-3);
  const ZonalTheory theory = RealTheory(set);
  ASSERT_EQ(theory.periodic.size(), 12u);
  for (const OrbitElements& base : Orbits) {
    const double meanMotion = std::sqrt(set.mu / (base.a * base.a * base.a));
    for (int n = 2; n <= 13; ++n) {
      const double average = AverageOverM(set, n, base);
      const double scale = set.mu * set.J[n] / base.a * std::pow(set.radius / (base.a * (1 - base.e)), n + 1);
      for (double M : {0.3, 1.7, 3.0, 4.4, 5.9}) {
        SCOPED_TRACE(testing::Message() << "e " << base.e << " degree " << n << " M " << M);
        OrbitElements at = base;
        at.M = M;
        const double periodic = DisturbingFunction(set, n, base, M) - average;
        EXPECT_NEAR(meanMotion * GeneratingFunctionPartials(theory, at, n).WM, periodic, 1e-11 * scale);
      }
    }
  }
}

TEST(GeneratingFunction, AveragedPotentialOfEveryDegreeMatchesTheQuadrature) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalSet set = EqualSet(1e-3);
  for (const OrbitElements& orbit : Orbits) {
    double average = 0;
    for (int n = 2; n <= 13; ++n) average += AverageOverM(set, n, orbit);
    EXPECT_NEAR(AveragedPotentialPartials(RealTheory(set), orbit).R, average, 1e-12 * std::abs(average));
  }
}

// The five-point central difference of W1 (or of <R>) by one element, the
// others held: error of order step^4.
template <typename F>
double Difference(F value, OrbitElements at, double OrbitElements::*element, double step) {
  auto shifted = [&](double by) {
    OrbitElements moved = at;
    moved.*element += by;
    return value(moved);
  };
  return (8 * (shifted(step) - shifted(-step)) - (shifted(2 * step) - shifted(-2 * step))) / (12 * step);
}

TEST(GeneratingFunction, PartialsMatchDifferencesOfTheFunction) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalSet set = EqualSet(1e-3);
  const ZonalTheory theory = RealTheory(set);
  auto W = [&](const OrbitElements& at) { return GeneratingFunctionPartials(theory, at).W; };
  auto R = [&](const OrbitElements& at) { return AveragedPotentialPartials(theory, at).R; };
  for (OrbitElements at : Orbits) {
    at.M = 1.1;
    SCOPED_TRACE(at.e);
    const GeneratingPartials w = GeneratingFunctionPartials(theory, at);
    const double eta = std::sqrt(1 - at.e * at.e);
    const double Wa = Difference(W, at, &OrbitElements::a, 1e-1), We = Difference(W, at, &OrbitElements::e, 1e-4);
    const double Wi = Difference(W, at, &OrbitElements::i, 1e-4), WM = Difference(W, at, &OrbitElements::M, 1e-4);
    const double Ww = Difference(W, at, &OrbitElements::omega, 1e-4);
    const double size = std::abs(w.W) + std::abs(WM);
    EXPECT_NEAR(w.Wa, Wa, 1e-7 * size / at.a);
    EXPECT_NEAR(w.We, We, 1e-7 * size);
    EXPECT_NEAR(w.Wi, Wi, 1e-7 * size);
    EXPECT_NEAR(w.WM, WM, 1e-7 * size);
    EXPECT_NEAR(w.Qe, (eta * eta * WM - eta * Ww) / at.e, 1e-7 * size / at.e);
    EXPECT_NEAR(w.Qi, std::cos(at.i) * Ww / std::sin(at.i), 1e-7 * size);
    const AveragedPartials r = AveragedPotentialPartials(theory, at);
    const double rSize = std::abs(r.R);
    const double Rw = Difference(R, at, &OrbitElements::omega, 1e-4);
    EXPECT_NEAR(r.Ra, Difference(R, at, &OrbitElements::a, 1e-1), 1e-7 * rSize / at.a);
    EXPECT_NEAR(r.Re, Difference(R, at, &OrbitElements::e, 1e-4), 1e-7 * rSize);
    EXPECT_NEAR(r.Ri, Difference(R, at, &OrbitElements::i, 1e-4), 1e-7 * rSize);
    EXPECT_NEAR(r.Rwe, Rw / at.e, 1e-7 * rSize / at.e);
    EXPECT_NEAR(r.Rwi, std::cos(at.i) * Rw / std::sin(at.i), 1e-7 * rSize);
  }
}

// The corrections at e = 0 and i = 0 exactly are finite and the limits of
// those at e = 1e-7 and i = 1e-7 (the angles of the eccentricity and of the
// node turning with them, so that the regular variables stay put).
TEST(ShortPeriodCorrections, FiniteAndContinuousAtZeroEccentricityAndInclination) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalTheory theory = RealTheory(EqualSet(1e-3));
  struct Case {
    OrbitElements exact, near;
  };
  const double small = 1e-7;
  const Case cases[] = {
      {{7000, 0, 50 * Degree, 0, 0.7, 1.3}, {7000, small, 50 * Degree, 0.4, 0.7, 1.3 - 0.4}},
      {{7000, 0.1, 0, 0.5, 0, 1.3}, {7000, 0.1, small, 0.5 - 0.9, 0.9, 1.3}},
      {{7000, 0, 0, 0, 0, 2.1}, {7000, small, small, 0.3 - 1.2, 1.2, 2.1 - 0.3}},
  };
  for (const Case& c : cases) {
    const RegularElements exact = ShortPeriodCorrections(theory, c.exact);
    const RegularElements near = ShortPeriodCorrections(theory, c.near);
    const double scale = 1e-3;  // the size of the corrections of k, h, q, p, lambda
    for (double value : {exact.a, exact.k, exact.h, exact.q, exact.p, exact.lambda}) EXPECT_TRUE(std::isfinite(value));
    EXPECT_NEAR(exact.a, near.a, 1e-5 * scale * 7000);
    EXPECT_NEAR(exact.k, near.k, 1e-5 * scale);
    EXPECT_NEAR(exact.h, near.h, 1e-5 * scale);
    EXPECT_NEAR(exact.q, near.q, 1e-5 * scale);
    EXPECT_NEAR(exact.p, near.p, 1e-5 * scale);
    EXPECT_NEAR(exact.lambda, near.lambda, 1e-5 * scale);
  }
}

}  // namespace
