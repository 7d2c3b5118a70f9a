// The three stages that read numbers back, redone on the printed numbers in
// rational arithmetic with the bound of the program's 80-bit steps
// (rounded_steps.h): a printed coefficient fails when it lies further from
// that exact result than the roundings of the steps and of its own text.
#include "chained_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tolerances/coefficient_tolerances.h"
#include "protocol_arithmetic.h"
#include "rounded_steps.h"
#include "tolerances/text_bounds.h"
#include "writer_text.h"

namespace {

// A term by its block's degree and its integers.
using TermKey = std::vector<int>;
using TermIndex = std::map<TermKey, const FoundTerm*>;

// The terms that stand where the mathematics has them and can be read.
TermIndex IndexTerms(const FileWalk& walk) {
  TermIndex index;
  for (const FoundBlock& block : walk.blocks) {
    for (const FoundTerm& term : block.terms) {
      if (!term.matches || !term.read) continue;
      TermKey key{block.degree};
      key.insert(key.end(), term.integers.begin(), term.integers.end());
      // The map points into the walk, which must outlive the index and keep its blocks unchanged.
      // If a key occurs twice, emplace keeps the first term and ignores the later one.
      index.emplace(std::move(key), &term);
    }
  }
  return index;
}

// The terms of a walk to check, with their block's degree: those that stand
// where the mathematics has them, can be read and carry `integers` integers.
struct PlacedTerm {
  int degree;
  // Borrowed from the walk, like the pointers of the index.
  const FoundTerm* term;
};

std::vector<PlacedTerm> TermsToCheck(const FileWalk& walk, std::size_t integers) {
  std::vector<PlacedTerm> terms;
  for (const FoundBlock& block : walk.blocks) {
    for (const FoundTerm& term : block.terms) {
      // The size test is what lets the callers read integers by fixed positions without checking
      // again.
      if (term.matches && term.read && term.integers.size() == integers) terms.push_back({block.degree, &term});
    }
  }
  return terms;
}

const FoundTerm* Find(const TermIndex& index, const TermKey& key) {
  auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

// The printed coefficients of one file against the program's arithmetic on
// its printed inputs.
struct Comparison {
  CheckResult result;
  int width = 0;
  int decimals = 0;
  int checked = 0;
  int exact = 0;      // computed without a rounding
  int unchecked = 0;  // an input line missing or unreadable: its own checks fail
  // The largest error seen, as a fraction of its own tolerance. If every error is exactly zero, it
  // stays 0 and so does worstLine.
  double worst = 0.0;
  int worstLine = 0;
  // One entry for each checked term: its tolerance in units of the last printed digit, gathered
  // for the closing figure.
  std::vector<double> toleranceUnits;
  // Optional and owned by the caller; null means that no rows are wanted.
  std::vector<PrintedStepRow>* rows = nullptr;
};

Comparison StartComparison(const char* file, std::string title, int width, int decimals,
                           std::vector<PrintedStepRow>* rows) {
  Comparison c;
  c.result = {file, std::move(title), true, "", {}};
  c.width = width;
  c.decimals = decimals;
  c.rows = rows;
  return c;
}

void Fail(Comparison& c, int line, std::string text) { AddFault(c.result, line, std::move(text)); }

// The 80-bit value the stage reads from a coefficient's field (the reading
// rules replayed); the field was laid out and read, so its token reads.
long double Read80(const FoundTerm& term) {
  std::string_view field = term.field;
  field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
  long double value = 0.0L;
  ReadReal80(field, value);
  return value;
}

// The printed coefficient against the writer's text of the stage's 80-bit
// value `program` on the printed inputs, character for character; and
// against the exact value of its arithmetic within the roundings of its steps.
void Compare(Comparison& c, const FoundTerm& term, long double program, const RoundedValue& value,
             const std::string& where) {
  long double tolerance = PrintedTolerance(value, c.decimals);
  long double magnitude = std::fabs(static_cast<long double>(value.exact.get_d()));
  long double error = std::fabs(static_cast<long double>(mpq_class(term.value - value.exact).get_d()));
  double ratio = static_cast<double>(error / tolerance);
  ++c.checked;
  if (value.error == 0.0L) ++c.exact;
  if (c.rows != nullptr) c.rows->push_back({term.line, value.exact, tolerance, value.error == 0.0L});
  c.toleranceUnits.push_back(static_cast<double>(tolerance / PrintedUnit(magnitude, c.decimals)));
  if (ratio > c.worst) {
    c.worst = ratio;
    c.worstLine = term.line;
  }
  std::string text = FixedText(program, c.width, c.decimals);
  if (text != term.field) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.21Lg", program);
    Fail(c, term.line,
         where + ": printed \"" + term.field + "\" where the writer writes \"" + text + "\" for the 80-bit value " +
             digits + " of the printed inputs");
  } else if (ratio > 1.0) {
    Fail(c, term.line,
         where + ": the printed inputs give " + DecimalText(value.exact, c.decimals + 4) + ", printed " +
             DecimalText(term.value, c.decimals) + ", error " + ThreeDigits(error) + " beyond its tolerance " +
             ThreeDigits(tolerance) + " (" + ThreeDigits(ratio) + " of it)");
  }
}

CheckResult Finished(Comparison& c) {
  c.result.figure = std::to_string(c.checked) + " checked, each against the writer's text of its 80-bit value, " +
                    std::to_string(c.exact) + " of them computed exactly";
  if (c.unchecked > 0) c.result.figure += ", " + std::to_string(c.unchecked) + " without a readable input line";
  if (c.checked > 0) {
    c.result.figure += "; worst " + FractionOfTolerance(c.worst) + " of its tolerance at line " +
                       std::to_string(c.worstLine) + "; " + ToleranceFigure(std::move(c.toleranceUnits));
  }
  return std::move(c.result);
}

std::string LineOf(const char* file, const FoundTerm& term) {
  return std::string(file) + " line " + std::to_string(term.line);
}

}  // namespace

