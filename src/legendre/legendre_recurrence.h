// The three-term recurrence of the Legendre polynomials,
//   n P_n(z) = (2n - 1) z P_{n-1}(z) - (n - 1) P_{n-2}(z),  P_0 = 1, P_1 = z
// (Abramowitz and Stegun, Handbook of Mathematical Functions, 8.5.3 with
// mu = 0; 22.7.10), in the two rounding orders the seminar uses.
#pragma once

#include "textio/real80.h"

// One step at the point z: P_n from P_{n-1} (previous) and P_{n-2} (older),
// n >= 2. By the reciprocal: h = 1/n, a = (2n-1) h, d = (n-1) h, then
// ((a z) P_{n-1}) - (d P_{n-2}); each operation rounded to Real80 in that
// order. The endpoint and generating-function checks use this order.
Real80 LegendreStepByReciprocal(int n, Real80 z, Real80 previous, Real80 older);

// The same step by the quotients: a = (2n-1)/n and d = (n-1)/n, each one
// rounded division, then ((a z) P_{n-1}) - (d P_{n-2}). The series
// comparison and the variant checks use this order.
Real80 LegendreStepByQuotients(int n, Real80 z, Real80 previous, Real80 older);

// P_n(z) for 0 <= n <= 255 from P_0 = 1 and P_1 = z by LegendreStepByQuotients.
Real80 LegendreValueByQuotients(int n, Real80 z);

// One step on coefficient rows, entry i the coefficient of z^i: the row of
// P_n (current[0..n], all written) from those of P_{n-1} (previous[0..n-1])
// and P_{n-2} (older[0..n-2]), n >= 2. By the reciprocal: t = 1/n,
// u = (n-1) t, v = (2n-1) t; current[i] = (-u) older[i] for i <= n-2, zero
// above; then current[i] = (v previous[i-1]) + current[i] for i = 1..n.
void LegendreRowStepByReciprocal(int n, const Real80* older, const Real80* previous, Real80* current);
