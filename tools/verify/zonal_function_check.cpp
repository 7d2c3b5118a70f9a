// Series and direct value in MPFR at 256 bits. A term stands for
// A (p/r0)^p e^e (-sin i)^i cos(u u~ + v v) with u~ = u + 90 degrees; the
// direct value takes r = p / (1 + e cos v), z/r = sin i sin u and P_n by
// Murphy's form sum_k C(n,k) C(n+k,k) ((x-1)/2)^k, a closed form other than
// the one the coefficients are checked with.
#include "zonal_function_check.h"

#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "tolerances/coefficient_tolerances.h"
#include "tolerances/text_bounds.h"

namespace {

constexpr mpfr_prec_t Bits = 256;

// A high-precision real that frees itself.
struct Big {
  mpfr_t x;
  Big() {
    mpfr_init2(x, Bits);
    mpfr_set_ui(x, 0, MPFR_RNDN);
  }
  explicit Big(const char* decimal) {
    mpfr_init2(x, Bits);
    mpfr_set_str(x, decimal, 10, MPFR_RNDN);
  }
  Big(const Big& other) {
    mpfr_init2(x, Bits);
    mpfr_set(x, other.x, MPFR_RNDN);
  }
  Big& operator=(const Big& other) {
    mpfr_set(x, other.x, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(x); }
};

// A point of the elements: r0/p, e, sin i, and u, v in degrees.
struct ElementPoint {
  const char* ratio;
  const char* eccentricity;
  const char* sinInclination;
  int uDegrees;
  int vDegrees;
};

// Near-circular and eccentric orbits, low and polar inclinations, and angles
// on and between the axes.
constexpr ElementPoint Points[] = {
    {"0.95", "0.001", "0.78", 37, 45}, {"0.9", "0.01", "0.5", 90, 0},     {"0.8", "0.1", "1", 123, 200},
    {"0.99", "0.05", "0.2", 0, 180},   {"0.7", "0.3", "0.9", 250, 77},    {"0.5", "0.7", "0.6", 311, 301},
    {"0.93", "0.2", "0.95", 15, 330},  {"0.85", "0.15", "0.35", 200, 10}, {"1", "0", "0.7", 60, 120},
    {"0.6", "0.5", "1", 275, 260},     {"0.97", "0.02", "0.05", 170, 95}, {"0.75", "0.4", "0.8", 345, 355}};

void Radians(Big& angle, int degrees) {
  Big pi;
  mpfr_const_pi(pi.x, MPFR_RNDN);
  mpfr_mul_si(angle.x, pi.x, degrees, MPFR_RNDN);
  mpfr_div_ui(angle.x, angle.x, 180, MPFR_RNDN);
}

void Power(Big& result, const Big& base, int k) {
  if (k == 0) {
    mpfr_set_ui(result.x, 1, MPFR_RNDN);  // also 0^0, the term without e
  } else {
    mpfr_pow_si(result.x, base.x, k, MPFR_RNDN);
  }
}

void Legendre(Big& result, int n, const Big& x) {
  Big half, term, sum;
  mpfr_sub_ui(half.x, x.x, 1, MPFR_RNDN);
  mpfr_div_ui(half.x, half.x, 2, MPFR_RNDN);
  mpz_class weight;
  for (int k = 0; k <= n; ++k) {
    mpz_class a, b;
    mpz_bin_uiui(a.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    mpz_bin_uiui(b.get_mpz_t(), static_cast<unsigned long>(n + k), static_cast<unsigned long>(k));
    weight = a * b;
    Power(term, half, k);
    mpfr_mul_z(term.x, term.x, weight.get_mpz_t(), MPFR_RNDN);
    mpfr_add(sum.x, sum.x, term.x, MPFR_RNDN);
  }
  result = sum;
}

// The values at one point, with the powers and cosines of its terms computed
// once each.
struct PointValues {
  Big ratio, eccentricity, minusSin, u, v, direct;
  std::map<int, Big> ratioPowers, eccentricityPowers, sinPowers;
  std::map<std::pair<int, int>, Big> cosines;

  const Big& Power(std::map<int, Big>& powers, const Big& base, int k) {
    auto found = powers.find(k);
    if (found != powers.end()) return found->second;
    Big value;
    ::Power(value, base, k);
    return powers.emplace(k, value).first->second;
  }
  // cos(a u~ + b v).
  const Big& Cosine(int a, int b) {
    auto found = cosines.find({a, b});
    if (found != cosines.end()) return found->second;
    Big angle, part;
    mpfr_mul_si(angle.x, u.x, a, MPFR_RNDN);
    mpfr_mul_si(part.x, v.x, b, MPFR_RNDN);
    mpfr_add(angle.x, angle.x, part.x, MPFR_RNDN);
    mpfr_cos(part.x, angle.x, MPFR_RNDN);
    return cosines.emplace(std::make_pair(a, b), part).first->second;
  }
};

// (r0/r)^(n-1) P_n(z/r) at the point.
void DirectValue(PointValues& at, const ElementPoint& point, int n) {
  Big cosV, r0OverR, z, sinU, s;
  mpfr_cos(cosV.x, at.v.x, MPFR_RNDN);
  mpfr_mul(r0OverR.x, at.eccentricity.x, cosV.x, MPFR_RNDN);
  mpfr_add_ui(r0OverR.x, r0OverR.x, 1, MPFR_RNDN);
  mpfr_mul(r0OverR.x, r0OverR.x, at.ratio.x, MPFR_RNDN);
  Radians(sinU, point.uDegrees);
  mpfr_sin(sinU.x, sinU.x, MPFR_RNDN);
  mpfr_neg(s.x, at.minusSin.x, MPFR_RNDN);
  mpfr_mul(z.x, s.x, sinU.x, MPFR_RNDN);
  Big p, power;
  Legendre(p, n, z);
  Power(power, r0OverR, n - 1);
  mpfr_mul(at.direct.x, p.x, power.x, MPFR_RNDN);
}

std::string Number(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3Lg", x);
  return text;
}

}  // namespace

CheckResult ZonalFunctionCheck(const FileWalk& zonal) {
  CheckResult result{
      "lect0301.rez",
      "lect0301.rez series summed at " + std::to_string(std::size(Points)) + " points against (r0/r)^(n-1) P_n(z/r)",
      true,
      "",
      {}};
  double worst = 0.0;
  std::string worstAt;
  int sums = 0;
  int pointNumber = 0;
  for (const ElementPoint& point : Points) {
    ++pointNumber;
    PointValues at;
    at.ratio = Big(point.ratio);
    at.eccentricity = Big(point.eccentricity);
    mpfr_set_str(at.minusSin.x, point.sinInclination, 10, MPFR_RNDN);
    mpfr_neg(at.minusSin.x, at.minusSin.x, MPFR_RNDN);
    Radians(at.u, point.uDegrees + 90);  // u~ = u + 90 degrees
    Radians(at.v, point.vDegrees);
    for (const FoundBlock& block : zonal.blocks) {
      if (block.degree < 2) continue;
      DirectValue(at, point, block.degree);
      Big sum, term, factor;
      long double tolerance = 0.0L;
      long double absoluteSum = 0.0L;
      for (const FoundTerm& t : block.terms) {
        if (!t.read || t.integers.size() != 6) continue;
        const std::vector<int>& k = t.integers;
        // The term's weight (p/r0)^p e^e (-sin i)^i cos(u u~ + v v) carries its coefficient's tolerance.
        Big weight;
        mpfr_set(weight.x, at.Power(at.ratioPowers, at.ratio, -k[1]).x, MPFR_RNDN);  // (p/r0)^p = (r0/p)^-p
        mpfr_mul(weight.x, weight.x, at.Power(at.eccentricityPowers, at.eccentricity, k[2]).x, MPFR_RNDN);
        mpfr_mul(weight.x, weight.x, at.Power(at.sinPowers, at.minusSin, k[3]).x, MPFR_RNDN);
        mpfr_set(factor.x, at.Cosine(k[4], k[5]).x, MPFR_RNDN);
        long double size = std::fabs(mpfr_get_ld(weight.x, MPFR_RNDU));  // before the cosine
        mpfr_mul(weight.x, weight.x, factor.x, MPFR_RNDN);
        mpfr_set_q(term.x, t.value.get_mpq_t(), MPFR_RNDN);
        mpfr_mul(term.x, term.x, weight.x, MPFR_RNDN);
        mpfr_add(sum.x, sum.x, term.x, MPFR_RNDN);
        long double w = std::fabs(mpfr_get_ld(weight.x, MPFR_RNDU));
        long double c = std::fabs(static_cast<long double>(t.value.get_d()));
        long double coefficientTolerance = t.matches ? t.expected->tolerance.total : PrintBound(c, c, SeriesDecimals);
        // The cosine of a 256-bit angle is off by about 2^-256 (1 + |angle|) absolute,
        // also where the exact cosine is 0; 2^-230 of the term's size covers it.
        tolerance += coefficientTolerance * w + c * size * 0x1p-230L;
        absoluteSum += c * w;
      }
      // Rounding of the 256-bit sums and products, far below the coefficients' part.
      tolerance += absoluteSum * 0x1p-240L * static_cast<long double>(block.terms.size() + 10);
      Big difference;
      mpfr_sub(difference.x, sum.x, at.direct.x, MPFR_RNDN);
      long double d = std::fabs(mpfr_get_ld(difference.x, MPFR_RNDN));
      double ratio = static_cast<double>(d / tolerance);
      ++sums;
      std::string where = "point " + std::to_string(pointNumber) + ", degree " + std::to_string(block.degree);
      if (ratio > worst) {
        worst = ratio;
        worstAt = where;
      }
      if (!(ratio <= 1.0)) {
        result.passed = false;
        result.faults.push_back({block.line, where + ": series " + Number(mpfr_get_ld(sum.x, MPFR_RNDN)) + ", direct " +
                                                 Number(mpfr_get_ld(at.direct.x, MPFR_RNDN)) + ", difference " +
                                                 Number(d) + " beyond its tolerance " + Number(tolerance)});
      }
    }
  }
  result.figure = std::to_string(sums) + " sums; worst " + Number(worst) + " of its tolerance (" + worstAt + ")";
  return result;
}
