// The values of the variant checks apart from their text: the point of one
// variant on its sample orbit, and the value of one term
// A w^|kp| e^ke t^ki cos(ku (u + pi/2) + kv v) of the zonal series, with
// w = r0/p and t = -sin i. Lengths in km, angles in radians.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/constants.h"

#include "textio/real80.h"

struct VariantPoint {
  Real80 x;  // r0 / r
  Real80 z;  // z/r = sin i sin u
  Real80 w;  // r0 / p
  Real80 t;  // -sin i
  Real80 e;
  Real80 u;
  Real80 v;
};

// For the orbit parameter p (km), eccentricity e, s = sin i, argument of
// latitude u and true anomaly v: r = p / ((e cos v) + 1) (the conic of the
// orbit), x = r0/r, z = s sin u, w = r0/p, t = -s.
VariantPoint VariantPointOf(Real80 p, Real80 e, Real80 s, Real80 u, Real80 v);

// cos(ku (u + pi/2) + kv v) at the point, the angle rounded in that order.
inline Real80 CosineOfMultiples(std::int8_t ku, std::int8_t kv, const VariantPoint& point) {
  Real80 angle = (static_cast<Real80>(ku) * (point.u + HalfPi)) + (static_cast<Real80>(kv) * point.v);
  return cosl(angle);
}

// The product of the powers w^|kp|, e^ke and t^ki: (w e) t.
inline Real80 ElementPowerProduct(Real80 powerOfW, Real80 powerOfE, Real80 powerOfT) {
  return (powerOfW * powerOfE) * powerOfT;
}

// One term's value: (A power) cosine, rounded in that order.
inline Real80 ZonalTermValue(Real80 coefficient, Real80 power, Real80 cosine) { return (coefficient * power) * cosine; }
