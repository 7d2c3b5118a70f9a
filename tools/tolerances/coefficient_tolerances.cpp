// Derivations of the tolerances. u is the unit roundoff 2^-64; gamma_k the
// bound of k rounded operations (text_bounds.h). A coefficient read back from
// an earlier file is the exact value within that file's tolerance, then the
// error of reading its text: Delta = T + r (|x| + T), r the read bound.
#include "coefficient_tolerances.h"

#include <cmath>
#include <cstdlib>

#include "exact/exact_series.h"
#include "text_bounds.h"

namespace {

long double Magnitude(const mpq_class& q) { return std::fabs(static_cast<long double>(q.get_d())) * (1.0L + 1e-15L); }

Tolerance WithPrint(long double magnitude, long double computed, int decimals) {
  long double low = magnitude - computed;
  return {computed, computed + PrintBound(low, magnitude + computed, decimals)};
}

// The error of a number read back from its text: the exact value's tolerance
// and the rounding of reading the text of a value of that size.
long double ReadBack(long double magnitude, const Tolerance& t, int decimals) {
  return t.total + ReadRelativeBound(magnitude + t.total, decimals) * (magnitude + t.total);
}

// A product of two numbers known within da and db, rounded once (rounded = 1)
// or not at all (one factor exact by its construction).
long double ProductError(long double a, long double da, long double b, long double db, int rounded) {
  return da * b + a * db + da * db + Gamma(rounded) * (a + da) * (b + db);
}

}  // namespace

// P_n by the recurrence on rows: t = 1/n, u = (n-1)t, v = (2n-1)t (u and v
// within gamma_2), then c = v * P_{n-1}[i-1] + (-u) * P_{n-2}[i]. The two
// products have the sign of the result (the coefficients alternate in sign
// with i and n), so the sum does not cancel: each row adds at most four
// roundings (the factor's two, the product, the sum) to the relative error of
// the rows it comes from, P_0 and P_1 being exact. Row n is within
// gamma_{4(n-1)} relative.
Tolerance LegendreTableTolerance(int n, int i) {
  long double a = Magnitude(LegendreCoefficient(n, i));
  return WithPrint(a, Gamma(4 * (n - 1)) * a, TableDecimals);
}

// (p cos A)^j by repeated products: every product term is a coefficient times
// 0.5 times 1.0 (exact), and a term's coefficient at power j is N / 2^j with
// N <= 2^j (the coefficients add up to 1), so every partial sum is an integer
// below 2^50 over a power of two: the whole computation is exact.
Tolerance CosinePowerTolerance(int j, int k) {
  return WithPrint(Magnitude(CosinePowerCoefficient(j, k)), 0.0L, TermDecimals);
}

// (1 + p cos A)^m by repeated products: the halves are exact and every value
// at power m is N / 2^m with N < 4^m (the coefficients add up to 2^m), so up
// to m = 32 every partial sum is exact. Beyond, a slot of the new power
// receives at most five halves of the old power's slots (the slot itself
// twice, its neighbours in the multiple, the multiple 0 twice for the
// multiple 1), all positive: at most four rounded additions per power, so
// power m is within gamma_{4(m-32)} relative.
Tolerance BinomialPowerTolerance(int m, int j, int k) {
  long double c = Magnitude(BinomialPowerCoefficient(m, j, k));
  long double computed = m <= 32 ? 0.0L : Gamma(4 * (m - 32)) * c;
  return WithPrint(c, computed, TermDecimals);
}

// P_n(p cos A): the coefficient of z^j read from lect0201.res times the
// coefficient of (p cos A)^j read from lect0201.rez, one rounded product; the
// constant term is the number read, unchanged.
Tolerance LegendreOfPCosATolerance(int n, int j, int k) {
  long double a = Magnitude(LegendreCoefficient(n, j));
  long double da = ReadBack(a, LegendreTableTolerance(n, j), TableDecimals);
  if (j == 0) return WithPrint(a, da, TermDecimals);
  long double c = Magnitude(CosinePowerCoefficient(j, k));
  long double dc = ReadBack(c, CosinePowerTolerance(j, k), TermDecimals);
  return WithPrint(a * c, ProductError(a, da, c, dc, 1), TermDecimals);
}

// Zonal series: the coefficient read from lect0201.rep times the one read from
// lect0301.res, one rounded product; the half of a split pair is exact.
Tolerance ZonalTolerance(int n, int e, int i, int u, int v) {
  long double x = Magnitude(LegendreOfPCosACoefficient(n, i, std::abs(u)));
  long double dx = ReadBack(x, LegendreOfPCosATolerance(n, i, std::abs(u)), TermDecimals);
  long double y = Magnitude(BinomialPowerCoefficient(n - 1, e, std::abs(v)));
  long double dy = ReadBack(y, BinomialPowerTolerance(n - 1, e, std::abs(v)), TermDecimals);
  long double half = (u != 0 && v != 0) ? 0.5L : 1.0L;
  return WithPrint(half * x * y, half * ProductError(x, dx, y, dy, 1), SeriesDecimals);
}

// Integration: the coefficient read from lect0301.rez divided by the rate
// s = u + v (one rounding, none for |s| = 1), or kept when s = 0.
Tolerance IntegratedTolerance(int n, int e, int i, int u, int v) {
  long double z = Magnitude(ZonalCoefficient(n, e, i, u, v));
  long double dz = ReadBack(z, ZonalTolerance(n, e, i, u, v), SeriesDecimals);
  int s = std::abs(u + v);
  if (s == 0) return WithPrint(z, dz, SeriesDecimals);
  long double q = z / s;
  long double dq = dz / s + (s == 1 ? 0.0L : Gamma(1) * (z + dz) / s);
  return WithPrint(q, dq, SeriesDecimals);
}

long double LastInformativeUnit(long double magnitude, int decimals, long double tolerance) {
  long double unit = PrintedUnit(magnitude, decimals);
  while (unit <= tolerance) unit *= 10.0L;
  return unit;
}
