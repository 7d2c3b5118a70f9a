// The real run of the seminar, the theory of its series, the zonal sets and
// the Legendre polynomials of the theory's tests.
#include "theory_test_support.h"

#include "common/program_runs.h"

const std::string& RealRun() {
#ifdef SEMINAR_BINARY
  return SeminarRunFolder(SEMINAR_BINARY);
#else
  static const std::string none;
  return none;
#endif
}

ZonalTheory RealTheory(const ZonalSet& set) {
  ZonalTheory theory;
  SeriesFault fault;
  if (!RealRun().empty()) ReadZonalTheory(RealRun(), set, set.highest, theory, fault);
  return theory;
}

ZonalSet ShippedSet() {
  ZonalSet set;
  std::string error;
  ReadZonalSet(SEMINAR_THEORY_ZONALS, set, error);
  return set;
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

double Legendre(int n, double x) {
  double previous = 1, current = x;
  for (int k = 2; k <= n; ++k) {
    const double next = ((2 * k - 1) * x * current - (k - 1) * previous) / k;
    previous = current;
    current = next;
  }
  return n == 0 ? 1 : current;
}
