// Exact coefficients of the seminar's series for the tests: binomials in
// 128-bit integers, dyadic rationals, the reduction of cos^j A to multiples
// of A and the explicit coefficients of the Legendre polynomials.
#pragma once

#include <cmath>

namespace exact {

__extension__ typedef __int128 Wide;  // exact products of binomials up to about 1.7e38

// C(n, k); 0 outside 0 <= k <= n. Each partial product c * (n - k + i) / i
// is itself a binomial times an integer, so the division is exact.
inline Wide Binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  Wide c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// A dyadic rational numerator / 2^exponent.
struct Dyadic {
  Wide numerator;
  int exponent;
  long double Value() const { return std::ldexp(static_cast<long double>(numerator), -exponent); }
};

// cos^j A = sum over k of j's parity of q(j,k) cos kA:
// q = C(j, (j-k)/2) / 2^(j-1) for k > 0, C(j, j/2) / 2^j for k = 0.
inline Dyadic CosinePowerCoefficient(int j, int k) {
  if (j == 0) return Dyadic{1, 0};
  Wide c = Binomial(j, (j - k) / 2);
  return k == 0 ? Dyadic{c, j} : Dyadic{c, j - 1};
}

// P_n(z) = 2^-n sum over m of (-1)^m C(n,m) C(2n-2m, n) z^(n-2m): the
// coefficient of z^i, 0 where i has not the parity of n.
inline Dyadic LegendreCoefficient(int n, int i) {
  if (i < 0 || i > n || (n - i) % 2 != 0) return Dyadic{0, n};
  int m = (n - i) / 2;
  Wide c = Binomial(n, m) * Binomial(2 * n - 2 * m, n);
  return Dyadic{m % 2 == 0 ? c : -c, n};
}

// The number of terms of the zonal series (r0/r)^(n-1) P_n(z/r), n = 2 ... 13,
// once every product of a power of cos v and a power of cos(u + 90 deg) is
// reduced to multiples and the split pairs are counted separately.
inline constexpr int ZonalSeriesTermCounts[] = {7, 18, 48, 90, 174, 280, 460, 675, 1005, 1386, 1932, 2548};

// The block of degree 2 of the zonal series file: (r0/r) P_2(z/r) with
// z/r = -sin i cos(u + 90 deg), r0/r = (r0/p)(1 + e cos v), each term with its
// powers of r0/p, e, -sin i, its multiples of u + 90 deg and v, and its coefficient.
inline constexpr const char* ZonalDegreeTwoBlock =
    "    2  power of zonal harmonic\r\n"
    "    7  number of terms\r\n"
    "    1        -1    0    0         0    0           -0.5000000000000000\r\n"
    "    2        -1    1    0         0    1           -0.5000000000000000\r\n"
    "    3        -1    0    2         0    0            0.7500000000000000\r\n"
    "    4        -1    1    2         0    1            0.7500000000000000\r\n"
    "    5        -1    0    2         2    0            0.7500000000000000\r\n"
    "    6        -1    1    2         2   -1            0.3750000000000000\r\n"
    "    7        -1    1    2         2    1            0.3750000000000000\r\n";

}  // namespace exact
