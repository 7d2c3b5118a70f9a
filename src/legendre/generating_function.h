// The generating function of the Legendre polynomials,
//   G(alpha, z) = 1 / sqrt(1 - 2 alpha z + alpha^2) = sum_n alpha^n P_n(z)
// for |alpha| < 1, |z| <= 1 (Abramowitz and Stegun 22.9.12), and the first
// terms of its series.
#pragma once

#include "textio/real80.h"

// G(alpha, z), rounded step by step as q = alpha*2, q*z, 1 - q,
// + alpha*alpha, sqrt, 1/q.
Real80 GeneratingFunction(Real80 alpha, Real80 z);

// The partial sum of the degrees 0 and 1, P_0 = 1 and P_1 = z: (alpha z) + 1.
Real80 SumOfDegreesZeroAndOne(Real80 alpha, Real80 z);
