// 80-bit constants from MPFR, true sines and cosines, the C library's
// possible results, and the reading of decimal tokens.
#include "protocol_arithmetic.h"

#include <mpfr.h>

#include <cmath>
#include <string>

namespace {

constexpr mpfr_prec_t TruePrecision = 128;

long double PiOver(long double divisor, bool inverse) {
  mpfr_t x;
  mpfr_init2(x, 256);
  mpfr_const_pi(x, MPFR_RNDN);
  if (inverse) {
    mpfr_d_div(x, static_cast<double>(divisor), x, MPFR_RNDN);
  } else {
    mpfr_div_d(x, x, static_cast<double>(divisor), MPFR_RNDN);
  }
  long double result = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clear(x);
  return result;
}

// The value of x (128 bits) as a quad: its nearest long double and the rest.
Quad ToQuad(mpfr_t x) {
  mpfr_t rest;
  mpfr_init2(rest, TruePrecision);
  long double high = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_set_ld(rest, high, MPFR_RNDN);
  mpfr_sub(rest, x, rest, MPFR_RNDN);
  long double low = mpfr_get_ld(rest, MPFR_RNDN);
  mpfr_clear(rest);
  return static_cast<Quad>(high) + static_cast<Quad>(low);
}

Quad TrueFunction(long double argument, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  mpfr_t x;
  mpfr_init2(x, TruePrecision);
  mpfr_set_ld(x, argument, MPFR_RNDN);  // exact: 64 bits fit
  function(x, x, MPFR_RNDN);
  Quad result = ToQuad(x);
  mpfr_clear(x);
  return result;
}

}  // namespace

long double DegToRad80() {
  static const long double value = PiOver(180.0L, false);
  return value;
}
long double RadToDeg80() {
  static const long double value = PiOver(180.0L, true);
  return value;
}
long double HalfPi80() {
  static const long double value = PiOver(2.0L, false);
  return value;
}

Quad TrueSin(long double x) { return TrueFunction(x, mpfr_sin); }
Quad TrueCos(long double x) { return TrueFunction(x, mpfr_cos); }

std::vector<long double> LibmCandidates(Quad truth) {
  auto nearest = static_cast<long double>(truth);
  long double low = nearest, high = nearest;
  for (int i = 0; i < LibmUlps; ++i) {
    low = std::nextafter(low, -HUGE_VALL);
    high = std::nextafter(high, HUGE_VALL);
  }
  // The unit in the last place at the truth: the wider gap beside its nearest value.
  long double ulp =
      std::fmax(std::nextafter(nearest, HUGE_VALL) - nearest, nearest - std::nextafter(nearest, -HUGE_VALL));
  std::vector<long double> candidates;
  for (long double c = low; c <= high; c = std::nextafter(c, HUGE_VALL)) {
    if (AbsQ(static_cast<Quad>(c) - truth) <= static_cast<Quad>(LibmUlps * ulp)) candidates.push_back(c);
  }
  return candidates;
}

long double IntPower80(int k, long double x) {
  long double result = 1.0L;
  for (int i = 0; i < k; ++i) result = result * x;
  return result;
}

namespace {

// Sign, the digits before and after the point; false for anything else.
bool SplitDecimal(std::string_view token, bool& negative, std::string_view& digits, int& fraction, std::string& all) {
  std::size_t i = 0;
  negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  all.clear();
  fraction = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    char c = token[i];
    if (c >= '0' && c <= '9') {
      all.push_back(c);
      if (point) ++fraction;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  digits = all;
  return !all.empty();
}

constexpr int ExactPowersOfTen = 27;

}  // namespace

bool ReadReal80(std::string_view token, long double& value) {
  bool negative;
  std::string_view digits;
  int fraction;
  std::string all;
  if (!SplitDecimal(token, negative, digits, fraction, all) || fraction > ExactPowersOfTen) return false;
  long double v = 0.0L;
  for (char c : digits) {
    v = v * 10.0L;
    v = v + static_cast<long double>(c - '0');
  }
  long double scale = 1.0L;
  for (int i = 0; i < fraction; ++i) scale *= 10.0L;  // 10^d is exact for d <= 27
  if (fraction > 0) v = v / scale;
  value = negative ? -v : v;
  return true;
}
