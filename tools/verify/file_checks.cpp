// Walking a result file block by block against the expected blocks, and the
// comparisons of its coefficients with exact rationals.
#include "file_checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "coefficient_tolerances.h"
#include "text_bounds.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Number(long double x, const char* format = "%.3Lg") {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

// A fraction of a tolerance: three digits, and a value just below 1 (a text
// whose rounding was a tie, the bound reached) shown as 0.999+, not as 1.
std::string Fraction(long double x) {
  if (x < 1.0L && x >= 0.9995L) return "0.999+";
  return Number(x);
}

bool LeadingInteger(const std::string& line, int& value) {
  std::vector<std::string_view> tokens = Tokens(line);
  return !tokens.empty() && ReadIntegerToken(tokens.front(), value);
}

// The integers at the start of the line, then the coefficient, then the mark.
void ReadTermTokens(const std::string& line, FoundTerm& term) {
  std::vector<std::string_view> tokens = Tokens(line);
  std::size_t t = 0;
  int value = 0;
  while (t < tokens.size() && tokens[t].find('.') == std::string_view::npos && ReadIntegerToken(tokens[t], value)) {
    term.integers.push_back(value);
    ++t;
  }
  term.read = t < tokens.size() && ReadDecimalToken(tokens[t], term.value);
  if (t + 1 < tokens.size()) term.mark = tokens[t + 1].front();
}

// The line is the expected prefix, a coefficient field of the file's format
// and the expected suffix.
bool MatchesTerm(const std::string& line, const ExpectedTerm& term, const ExpectedFile& file) {
  std::size_t fixed = term.prefix.size() + term.suffix.size();
  if (line.size() < fixed || line.compare(0, term.prefix.size(), term.prefix) != 0 ||
      line.compare(line.size() - term.suffix.size(), term.suffix.size(), term.suffix) != 0) {
    return false;
  }
  mpz_class scaled;
  return ReadFixedField(std::string_view(line).substr(term.prefix.size(), line.size() - fixed), file.width,
                        file.decimals, scaled);
}

std::string ExpectedTermText(const ExpectedTerm& term, const ExpectedFile& file) {
  return term.prefix + "<F(" + std::to_string(file.width) + "," + std::to_string(file.decimals) + ")>" + term.suffix;
}

// The reading position in a file's lines and what the walk found so far.
struct Walker {
  const ResultText& text;
  const ExpectedFile& expected;
  FileWalk walk;
  int line = 1;

  bool Ended() const { return line > static_cast<int>(text.lines.size()); }
  const std::string& Current() const { return text.lines[static_cast<std::size_t>(line - 1)]; }
  void Fault(std::string what) { walk.faults.push_back({line, std::move(what)}); }
};

std::string BlockName(const ExpectedBlock& block) { return "block " + std::to_string(block.degree); }

// The header line; false when the file has ended before it.
bool WalkHeader(Walker& w, const ExpectedBlock& block, FoundBlock& found) {
  if (w.Ended()) {
    w.Fault("the file ends where " + BlockName(block) + " is due");
    return false;
  }
  found.line = w.line;
  LeadingInteger(w.Current(), found.degree);
  if (w.Current() != block.header) {
    w.Fault("header " + Quoted(w.Current()) + " where " + BlockName(block) + " has " + Quoted(block.header));
  }
  ++w.line;
  return true;
}

// The count line; the count it announces is the number of term lines read
// next, as the seminar's readers do (the mathematics' count when it has none).
bool WalkCount(Walker& w, const ExpectedBlock& block, int& count) {
  if (w.Ended()) {
    w.Fault("the file ends before the count of " + BlockName(block));
    return false;
  }
  count = static_cast<int>(block.terms.size());
  int announced = 0;
  if (LeadingInteger(w.Current(), announced) && announced >= 0) count = announced;
  if (w.Current() != block.count) {
    w.Fault("count " + Quoted(w.Current()) + " where " + BlockName(block) + " has " +
            std::to_string(block.terms.size()) + " terms");
  }
  ++w.line;
  return true;
}

