// The rates of the orbital elements under the averaged zonal potential, term
// by term from the run's series by Lagrange's planetary equations, and the
// closed forms of the J_2 rates they are checked against.
#pragma once

#include <vector>

#include "averaged_series.h"
#include "zonal_model.h"
#include "zonal_set.h"

// Osculating (or mean) Keplerian elements: a in km, angles in radians.
struct OrbitElements {
  double a = 0, e = 0, i = 0, omega = 0, node = 0, M = 0;
};

// Rates in rad/s (e in 1/s). A rate that the averaged potential makes
// infinite (the perigee's long-period rate at e = 0, i = 0 or i = 180 deg) is +-inf or NaN.
struct ElementRates {
  double node = 0, perigee = 0, meanAnomaly = 0, eccentricity = 0, inclination = 0;
};

struct DegreeRates {
  int n = 0;
  ElementRates secular;     // from the terms with ku = 0; e and i rates are zero
  ElementRates longPeriod;  // from the terms with ku != 0, at the orbit's omega
};

struct OrbitRates {
  std::vector<DegreeRates> degrees;
  ElementRates secular;     // the sum over the degrees, the mean motion included in meanAnomaly
  ElementRates longPeriod;  // the sum over the degrees
  double meanMotion = 0;    // sqrt(mu / a^3), rad/s
};

// sin i for i in [0, pi], of (pi - i) above pi/2 (exact by Sterbenz's lemma),
// so that the double nearest 180 degrees has sine 0 as 0 degrees has, and a
// rate undefined at i = 0 is undefined at i = 180 degrees too.
double SineOfInclination(double i);

// The averaged disturbing function of degree n, <R_n> = -(mu J_n / R) <(R/r)^(n+1) P_n(z/r)>_M
// in km^2/s^2, from its terms: the average over M is R^2/(a^2 sqrt(1 - e^2)) times
// the average over v of (R/r)^(n-1) P_n, and R replaces r0 through (R/r0)^(n-1).
double AveragedPotential(const AveragedDegree& degree, double Jn, const ZonalSet& set, const OrbitElements& orbit);

// The first-order rates of the degrees 2 ... model.highest of the model, each from the exact derivatives of its
// terms by a, e, i and omega, through
//   dOmega/dt = (1/(n a^2 eta sin i)) dR/di
//   domega/dt = (eta/(n a^2 e)) dR/de - (cos i/(n a^2 eta sin i)) dR/di
//   dM/dt     = n - (2/(n a)) dR/da - (eta^2/(n a^2 e)) dR/de
//   de/dt     = -(eta/(n a^2 e)) dR/domega
//   di/dt     = (cos i/(n a^2 eta sin i)) dR/domega
// with eta = sqrt(1 - e^2), n = sqrt(mu/a^3) (Brouwer and Clemence, ch. XI).
OrbitRates RatesOfOrbit(const ZonalModel& model, const OrbitElements& orbit);

// The J_2 secular rates in closed form, rad/s:
//   dOmega/dt = -(3/2) n J2 (R/p)^2 cos i
//   domega/dt = (3/4) n J2 (R/p)^2 (5 cos^2 i - 1)
//   dM/dt     = n + (3/4) n J2 (R/p)^2 sqrt(1 - e^2) (3 cos^2 i - 1),
// the last without its n (the part J_2 adds, as DegreeRates holds it).
ElementRates ClosedFormJ2Rates(double J2, const ZonalSet& set, const OrbitElements& orbit);

// n J2 (R/p)^2: the size of the first-order J_2 rates, rad/s.
double J2RateScale(double J2, const ZonalSet& set, const OrbitElements& orbit);
