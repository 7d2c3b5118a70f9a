// VariantPointOf: the point of one variant check (the cosines of its terms
// are inline in the header).
#include "orbit/variant_point.h"

#include <cmath>

#include "runtime/constants.h"

VariantPoint VariantPointOf(Real80 p, Real80 e, Real80 s, Real80 u, Real80 v) {
  VariantPoint point;
  Real80 r = p / ((e * cosl(v)) + 1.0L);
  point.x = EarthRadius / r;
  point.z = s * sinl(u);
  point.w = EarthRadius / p;
  point.t = -s;
  point.e = e;
  point.u = u;
  point.v = v;
  return point;
}
