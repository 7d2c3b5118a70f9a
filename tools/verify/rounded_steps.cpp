// Error bounds of the seminar's reading, products and quotients, step by step
// in the order the program makes them. A result within e of its exact value
// r on the printed inputs, then rounded once, is within e + h(|r| + e) of r,
// h the half spacing; the rounding adds nothing when the inputs were exact
// (e = 0) and r itself is an 80-bit number.
#include "rounded_steps.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tolerances/text_bounds.h"

namespace {

// |q| as a long double, rounded up by more than the double conversion can lose.
long double Magnitude(const mpq_class& q) { return std::fabs(static_cast<long double>(q.get_d())) * (1.0L + 0x1p-50L); }

bool IsInteger80(const mpz_class& n) {
  if (n == 0) return true;
  mpz_class odd = abs(n);
  mp_bitcnt_t zeros = mpz_scan1(odd.get_mpz_t(), 0);
  odd >>= zeros;
  return mpz_sizeinbase(odd.get_mpz_t(), 2) <= 64;
}

// One rounding of a result whose exact value is r, its inputs within e of
// theirs (e = 0: exact inputs).
long double Rounding(const mpq_class& r, long double e) {
  if (e == 0.0L && IsReal80(r)) return 0.0L;
  long double m = Magnitude(r) + e;
  return m > 0.0L ? HalfSpacing(m) : 0.0L;
}

// The same for an integer result.
long double IntegerRounding(const mpz_class& n, long double e) {
  if (e == 0.0L && IsInteger80(n)) return 0.0L;
  long double m = std::fabs(static_cast<long double>(n.get_d())) * (1.0L + 0x1p-50L) + e;
  return m > 0.0L ? HalfSpacing(m) : 0.0L;
}

}  // namespace

bool IsReal80(const mpq_class& q) {
  const mpz_class& den = q.get_den();
  return mpz_popcount(den.get_mpz_t()) == 1 && IsInteger80(q.get_num());
}

long double HalfSpacing(long double m) { return std::ldexp(1.0L, std::ilogb(m) - 64); }

// The reading rules: all digits, before and after the point, taken as one
// integer by v := v * 10 + digit, each operation rounded, then divided by
// 10^decimals (an exact power up to 10^27: one rounding), then negated after
// a "-". The product v * 10 is exact while v is exact and 10 v an 80-bit
// number, the sum likewise (and always when the digit is 0); so the first 19
// digits (below 10^19 < 2^64) and the zeros after an exact prefix cost
// nothing, and each further digit costs the two roundings of its step.
RoundedValue ReadBack(const mpq_class& printed, int decimals) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
  mpq_class scaled = abs(printed) * scale;
  mpz_class all = scaled.get_num();  // an integer: the text has `decimals` places
  std::string digits = all.get_str(10);
  // The first 19 digits are an integer below 2^64: exact.
  constexpr std::size_t ExactDigits = 19;
  std::size_t first = digits.size() < ExactDigits ? digits.size() : ExactDigits;
  mpz_class prefix(digits.substr(0, first), 10);
  long double e = 0.0L;  // |v - prefix|
  for (char c : std::string_view(digits).substr(first)) {
    int digit = c - '0';
    mpz_class times = prefix * 10;
    e *= 10.0L;
    e += IntegerRounding(times, e);
    prefix = times + digit;
    if (digit != 0) e += IntegerRounding(prefix, e);
  }
  RoundedValue read;
  read.exact = printed;
  long double divided = e / static_cast<long double>(scale.get_d());
  read.error = divided + Rounding(read.exact, e == 0.0L ? 0.0L : divided);
  return read;
}

// |xy - ab| <= |a| db + |b| da + da db for x within da of a, y within db of b.
RoundedValue Product(const RoundedValue& a, const RoundedValue& b) {
  RoundedValue p;
  p.exact = a.exact * b.exact;
  long double ma = Magnitude(a.exact), mb = Magnitude(b.exact);
  long double carried = ma * b.error + mb * a.error + a.error * b.error;
  p.error = carried + Rounding(p.exact, carried);
  return p;
}

RoundedValue Halved(const RoundedValue& a) { return {a.exact / 2, a.error / 2}; }

RoundedValue Quotient(const RoundedValue& a, int s) {
  RoundedValue q;
  q.exact = a.exact / s;
  long double carried = a.error / std::abs(s);
  q.error = carried + Rounding(q.exact, carried);
  return q;
}

long double PrintedTolerance(const RoundedValue& value, int decimals) {
  long double m = Magnitude(value.exact);
  return value.error + PrintBound(m - value.error, m + value.error, decimals);
}
