// ComparisonPointOf: z/r, p and A of one sample of the series comparison.
#include "terms/comparison_point.h"

#include <cmath>

#include "runtime/constants.h"

ComparisonPoint ComparisonPointOf(std::uint16_t iDeg, std::uint16_t uDeg) {
  ComparisonPoint point;
  Real80 s = sinl(static_cast<Real80>(iDeg) * DegToRad);
  Real80 u = static_cast<Real80>(uDeg) * DegToRad;
  point.z = s * sinl(u);
  point.p = -s;
  point.A = u + HalfPi;
  return point;
}
