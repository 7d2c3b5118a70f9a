// MathML of the terms, in the order of series_latex.cpp: the element series
// read (r0/p)^(n-1) e^a sin^b i cos(k u~ + k' v), the integrated series
// sin(...) for a rate k + k' != 0 and v cos(...) for rate 0. Thin spaces
// stand between factors where the LaTeX has \, and after sin and cos.
#include "series_mathml.h"

#include "html/html_text.h"

namespace {

const std::string Thin = "<mspace width=\"0.17em\"/>";

// The name goes in unescaped, as do the arguments of Mn and Mo, so that a character reference such
// as Minus reaches the page intact. Text taken from a result file has to be escaped by the caller.
std::string Mi(const std::string& name) { return "<mi>" + name + "</mi>"; }
std::string Mn(const std::string& digits) { return "<mn>" + digits + "</mn>"; }
std::string Mn(int number) { return Mn(std::to_string(number)); }
std::string Mo(const std::string& op) { return "<mo>" + op + "</mo>"; }
std::string Row(const std::string& content) { return "<mrow>" + content + "</mrow>"; }

// The base has to be one element, since msup takes exactly a base and an exponent; Row and
// Parenthesised provide that for longer content. Exponent 0 gives empty text, which Joined drops
// together with its space.
std::string Power(const std::string& base, int exponent) {
  if (exponent == 0) return "";
  if (exponent == 1) return base;
  return "<msup>" + base + Mn(exponent) + "</msup>";
}

std::string Subscript(const std::string& base, const std::string& index) {
  return "<msub>" + Mi(base) + index + "</msub>";
}

// Fences and the solidus without the operator dictionary's spaces, at the
// size of the text.
const std::string Open = "<mo stretchy=\"false\" lspace=\"0\" rspace=\"0\">(</mo>";
const std::string Close = "<mo stretchy=\"false\" lspace=\"0\" rspace=\"0\">)</mo>";
const std::string Solidus = "<mo lspace=\"0\" rspace=\"0\">/</mo>";

std::string Parenthesised(const std::string& content) { return Row(Open + content + Close); }

const std::string UTilde = "<mover accent=\"true\"><mi>u</mi><mo>&#x2DC;</mo></mover>";
const std::string Minus = "&#x2212;";

// k x with its sign: "2x", "-x", "" for k = 0; the sign returned apart.
std::string Multiple(int k, const std::string& symbol, bool& negative) {
  // k = -3 gives negative = true and the text 3x. Keeping the sign apart lets Angle use it either
  // as a leading minus or as the operator between two parts.
  negative = k < 0;
  int size = k < 0 ? -k : k;
  if (size == 0) return "";
  if (size == 1) return symbol;
  return Mn(size) + symbol;
}

// k1 x1 + k2 x2 as series_latex.cpp's AngleText writes it.
std::string Angle(int k1, const std::string& x1, int k2, const std::string& x2) {
  bool firstNegative = false;
  bool secondNegative = false;
  std::string first = Multiple(k1, x1, firstNegative);
  std::string second = Multiple(k2, x2, secondNegative);
  // With k1 = 2 and k2 = -1 the parts are 2u~ and v, joined as 2u~ - v; with k1 = 0 and k2 = -1
  // the first part is empty and the sign leads, -v. Two zeros give empty text, which
  // ElementMonomial reads as no angle.
  if (firstNegative) first = Mo(Minus) + first;
  if (first.empty()) return secondNegative ? Mo(Minus) + second : second;
  if (second.empty()) return first;
  return first + Mo(secondNegative ? Minus : "+") + second;
}

std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + Thin + b;
}

std::string Function(const std::string& name, const std::string& argument) {
  return Mi(name) + Parenthesised(argument);
}

// These constants are computed at start-up in the order they are written, so they must stay below
// Open, Close and Solidus, from which they are built.
const std::string RadiusOverP = Parenthesised(Subscript("r", Mn(0)) + Solidus + Mi("p"));
const std::string POverRadius = Parenthesised(Mi("p") + Solidus + Subscript("r", Mn(0)));
const std::string RadiusOverR = Parenthesised(Subscript("r", Mn(0)) + Solidus + Mi("r"));

