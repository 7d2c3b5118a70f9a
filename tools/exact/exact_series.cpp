// Closed forms of the series coefficients in GMP rationals.
#include "exact_series.h"

#include <cstdlib>

namespace {

// Computes the series coefficients as exact GMP rationals, with no rounding. Factorials, binomials
// and powers of two feed the Legendre and cosine-power formulas, whose products give the combined
// series; indices outside a series yield zero.
mpz_class Factorial(int n) {
  mpz_class f;
  mpz_fac_ui(f.get_mpz_t(), static_cast<unsigned long>(n));
  return f;
}

mpz_class Binomial(int n, int k) {
  mpz_class b;
  mpz_bin_uiui(b.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
  return b;
}

mpz_class PowerOfTwo(int n) {
  mpz_class p = 1;
  p <<= static_cast<mp_bitcnt_t>(n);
  return p;
}

}  // namespace

mpq_class LegendreCoefficient(int n, int i) {
  if (i < 0 || i > n || (n - i) % 2 != 0) return 0;
  int k = (n - i) / 2;
  mpq_class a(Factorial(2 * n - 2 * k), PowerOfTwo(n) * Factorial(k) * Factorial(n - k) * Factorial(i));
  // GMP arithmetic needs lowest terms, which the two-integer constructor does not ensure: n = 2, i
  // = 0 gives 2/4, reduced to 1/2 and negated because k = 1.
  a.canonicalize();
  return k % 2 == 0 ? a : mpq_class(-a);
}

mpq_class CosinePowerCoefficient(int j, int k) {
  if (k < 0 || k > j || (j - k) % 2 != 0) return 0;
  if (j == 0) return 1;
  mpq_class c(Binomial(j, (j - k) / 2), PowerOfTwo(k == 0 ? j : j - 1));
  c.canonicalize();
  return c;
}

mpq_class BinomialPowerCoefficient(int m, int j, int k) {
  if (j < 0 || j > m) return 0;
  return mpq_class(Binomial(m, j)) * CosinePowerCoefficient(j, k);
}

mpq_class LegendreOfPCosACoefficient(int n, int j, int k) {
  return LegendreCoefficient(n, j) * CosinePowerCoefficient(j, k);
}

mpq_class ZonalCoefficient(int n, int e, int i, int u, int v) {
  mpq_class c = LegendreOfPCosACoefficient(n, i, std::abs(u)) * BinomialPowerCoefficient(n - 1, e, std::abs(v));
  // For n = 2, e = 1, i = 2, u = 2, v = 1 the product 3/4 * 1 becomes 3/8.
  if (u != 0 && v != 0) c /= 2;
  return c;
}
