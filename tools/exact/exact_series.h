// The exact rational coefficients of the seminar's series, each from a closed
// form: the explicit formula of P_n, the binomial sums of cos^j A and of
// (1 + p cos A)^m, and the product rules that combine them.
#pragma once

#include <gmpxx.h>

// The coefficient of z^i in P_n(z): (-1)^k (2n-2k)! / (2^n k! (n-k)! (n-2k)!)
// with i = n - 2k; zero when n - i is odd.
mpq_class LegendreCoefficient(int n, int i);

// The coefficient of cos(kA) in cos^j A: C(j, (j-k)/2) / 2^(j-1) for k > 0,
// C(j, j/2) / 2^j for k = 0; zero when j - k is odd or k > j.
mpq_class CosinePowerCoefficient(int j, int k);

// The coefficient of p^j cos(kA) in (1 + p cos A)^m: C(m, j) times that of cos^j A.
mpq_class BinomialPowerCoefficient(int m, int j, int k);

// The coefficient of p^j cos(kA) in P_n(p cos A): the coefficient of z^j
// times that of cos^j A.
mpq_class LegendreOfPCosACoefficient(int n, int j, int k);

// The coefficient of the term (r0/p)^(n-1) e^e (-sin i)^i cos(u u~ + v v) of
// (r0/r)^(n-1) P_n(z/r): the product of the two factors' coefficients, halved
// when both angles are present (cos x cos y = cos(x-y)/2 + cos(x+y)/2).
mpq_class ZonalCoefficient(int n, int e, int i, int u, int v);
