// The values of the radius-power checks apart from their text: the scale of
// one check and the value of one term c p^j cos(mA) of block k of the
// expansions (1 + p cos A)^k. Lengths in Earth radii r0, angles in radians.
#pragma once

#include "textio/real80.h"

inline constexpr char EccentricAnomaly = 'E';

// The signed eccentricity p, the scale q and base = q (p cos A + 1), so that
// base^k is the direct value that the block k times q^k gives:
// EccentricAnomaly ('E'):         p = -e, q = a/r0,               base = r/r0;
// other kinds (true anomaly):     p = e,  q = r0/((1 - e e) a),   base = r0/r;
// r = a (1 - e cos E) = a (1 - e^2) / (1 + e cos v) (the conic of the orbit).
struct RadiusPowerScale {
  Real80 p;
  Real80 q;
  Real80 base;
};

// For semi-axis a (km), eccentricity e and angle A; rounded in the order
// q = a/r0, or t = e e, 1 - t, t a, q = r0/t; then base = q ((p cos A) + 1).
RadiusPowerScale RadiusPowerScaleOf(char kind, Real80 a, Real80 e, Real80 A);

// One term's value: ((c q^k) p^j) cos(mA), rounded in that order, given the
// coefficient c, q^k, p^j and cos(mA).
inline Real80 RadiusPowerTermValue(Real80 coefficient, Real80 qk, Real80 powerOfP, Real80 cosine) {
  return ((coefficient * qk) * powerOfP) * cosine;
}
