// GeneratingFunction and the first partial sum of its series, each operation
// rounded to Real80 in the order written.
#include "legendre/generating_function.h"

#include <cmath>

Real80 GeneratingFunction(Real80 alpha, Real80 z) {
  Real80 q = alpha * 2.0L;
  q = q * z;
  q = 1.0L - q;
  Real80 r = alpha * alpha;
  q = q + r;
  q = sqrtl(q);
  return 1.0L / q;
}

Real80 SumOfDegreesZeroAndOne(Real80 alpha, Real80 z) { return (alpha * z) + 1.0L; }
