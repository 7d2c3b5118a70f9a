// RadiusPowerScaleOf: p, q and the direct base of one radius-power check.
#include "orbit/radius_power_terms.h"

#include <cmath>

#include "runtime/constants.h"

RadiusPowerScale RadiusPowerScaleOf(char kind, Real80 a, Real80 e, Real80 A) {
  RadiusPowerScale s;
  if (kind == EccentricAnomaly) {
    s.p = -e;
    s.q = a / EarthRadius;
  } else {
    s.p = e;
    Real80 t = e * e;
    t = 1.0L - t;
    t = t * a;
    s.q = EarthRadius / t;
  }
  s.base = s.q * ((s.p * cosl(A)) + 1.0L);
  return s;
}