// Term line t of the block against term t of the mathematics.
void WalkTerm(Walker& w, const ExpectedBlock& block, int t, FoundBlock& found) {
  FoundTerm term;
  term.line = w.line;
  ReadTermTokens(w.Current(), term);
  std::string name = "term " + std::to_string(t) + " of " + BlockName(block);
  if (t <= static_cast<int>(block.terms.size())) {
    term.expected = &block.terms[static_cast<std::size_t>(t - 1)];
    term.matches = MatchesTerm(w.Current(), *term.expected, w.expected);
    if (!term.matches) {
      w.Fault(name + " reads " + Quoted(w.Current()) + " where the mathematics has " +
              Quoted(ExpectedTermText(*term.expected, w.expected)));
    }
  } else {
    w.Fault(name + " is one more than its " + std::to_string(block.terms.size()) + " terms: " +
            Quoted(w.Current()));
  }
  found.terms.push_back(std::move(term));
  ++w.walk.terms;
  ++w.line;
}

// The whole block; false when the file ended inside it.
bool WalkBlock(Walker& w, const ExpectedBlock& block) {
  FoundBlock found;
  int count = 0;
  if (!WalkHeader(w, block, found) || !WalkCount(w, block, count)) return false;
  bool whole = true;
  for (int t = 1; t <= count; ++t) {
    if (w.Ended()) {
      w.Fault("the file ends at term " + std::to_string(t) + " of " + BlockName(block));
      whole = false;
      break;
    }
    WalkTerm(w, block, t, found);
  }
  w.walk.blocks.push_back(std::move(found));
  return whole;
}

}  // namespace

FileWalk WalkResultFile(const ResultText& text, const ExpectedFile& expected) {
  Walker w{text, expected, {}, 1};
  for (const ExpectedBlock& block : expected.blocks) {
    if (!WalkBlock(w, block)) break;
  }
  if (!w.Ended()) w.Fault("text after the last block: " + Quoted(w.Current()));
  if (text.cutOff) {
    w.line = static_cast<int>(text.lines.size());
    w.Fault("the last line has no line end: the file is cut off");
  }
  return w.walk;
}

CheckResult StructureCheck(const ExpectedFile& expected, const FileWalk& walk) {
  CheckResult result{expected.name, std::string(expected.name) + " blocks and terms", walk.faults.empty(), "",
                     walk.faults};
  std::size_t terms = 0;
  for (const ExpectedBlock& block : expected.blocks) terms += block.terms.size();
  result.figure = std::to_string(walk.blocks.size()) + " blocks, " + std::to_string(walk.terms) +
                  " term lines; the mathematics has " + std::to_string(expected.blocks.size()) + " and " +
                  std::to_string(terms);
  if (result.passed) {
    result.figure = std::to_string(expected.blocks.size()) + " blocks, " + std::to_string(terms) +
                    " terms, each in its place with its integers and text";
  }
  return result;
}

std::string DecimalText(const mpq_class& value, int decimals) {
  mpf_class f(value, 512);
  char text[256];
  gmp_snprintf(text, sizeof text, "%.*Ff", decimals, f.get_mpf_t());
  return text;
}

CheckResult CoefficientCheck(const ExpectedFile& expected, const FileWalk& walk, std::vector<ErrorRow>* rows) {
  CheckResult result{expected.name, std::string(expected.name) + " " + expected.content + " against exact values",
                     true, "", {}};
  int checked = 0;
  double worstRatio = -1.0;
  double worstUnits = 0.0;
  double largestUnits = 0.0;
  int worstLine = 0;
  for (const FoundBlock& block : walk.blocks) {
    int position = 0;
    for (const FoundTerm& term : block.terms) {
      ++position;
      if (!term.matches || !term.read) continue;
      const ExpectedTerm& want = *term.expected;
      mpq_class error = abs(term.value - want.exact);
      long double err = static_cast<long double>(error.get_d());
      long double magnitude = std::fabs(static_cast<long double>(want.exact.get_d()));
      double ratio = static_cast<double>(err / want.tolerance.total);
      double units = static_cast<double>(
          err / LastInformativeUnit(magnitude, expected.decimals, want.tolerance.total));
      ++checked;
      if (rows != nullptr) rows->push_back({expected.name, block.degree, ratio});
      if (units > largestUnits) largestUnits = units;
      if (ratio > worstRatio) {
        worstRatio = ratio;
        worstUnits = units;
        worstLine = term.line;
      }
      if (ratio > 1.0) {
        result.passed = false;
        result.faults.push_back(
            {term.line, "block " + std::to_string(block.degree) + ", term " + std::to_string(position) + ": exact " +
                            DecimalText(want.exact, expected.decimals + 4) + ", printed " +
                            DecimalText(term.value, expected.decimals) + ", error " + Number(err) +
                            " beyond its tolerance " + Number(want.tolerance.total) + " (" +
                            Number(ratio, "%.3Lg") + " of it)"});
      }
    }
  }
  result.figure = std::to_string(checked) + " checked";
  if (checked > 0) {
    result.figure += "; worst " + Fraction(worstRatio) + " of its tolerance (" + Number(worstUnits, "%.3Lg") +
                     " units of its last informative digit) at line " + std::to_string(worstLine) +
                     "; largest error " + Number(largestUnits, "%.3Lg") + " units of the last informative digit";
  }
  return result;
}

