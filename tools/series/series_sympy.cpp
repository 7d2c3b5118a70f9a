// The module builds an expression only when its function is called, so that
// importing it costs nothing; the symbols are those of the guide: z; p and A;
// r0, p, e, i, ut (u~ = u + 90 degrees) and v.
#include "series_sympy.h"

#include "series_latex.h"
#include "series_summary.h"

namespace {

// Builds the Python source as one string: comments, the import, the symbols, a function per block
// and the BLOCKS table. A term is its coefficient followed by its factors. A power with exponent 0
// becomes an empty text, which Append drops, so a term without factors is left as its bare
// Rational.
std::string PythonPower(const std::string& base, int exponent) {
  if (exponent == 0) return "";
  if (exponent == 1) return base;
  return base + "**" + std::to_string(exponent);
}

void Append(std::string& product, const std::string& factor) {
  if (factor.empty()) return;
  product += "*" + factor;
}

// The factors after the coefficient, each introduced by "*".
std::string PythonFactors(SeriesKind kind, const SeriesTerm& term) {
  const int* x = term.integers;
  std::string f;
  if (kind == SeriesKind::LegendreTable) {
    Append(f, PythonPower("z", x[0]));
    return f;
  }
  if (!IsElementSeries(kind)) {
    Append(f, PythonPower("p", x[0]));
    std::string angle = AngleText(x[1], "A", 0, "", "*");
    if (!angle.empty()) Append(f, "cos(" + angle + ")");
    return f;
  }
  // The file gives the exponent of p/r0, so its sign is turned: -2 becomes (r0/p)**2. The
  // parentheses are needed because ** binds tighter than the division.
  int radius = -x[1];
  if (radius != 0) Append(f, radius == 1 ? "(r0/p)" : "(r0/p)**" + std::to_string(radius));
  Append(f, PythonPower("e", x[2]));
  Append(f, PythonPower("sin(i)", x[3]));
  std::string angle = AngleText(x[4], "ut", x[5], "v", "*");
  bool rateZero = x[4] + x[5] == 0;
  // A rate other than zero means that at least one multiple is not zero, so the angle has text
  // here. With multiples 1 and -1 the code goes on to *cos(ut - v)*v, and with 0 and 0 to *v
  // alone.
  if (kind == SeriesKind::IntegratedSeries && !rateZero) {
    Append(f, "sin(" + angle + ")");
    return f;
  }
  if (!angle.empty()) Append(f, "cos(" + angle + ")");
  if (kind == SeriesKind::IntegratedSeries) Append(f, "v");
  return f;
}

std::string PythonCoefficient(const ShownTerm& term) {
  if (term.agrees) {
    return "Rational(" + term.shown.get_num().get_str() + ", " + term.shown.get_den().get_str() + ")";
  }
  // The printed decimal, exactly, with the sign the term has after folding (-sin i)^j.
  std::string digits = term.term->coefficientText;
  // The printed sign is dropped because the sign of the shown value replaces it: a printed -1.5
  // whose shown value is positive becomes Rational('1.5'). The quotes matter, since SymPy reads
  // the decimal text exactly, while a Python float would already be rounded.
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
  return std::string(sgn(term.shown) < 0 ? "-" : "") + "Rational('" + digits + "')";
}

std::string Symbols(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return "z = symbols('z')\n";
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers: return "p, A = symbols('p A')\n";
    case SeriesKind::ZonalSeries:
    case SeriesKind::IntegratedSeries:
      return "# ut is u~ = u + 90 degrees, u the argument of latitude; v the true anomaly.\n"
             "r0, p, e, i, ut, v = symbols('r0 p e i ut v')\n";
  }
  return "";
}

// A Python name for block n, whose number a file may give with a sign.
std::string BlockFunction(int n) {
  // A minus sign cannot stand in a Python name, so -2 gives block_minus_2. Widening before the
  // negation keeps the smallest int from overflowing.
  return n < 0 ? "block_minus_" + std::to_string(-static_cast<long long>(n)) : "block_" + std::to_string(n);
}

}  // namespace

std::string SeriesSympyModule(const ShownFile& file) {
  const SeriesKind kind = file.info.kind;
  std::string py = "# " + std::string(file.info.name) + " as SymPy expressions: " + file.info.title +
                   ", written by seminar-series.\n"
                   "# block_N() returns the series of block N with exact Rationals; BLOCKS maps N to it.\n";
  if (IsElementSeries(kind)) {
    py += "# The file's factor (-sin i)**j is written sin(i)**j, its sign taken into the coefficient.\n";
  }
  if (kind == SeriesKind::IntegratedSeries) {
    py += "# A term of rate u + v != 0 stands for its sine; one of rate 0 for v times its cosine.\n";
  }
  py += "# A Rational('...') of decimals is a printed coefficient that does not agree with its exact value.\n";
  py += "from sympy import Add, Integer, Rational, cos, sin, symbols\n\n" + Symbols(kind) + "\n";
  for (const ShownBlock& block : file.blocks) {
    std::string n = std::to_string(block.block->degree);
    // The leading Integer(0) does not change the sum and gives a block without terms a valid
    // expression, zero.
    py += "\ndef " + BlockFunction(block.block->degree) + "():\n    \"\"\"" + Capitalised(file.info.blockWord) + " " +
          n + ", line " + std::to_string(block.block->headerLine) + " of " + file.info.name + ": " +
          std::to_string(block.terms.size()) + " terms.\"\"\"\n    return Add(\n        Integer(0),\n";
    for (const ShownTerm& term : block.terms) {
      py += "        " + PythonCoefficient(term) + PythonFactors(kind, *term.term) + ",\n";
    }
    py += "    )\n\n";
  }
  py += "\nBLOCKS = {";
  bool first = true;
  for (const ShownBlock& block : file.blocks) {
    std::string n = std::to_string(block.block->degree);
    // The table holds the functions themselves, not their results, so no series is built on
    // import. The keys keep their sign, as in -2: block_minus_2.
    py += (first ? "" : ", ") + n + ": " + BlockFunction(block.block->degree);
    first = false;
  }
  py += "}\n";
  return py;
}
