// The real run of the seminar, the theory of its series, the zonal sets and
// the Legendre polynomials of the theory's tests.
#include "theory_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/program_runs.h"

#ifndef SEMINAR_BINARY
#define SEMINAR_BINARY ""
#endif

const std::string& RealRun() {
  static const std::string none;
  const std::string seminar = SEMINAR_BINARY;
  return seminar.empty() ? none : SeminarRunFolder(seminar);
}

ZonalTheory RealTheory(const ZonalSet& set) {
  ZonalTheory theory;
  SeriesFault fault;
  if (RealRun().empty() || ReadZonalTheory(RealRun(), set, set.highest, theory, fault) != SeriesReadStatus::Read) {
    ADD_FAILURE() << "the real run's series do not read: " << SeriesFaultLine(fault);
  }
  return theory;
}

ZonalSet ShippedSet() {
  static const ZonalSet shipped = [] {
    ZonalSet set;
    std::string error;
    EXPECT_EQ(ReadZonalSet(SEMINAR_THEORY_ZONALS, set, error), ZonalReadStatus::Read) << error;
    return set;
  }();
  return shipped;
}

ZonalSet EqualSet(double J) {
  ZonalSet set = ShippedSet();
  set.highest = MostZonalDegree;
  for (int n = 2; n <= MostZonalDegree; ++n) set.J[n] = J;
  return set;
}

ZonalSet ScaledSet(ZonalSet set, double factor) {
  for (int n = 2; n <= set.highest; ++n) set.J[n] *= factor;
  return set;
}

// P_n(x) = 2^-n sum_k (-1)^k C(n, k) C(2n - 2k, n) x^(n - 2k) (Abramowitz and Stegun 22.3.8).
double Legendre(int n, double x) {
  auto binomial = [](int m, int k) { return std::tgamma(m + 1.0) / (std::tgamma(k + 1.0) * std::tgamma(m - k + 1.0)); };
  double sum = 0;
  for (int k = 0; 2 * k <= n; ++k) {
    sum += (k % 2 == 0 ? 1 : -1) * binomial(n, k) * binomial(2 * n - 2 * k, n) * std::pow(x, n - 2 * k);
  }
  return sum / std::pow(2.0, n);
}
