// The Legendre recurrence in its two rounding orders, at a point and on the
// coefficient rows; every operation rounded to Real80 in the order written.
#include "legendre/legendre_recurrence.h"

// The rounded 1/n enters both factors, so the last digits can differ from LegendreStepByQuotients.
// For n = 3 at z = 1: 5/3 - 2/3 = 1, up to rounding.
Real80 LegendreStepByReciprocal(int n, Real80 z, Real80 previous, Real80 older) {
  Real80 h = 1.0L / static_cast<Real80>(n);
  Real80 a = static_cast<Real80>(2 * n - 1) * h;
  Real80 d = static_cast<Real80>(n - 1) * h;
  return ((a * z) * previous) - (d * older);
}

Real80 LegendreStepByQuotients(int n, Real80 z, Real80 previous, Real80 older) {
  Real80 degree = static_cast<Real80>(n);
  Real80 a = static_cast<Real80>(2 * n - 1) / degree;
  Real80 d = static_cast<Real80>(n - 1) / degree;
  return ((a * z) * previous) - (d * older);
}

// Degree 1 skips the loop and returns z. For n = 2, z = 0.5: 0.75 * 0.5 - 0.5 = -0.125.
Real80 LegendreValueByQuotients(int n, Real80 z) {
  if (n == 0) return 1.0L;
  Real80 older = 1.0L;
  Real80 previous = z;
  for (int k = 2; k <= n; ++k) {
    Real80 current = LegendreStepByQuotients(k, z, previous, older);
    older = previous;
    previous = current;
  }
  return previous;
}

// The current row must not overlap the other two. For n = 2, rows {1} and {0, 1} give {-0.5, 0,
// 1.5}.
void LegendreRowStepByReciprocal(int n, const Real80* older, const Real80* previous, Real80* current) {
  Real80 t = 1.0L / static_cast<Real80>(n);
  Real80 u = static_cast<Real80>(n - 1) * t;
  Real80 v = static_cast<Real80>(2 * n - 1) * t;
  for (int i = 0; i <= n - 2; ++i) current[i] = (-u) * older[i];
  // The older row ends at n - 2, yet the next loop adds to these two entries.
  current[n - 1] = 0.0L;
  current[n] = 0.0L;
  for (int i = 1; i <= n; ++i) current[i] = (v * previous[i - 1]) + current[i];
}
