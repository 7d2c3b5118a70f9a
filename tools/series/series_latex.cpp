// LaTeX of the terms. The element series read (r0/p)^(n-1) e^a sin^b i
// cos(k u~ + k' v), the sign of (-sin i)^b taken into the coefficient; the
// integrated series read sin(...) for a term of rate k + k' != 0 (its
// coefficient already divided by the rate) and v cos(...) for one of rate 0.
#include "series_latex.h"

#include <string>

namespace {

std::string Power(const std::string& base, int exponent) {
  if (exponent == 0) return "";
  if (exponent == 1) return base;
  return base + "^{" + std::to_string(exponent) + "}";
}

// k x with the sign folded in: "2\\tilde{u}", "-v", "" for k = 0.
std::string Multiple(int k, const std::string& symbol, const std::string& times) {
  if (k == 0) return "";
  if (k == 1) return symbol;
  if (k == -1) return "-" + symbol;
  return std::to_string(k) + times + symbol;
}

std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "\\, " + b;
}

std::string ElementMonomial(SeriesKind kind, const int* x) {
  // x: position, p (the exponent of p/r0), e, i, u, v
  std::string factors;
  int radius = -x[1];
  if (radius > 0) {
    factors = Power("(r_0/p)", radius);
  } else if (radius < 0) {
    factors = Power("(p/r_0)", -radius);
  }
  factors = Joined(factors, Power("e", x[2]));
  if (x[3] != 0) factors = Joined(factors, (x[3] == 1 ? "\\sin i" : "\\sin^{" + std::to_string(x[3]) + "} i"));
  std::string angle = AngleText(x[4], "\\tilde{u}", x[5], "v", "");
  bool integrated = kind == SeriesKind::IntegratedSeries;
  bool rateZero = x[4] + x[5] == 0;
  if (integrated && !rateZero) return Joined(factors, "\\sin(" + angle + ")");
  std::string cosine = angle.empty() ? "" : "\\cos(" + angle + ")";
  // v first, so that sin i v cannot read as the sine of i v
  if (integrated) return Joined("v", Joined(factors, cosine));
  return Joined(factors, cosine);
}

// (r0/r)^k of a block's left-hand side.
std::string RadiusPower(int k) {
  if (k == 0) return "";
  return Power("(r_0/r)", k);
}

}  // namespace

std::string AngleText(int k1, const std::string& x1, int k2, const std::string& x2, const std::string& times) {
  std::string first = Multiple(k1, x1, times);
  std::string second = Multiple(k2, x2, times);
  if (first.empty()) return second;
  if (second.empty()) return first;
  if (second[0] == '-') return first + " - " + second.substr(1);
  return first + " + " + second;
}

std::string RationalLatex(const mpq_class& magnitude) {
  if (magnitude.get_den() == 1) return magnitude.get_num().get_str();
  return "\\frac{" + magnitude.get_num().get_str() + "}{" + magnitude.get_den().get_str() + "}";
}

std::string BlockLeftSide(SeriesKind kind, int n) {
  std::string d = std::to_string(n);
  switch (kind) {
    case SeriesKind::LegendreTable: return "P_{" + d + "}(z) =";
    case SeriesKind::CosinePowers: return "(p\\cos A)^{" + d + "} =";
    case SeriesKind::LegendreOfPCosA: return "P_{" + d + "}(p\\cos A) =";
    case SeriesKind::BinomialPowers: return "(1 + p\\cos A)^{" + d + "} =";
    case SeriesKind::ZonalSeries: return RadiusPower(n - 1) + " P_{" + d + "}(z/r) =";
    case SeriesKind::IntegratedSeries: return "\\int " + RadiusPower(n - 1) + " P_{" + d + "}(z/r)\\, dv =";
  }
  return "";
}

std::string MonomialLatex(SeriesKind kind, const SeriesTerm& term) {
  const int* x = term.integers;
  if (kind == SeriesKind::LegendreTable) return Power("z", x[0]);
  if (IsElementSeries(kind)) return ElementMonomial(kind, x);
  std::string angle = Multiple(x[1], "A", "");
  return Joined(Power("p", x[0]), angle.empty() ? "" : "\\cos " + angle);
}

std::string TermLatex(SeriesKind kind, const ShownTerm& shown, bool first, bool boxRateZero) {
  const SeriesTerm& term = *shown.term;
  std::string monomial = MonomialLatex(kind, term);
  bool negative = sgn(shown.shown) < 0;
  std::string coefficient;
  if (shown.agrees) {
    mpq_class magnitude = abs(shown.shown);
    if (magnitude != 1 || monomial.empty()) coefficient = RationalLatex(magnitude);
  } else {
    // The printed text, its own sign replaced by the sign of the term.
    std::string digits = term.coefficientText;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
    coefficient = "\\underline{" + digits + "}";
  }
  std::string body =
      coefficient.empty() ? monomial : (monomial.empty() ? coefficient : coefficient + "\\, " + monomial);
  if (shown.rateZero && boxRateZero) body = "\\boxed{\\textstyle " + body + "}";
  if (negative) return "- " + body;
  return first ? body : "+ " + body;
}