CheckResult CarriedOverCheck(const FileWalk& zonal, const FileWalk& integrated) {
  CheckResult result{"lect0302.rez", "lect0302.rez terms carried over from lect0301.rez by the rule of their flag",
                     true, "", {}};
  auto fault = [&](int line, std::string text) {
    result.passed = false;
    result.faults.push_back({line, std::move(text)});
  };
  // The integration reads the zonal series up to the first block of order 11 or more.
  std::size_t blocks = 0;
  while (blocks < zonal.blocks.size() && zonal.blocks[blocks++].degree < 11) {
  }
  if (integrated.blocks.size() != blocks) {
    fault(integrated.blocks.empty() ? 1 : integrated.blocks.back().line,
          std::to_string(integrated.blocks.size()) + " blocks where lect0301.rez gives " + std::to_string(blocks));
  }
  int checked = 0;
  double worst = 0.0;
  int worstLine = 0;
  for (std::size_t b = 0; b < blocks && b < integrated.blocks.size(); ++b) {
    const FoundBlock& from = zonal.blocks[b];
    const FoundBlock& to = integrated.blocks[b];
    if (from.degree != to.degree) {
      fault(to.line, "order " + std::to_string(to.degree) + " where lect0301.rez has " + std::to_string(from.degree));
    }
    if (from.terms.size() != to.terms.size()) {
      fault(to.line + 1, std::to_string(to.terms.size()) + " terms where lect0301.rez has " +
                             std::to_string(from.terms.size()) + " in block " + std::to_string(from.degree));
    }
    for (std::size_t t = 0; t < from.terms.size() && t < to.terms.size(); ++t) {
      const FoundTerm& a = from.terms[t];
      const FoundTerm& z = to.terms[t];
      if (!a.read || a.integers.size() != 6 || !z.read || z.integers.size() != 6) {
        fault(z.line, "term " + std::to_string(t + 1) + " of block " + std::to_string(from.degree) +
                          " cannot be read as six integers and a coefficient in both files");
        continue;
      }
      bool same = z.integers[0] == static_cast<int>(t + 1);
      for (std::size_t f = 1; f < 6; ++f) same = same && z.integers[f] == a.integers[f];
      if (!same) {
        fault(z.line, "the integers of term " + std::to_string(t + 1) + " differ from line " + std::to_string(a.line) +
                          " of lect0301.rez");
        continue;
      }
      int rate = a.integers[4] + a.integers[5];
      char flag = rate != 0 ? 'S' : 'Z';
      if (z.mark != flag) {
        fault(z.line, std::string("flag ") + (z.mark ? z.mark : '?') + " where the rate " + std::to_string(rate) +
                          " asks for " + flag);
        continue;
      }
      mpq_class carried = rate != 0 ? mpq_class(a.value / rate) : a.value;
      long double magnitude = std::fabs(static_cast<long double>(a.value.get_d()));
      Tolerance tolerance = CarriedOverTolerance(magnitude, rate);
      long double err = static_cast<long double>(mpq_class(abs(z.value - carried)).get_d());
      double ratio = static_cast<double>(err / tolerance.total);
      ++checked;
      if (ratio > worst) {
        worst = ratio;
        worstLine = z.line;
      }
      if (ratio > 1.0) {
        fault(z.line, "coefficient " + DecimalText(z.value, SeriesDecimals) + " where line " + std::to_string(a.line) +
                          " of lect0301.rez gives " + DecimalText(carried, SeriesDecimals + 4) + " (" +
                          Number(ratio, "%.3Lg") + " of the tolerance " + Number(tolerance.total) + ")");
      }
    }
  }
  result.figure = std::to_string(checked) + " terms carried over; worst " + Fraction(worst) +
                  " of its tolerance at line " + std::to_string(worstLine);
  return result;
}