CheckResult LegendreOfPCosAFromPrinted(const FileWalk& table, const FileWalk& cosinePowers, const FileWalk& legendre,
                                       std::vector<PrintedStepRow>* rows) {
  Comparison c = StartComparison(
      "lect0201.rep", "lect0201.rep coefficients as the 80-bit products of the printed lect0201.res and lect0201.rez",
      45, TermDecimals, rows);
  TermIndex coefficients = IndexTerms(table);
  TermIndex powers = IndexTerms(cosinePowers);
  for (const PlacedTerm& placed : TermsToCheck(legendre, 2)) {
    int n = placed.degree, j = placed.term->integers[0], k = placed.term->integers[1];
    const FoundTerm* z = Find(coefficients, {n, j});
    const FoundTerm* power = j == 0 ? nullptr : Find(powers, {j, j, k});
    if (z == nullptr || (j != 0 && power == nullptr)) {
      ++c.unchecked;
      continue;
    }
    std::string where = "block " + std::to_string(n) + ", p^" + std::to_string(j) + " cos(" + std::to_string(k) +
                        "A) from " + LineOf("lect0201.res", *z);
    RoundedValue x = ReadBack(z->value, TableDecimals);
    if (j == 0) {
      Compare(c, *placed.term, Read80(*z), x, where);
    } else {
      Compare(c, *placed.term, Read80(*z) * Read80(*power), Product(x, ReadBack(power->value, TermDecimals)),
              where + " and " + LineOf("lect0201.rez", *power));
    }
  }
  return Finished(c);
}