std::string ElementMonomial(SeriesKind kind, const int* x) {
  std::string factors;
  // x[1] is the exponent of p/r0, so its negative is that of r0/p: x[1] = -2 gives (r0/p)^2, x[1]
  // = 1 gives (p/r0), and 0 gives no factor. The exponent handed to Power is thus positive.
  int radius = -x[1];
  if (radius > 0) {
    factors = Power(RadiusOverP, radius);
  } else if (radius < 0) {
    factors = Power(POverRadius, -radius);
  }
  factors = Joined(factors, Power(Mi("e"), x[2]));
  if (x[3] != 0) factors = Joined(factors, Power(Mi("sin"), x[3]) + Thin + Mi("i"));
  std::string angle = Angle(x[4], UTilde, x[5], Mi("v"));
  bool integrated = kind == SeriesKind::IntegratedSeries;
  // k = 1 and k' = -1 sum to 0, which makes an integrated term v cos(u~ - v); k = 2 and k' = -1
  // sum to 1 and give a sine. A non-zero sum needs a non-zero multiple, so the sine never gets an
  // empty argument.
  bool rateZero = x[4] + x[5] == 0;
  if (integrated && !rateZero) return Joined(factors, Function("sin", angle));
  std::string cosine = angle.empty() ? "" : Function("cos", angle);
  // v first, so that sin i v cannot read as the sine of i v
  if (integrated) return Joined(Mi("v"), Joined(factors, cosine));
  return Joined(factors, cosine);
}

// Empty for a constant term, such as z^0 or p^0 without an angle; TermMathml then has to print
// even a coefficient of 1.
std::string Monomial(SeriesKind kind, const SeriesTerm& term) {
  const int* x = term.integers;
  if (kind == SeriesKind::LegendreTable) return Power(Mi("z"), x[0]);
  if (IsElementSeries(kind)) return ElementMonomial(kind, x);
  bool negative = false;
  std::string angle = Multiple(x[1], Mi("A"), negative);
  if (negative) angle = Mo(Minus) + angle;
  return Joined(Power(Mi("p"), x[0]), angle.empty() ? "" : Mi("cos") + Thin + angle);
}

std::string Rational(const mpq_class& magnitude) {
  if (magnitude.get_den() == 1) return Mn(magnitude.get_num().get_str());
  return "<mfrac>" + Mn(magnitude.get_num().get_str()) + Mn(magnitude.get_den().get_str()) + "</mfrac>";
}

std::string PCosA() { return Mi("p") + Thin + Mi("cos") + Thin + Mi("A"); }

// (r0/r)^(n-1) P_n(z/r) of block n, or with the letter n where general.
std::string ZonalHarmonic(int n, bool general) {
  // The general form ignores n, which is why TitleMathml can pass 0. In the numbered form n = 1
  // gives exponent 0 and the radius factor disappears.
  if (general) {
    return "<msup>" + RadiusOverR + Row(Mi("n") + Mo(Minus) + Mn(1)) + "</msup>" + Subscript("P", Mi("n")) +
           Parenthesised(Mi("z") + Solidus + Mi("r"));
  }
  return Power(RadiusOverR, n - 1) + "<msub><mi>P</mi>" + Mn(n) + "</msub>" +
         Parenthesised(Mi("z") + Solidus + Mi("r"));
}

}  // namespace

// TermMathml and BlockLeftSideMathml return bare content that the caller wraps with this;
// TitleMathml and ExampleMathml return theirs already wrapped.
std::string MathElement(const std::string& content) { return "<math>" + content + "</math>"; }

