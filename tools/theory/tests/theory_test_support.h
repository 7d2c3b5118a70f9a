// Helpers of the theory's tests: the series files of one real run of the
// seminar, the theory built from them for a set, the shipped EGM-96 set, a
// set of equal coefficients for every degree, and Legendre polynomials.
#pragma once

#include <string>

#include "common/test_files.h"
#include "theory/zonal_theory.h"
#include "support/units.h"

// The folder of one real run of the seminar, made once per test program;
// empty when the seminar is not part of this build (the tests then skip).
const std::string& RealRun();

// The theory of the real run for the degrees 2 ... set.highest of the set.
ZonalTheory RealTheory(const ZonalSet& set);

ZonalSet ShippedSet();
// mu and R of the shipped set, every J_n (n = 2 ... 13) equal to J.
ZonalSet EqualSet(double J);
// Every J_n of the set times factor.
ZonalSet ScaledSet(ZonalSet set, double factor);

// P_n(x) by the three-term recurrence.
double Legendre(int n, double x);

inline constexpr double Degree = RadiansPerDegree;

#define SKIP_WITHOUT_REAL_RUN() \
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build"