CheckResult ZonalFromPrinted(const FileWalk& legendre, const FileWalk& binomialPowers, const FileWalk& zonal,
                             std::vector<PrintedStepRow>* rows) {
  Comparison c = StartComparison(
      "lect0301.rez", "lect0301.rez coefficients as the 80-bit products of the printed lect0201.rep and lect0301.res",
      30, SeriesDecimals, rows);
  TermIndex legendreTerms = IndexTerms(legendre);
  TermIndex radiusTerms = IndexTerms(binomialPowers);
  for (const PlacedTerm& placed : TermsToCheck(zonal, 6)) {
    const std::vector<int>& k = placed.term->integers;  // index, p, e, i, u, v
    int n = placed.degree, e = k[2], i = k[3], u = k[4], v = k[5];
    const FoundTerm* a = Find(legendreTerms, {n, i, u});
    const FoundTerm* b = Find(radiusTerms, {n - 1, e, std::abs(v)});
    if (a == nullptr || b == nullptr) {
      ++c.unchecked;
      continue;
    }
    // The split pair takes (a * 0.5) * b, the others a * b.
    RoundedValue x = ReadBack(a->value, TermDecimals);
    long double a80 = Read80(*a);
    if (u != 0 && v != 0) {
      x = Halved(x);
      a80 = a80 * 0.5L;
    }
    Compare(c, *placed.term, a80 * Read80(*b), Product(x, ReadBack(b->value, TermDecimals)),
            "block " + std::to_string(n) + ", term " + std::to_string(k[0]) + " from " + LineOf("lect0201.rep", *a) +
                " and " + LineOf("lect0301.res", *b));
  }
  return Finished(c);
}

CheckResult CarriedOverCheck(const FileWalk& zonal, const FileWalk& integrated, std::vector<PrintedStepRow>* rows) {
  Comparison c =
      StartComparison("lect0302.rez", "lect0302.rez terms carried over from lect0301.rez by the rule of their flag", 30,
                      SeriesDecimals, rows);
  // The integration reads the zonal series up to the first block of order 11 or more.
  std::size_t blocks = 0;
  while (blocks < zonal.blocks.size() && zonal.blocks[blocks++].degree < 11) {
  }
  if (integrated.blocks.size() != blocks) {
    Fail(c, integrated.blocks.empty() ? 1 : integrated.blocks.back().line,
         std::to_string(integrated.blocks.size()) + " blocks where lect0301.rez gives " + std::to_string(blocks));
  }
  for (std::size_t b = 0; b < blocks && b < integrated.blocks.size(); ++b) {
    const FoundBlock& from = zonal.blocks[b];
    const FoundBlock& to = integrated.blocks[b];
    if (from.degree != to.degree) {
      Fail(c, to.line, "order " + std::to_string(to.degree) + " where lect0301.rez has " + std::to_string(from.degree));
    }
    std::size_t fromLines = from.terms.size() + static_cast<std::size_t>(from.extraTerms);
    std::size_t toLines = to.terms.size() + static_cast<std::size_t>(to.extraTerms);
    if (fromLines != toLines) {
      Fail(c, to.line + 1,
           std::to_string(toLines) + " terms where lect0301.rez has " + std::to_string(fromLines) + " in block " +
               std::to_string(from.degree));
    }
    for (std::size_t t = 0; t < from.terms.size() && t < to.terms.size(); ++t) {
      const FoundTerm& a = from.terms[t];
      const FoundTerm& z = to.terms[t];
      std::string name = "term " + std::to_string(t + 1) + " of block " + std::to_string(from.degree);
      if (!a.read || a.integers.size() != 6 || !z.read || z.integers.size() != 6) {
        Fail(c, z.line, name + " cannot be read as six integers and a coefficient in both files");
        continue;
      }
      bool same = z.integers[0] == static_cast<int>(t + 1);
      for (std::size_t f = 1; f < 6; ++f) same = same && z.integers[f] == a.integers[f];
      if (!same) {
        Fail(c, z.line, "the integers of " + name + " differ from " + LineOf("lect0301.rez", a));
        continue;
      }
      int rate = a.integers[4] + a.integers[5];
      char flag = rate != 0 ? 'S' : 'Z';
      if (z.mark != flag) {
        Fail(c, z.line,
             std::string("flag ") + (z.mark ? z.mark : '?') + " where the rate " + std::to_string(rate) + " asks for " +
                 flag);
        continue;
      }
      RoundedValue read = ReadBack(a.value, SeriesDecimals);
      long double read80 = Read80(a);
      Compare(c, z, rate != 0 ? read80 / static_cast<long double>(rate) : read80,
              rate != 0 ? Quotient(read, rate) : read, name + " from " + LineOf("lect0301.rez", a));
    }
  }
  return Finished(c);
}