std::string BlockLeftSideMathml(SeriesKind kind, int n) {
  std::string d = Mn(n);
  switch (kind) {
    case SeriesKind::LegendreTable: return "<msub><mi>P</mi>" + d + "</msub>" + Parenthesised(Mi("z")) + Mo("=");
    case SeriesKind::CosinePowers: return "<msup>" + Parenthesised(PCosA()) + d + "</msup>" + Mo("=");
    case SeriesKind::LegendreOfPCosA: return "<msub><mi>P</mi>" + d + "</msub>" + Parenthesised(PCosA()) + Mo("=");
    case SeriesKind::BinomialPowers:
      return "<msup>" + Parenthesised(Mn(1) + Mo("+") + PCosA()) + d + "</msup>" + Mo("=");
    case SeriesKind::ZonalSeries: return ZonalHarmonic(n, false) + Mo("=");
    case SeriesKind::IntegratedSeries:
      return Mo("&#x222B;") + ZonalHarmonic(n, false) + Thin + Mi("d") + Mi("v") + Mo("=");
  }
  return "";
}

std::string TermMathml(SeriesKind kind, const ShownTerm& shown, bool first, bool boxRateZero) {
  const SeriesTerm& term = *shown.term;
  std::string monomial = Monomial(kind, term);
  // The sign comes from shown.shown and not from the text, because (-1)^i may have turned it: a
  // disagreeing -1.5 with sin i to the first power is held as 1.5 and written with a plus.
  bool negative = sgn(shown.shown) < 0;
  std::string coefficient;
  if (shown.agrees) {
    mpq_class magnitude = abs(shown.shown);
    if (magnitude != 1 || monomial.empty()) coefficient = Rational(magnitude);
  } else {
    // The printed text, its own sign replaced by the sign of the term.
    std::string digits = term.coefficientText;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
    coefficient = "<mn class=\"printed\">" + EscapedForHtml(digits) + "</mn>";
  }
  // Shading and underlining are decided separately: an agreeing coefficient can be shaded, and a
  // disagreeing one can carry both marks.
  if (!coefficient.empty() && IsInexact(shown)) coefficient = "<mrow class=\"inexact\">" + coefficient + "</mrow>";
  std::string body = coefficient.empty() ? monomial : (monomial.empty() ? coefficient : coefficient + Thin + monomial);
  // The box is closed before the sign is added, so the sign stands outside it.
  if (shown.rateZero && boxRateZero) body = "<mrow class=\"box\">" + body + "</mrow>";
  if (negative) return Mo(Minus) + body;
  return first ? body : Mo("+") + body;
}

std::string TitleMathml(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return MathElement(Subscript("P", Mi("n")) + Parenthesised(Mi("z")));
    case SeriesKind::CosinePowers: return MathElement("<msup>" + Parenthesised(PCosA()) + Mi("n") + "</msup>");
    case SeriesKind::LegendreOfPCosA: return MathElement(Subscript("P", Mi("n")) + Parenthesised(PCosA()));
    case SeriesKind::BinomialPowers:
      return MathElement("<msup>" + Parenthesised(Mn(1) + Mo("+") + PCosA()) + Mi("n") + "</msup>");
    case SeriesKind::ZonalSeries: return MathElement(ZonalHarmonic(0, true));
    case SeriesKind::IntegratedSeries:
      return MathElement(Mo("&#x222B;") + ZonalHarmonic(0, true) + Thin + Mi("d") + Mi("v"));
  }
  return "";
}

// Follows from r = p / (1 + e cos v) and z/r = sin i sin u, with P_2(x) = -1/2 + 3/2 x^2.
std::string ExampleMathml() {
  const std::string half = "<mfrac><mn>1</mn><mn>2</mn></mfrac>";
  const std::string threeHalves = "<mfrac><mn>3</mn><mn>2</mn></mfrac>";
  return MathElement(RadiusOverR + Thin + Subscript("P", Mn(2)) + Parenthesised(Mi("z") + Solidus + Mi("r")) + Mo("=") +
                     RadiusOverP + Parenthesised(Mn(1) + Mo("+") + Mi("e") + Thin + Mi("cos") + Thin + Mi("v")) +
                     // parentheses that grow around the fractions
                     Row(Mo("(") + Mo(Minus) + half + Mo("+") + threeHalves + Power(Mi("sin"), 2) + Thin + Mi("i") +
                         Thin + Power(Mi("sin"), 2) + Thin + Mi("u") + Mo(")")));
}
