// Walking a result file block by block against the expected blocks, and the
// comparisons of its coefficients with exact rationals.
#include "file_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tolerances/coefficient_tolerances.h"
#include "exact_text/exact_fields.h"
#include "tolerances/text_bounds.h"

namespace {

// Looks at the first token alone, so any text after the number is ignored. An empty line gives
// false, which is why callers set their own fallback beforehand.
bool LeadingInteger(const std::string& line, int& value) {
  std::vector<std::string_view> tokens = Tokens(line, 1);
  return !tokens.empty() && ReadIntegerToken(tokens.front(), value);
}

// The integers at the start of the line (six at most), then the
// coefficient, then the mark.
void ReadTermTokens(const std::string& line, FoundTerm& term) {
  // Eight tokens are enough for the longest line: six integers, a coefficient and a flag.
  std::vector<std::string_view> tokens = Tokens(line, 8);
  std::size_t t = 0;
  int value = 0;
  // The decimal point separates coefficient from integers. A line "3 1 0.75 p^3 * cos(1*A)" gives
  // the integers 3 and 1, the coefficient 0.75 and the mark 'p'.
  while (t < tokens.size() && tokens[t].find('.') == std::string_view::npos && ReadIntegerToken(tokens[t], value)) {
    term.integers.push_back(value);
    ++t;
  }
  term.read = t < tokens.size() && ReadDecimalToken(tokens[t], term.value);
  if (t + 1 < tokens.size()) term.mark = tokens[t + 1].front();
}

// The coefficient field of a line that is the expected prefix, a field of
// the file's format and the expected suffix; false when it is not.
bool CoefficientField(const std::string& line, const ExpectedTerm& term, const ExpectedFile& file,
                      std::string_view& field) {
  // The length test must come first: on a shorter line the start of the suffix comparison would
  // wrap below zero, and prefix and suffix could claim the same characters.
  std::size_t fixed = term.prefix.size() + term.suffix.size();
  if (line.size() < fixed || line.compare(0, term.prefix.size(), term.prefix) != 0 ||
      line.compare(line.size() - term.suffix.size(), term.suffix.size(), term.suffix) != 0) {
    return false;
  }
  // A view into line, so WalkTerm copies it before keeping it. The scaled number is dropped; the
  // term's value comes from ReadTermTokens.
  field = std::string_view(line).substr(term.prefix.size(), line.size() - fixed);
  mpz_class scaled;
  return ReadFixedField(field, file.width, file.decimals, scaled);
}

// F(w,d); F(45,20) carries 18 decimals, as F(45,18) would.
std::string FormatName(const ExpectedFile& file) {
  return "F(" + std::to_string(file.width) + "," + std::to_string(file.decimals) + ")";
}

std::string ExpectedTermText(const ExpectedTerm& term, const ExpectedFile& file) {
  return term.prefix + "<" + FormatName(file) + ">" + term.suffix;
}

// The reading position in a file's lines and what the walk found so far.
struct Walker {
  const ResultText& text;
  const ExpectedFile& expected;
  FileWalk walk;
  // Counted from 1, so that faults can quote it as it is. Current() may be called only while
  // Ended() is false.
  int line = 1;

  bool Ended() const { return line > static_cast<int>(text.lines.size()); }
  const std::string& Current() const { return text.lines[static_cast<std::size_t>(line - 1)]; }
  void Fault(std::string what) {
    if (walk.faults.size() < KeptWalkFaults) {
      walk.faults.push_back({line, std::move(what)});
    } else {
      ++walk.unkeptFaults;
    }
  }
};

std::string BlockName(const ExpectedBlock& block) { return "block " + std::to_string(block.degree); }

// The header line; false when the file has ended before it.
bool WalkHeader(Walker& w, const ExpectedBlock& block, FoundBlock& found) {
  if (w.Ended()) {
    w.Fault("the file ends where " + BlockName(block) + " is due");
    return false;
  }
  found.line = w.line;
  // The degree kept is the one the file states, not block.degree; the chained checks look terms up
  // by it.
  LeadingInteger(w.Current(), found.degree);
  // A wrong header is a fault but is still consumed as the header, so the walk stays in step with
  // the lines below it.
  if (w.Current() != block.header) {
    w.Fault("header " + QuotedLine(w.Current()) + " where " + BlockName(block) + " has " + QuotedLine(block.header));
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
  // Stays in force when the line starts with no integer or with a negative one. If a block of 5
  // terms announces 7, the last two lines become extra terms; if it announces 3, the fourth term
  // line is taken for the next header.
  count = static_cast<int>(block.terms.size());
  int announced = 0;
  if (LeadingInteger(w.Current(), announced) && announced >= 0) count = announced;
  if (w.Current() != block.count) {
    w.Fault("count " + QuotedLine(w.Current()) + " where " + BlockName(block) + " has " +
            std::to_string(block.terms.size()) + " terms");
  }
  ++w.line;
  return true;
}

// Term line t of the block against term t of the mathematics.
void WalkTerm(Walker& w, const ExpectedBlock& block, int t, FoundBlock& found) {
  std::string name = "term " + std::to_string(t) + " of " + BlockName(block);
  if (t <= static_cast<int>(block.terms.size())) {
    FoundTerm term;
    term.line = w.line;
    ReadTermTokens(w.Current(), term);
    // Points into the expected file's own blocks, which must therefore outlive the walk and stay
    // unchanged.
    term.expected = &block.terms[static_cast<std::size_t>(t - 1)];
    std::string_view field;
    bool laidOut = CoefficientField(w.Current(), *term.expected, w.expected, field);
    // A field can have the right layout and still hold digits the writer would not produce, so
    // this second test runs only once the layout has passed.
    const char* textFault = laidOut ? FixedTextFault(field, w.expected.width, w.expected.decimals) : nullptr;
    term.matches = laidOut && textFault == nullptr;
    if (laidOut) term.field = std::string(field);
    if (!laidOut) {
      w.Fault(name + " reads " + QuotedLine(w.Current()) + " where the mathematics has " +
              QuotedLine(ExpectedTermText(*term.expected, w.expected)));
    } else if (textFault != nullptr) {
      w.Fault(name + ": its coefficient " + QuotedLine(field) + " has " + textFault + ", a text that " +
              FormatName(w.expected) + " writes for no 80-bit value");
    }
    // Kept even when it does not match: CoefficientCheck numbers terms by their position here, and
    // CarriedOverCheck pairs two files' terms by it.
    found.terms.push_back(std::move(term));
  } else {
    w.Fault(name + " is one more than its " + std::to_string(block.terms.size()) +
            " terms: " + QuotedLine(w.Current()));
    // An extra line has no expected term to point to, so it is only counted; CarriedOverCheck adds
    // this count to compare numbers of lines.
    ++found.extraTerms;
  }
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
  // A block cut short is kept with the terms read so far, while one that lacks its header or count
  // line is not added.
  w.walk.blocks.push_back(std::move(found));
  return whole;
}

}  // namespace

FileWalk WalkResultFile(const ResultText& text, const ExpectedFile& expected) {
  Walker w{text, expected, {}, 1};
  for (const ExpectedBlock& block : expected.blocks) {
    // Stopping here gives one fault for a file that ends early, instead of one for each block
    // still due.
    if (!WalkBlock(w, block)) break;
  }
  if (!w.Ended()) w.Fault("text after the last block: " + QuotedLine(w.Current()));
  if (text.cutOff) {
    // The walk may have stopped past the end or before it, so the position is moved to the last
    // line. This has to follow the Ended() test above, which needs the old position.
    w.line = static_cast<int>(text.lines.size());
    w.Fault("the last line has no line end: the file is cut off");
  }
  return w.walk;
}

// Compares nothing itself: it passes when the walk recorded no fault, and takes over the walk's
// faults and its count of those not kept.
CheckResult StructureCheck(const ExpectedFile& expected, const FileWalk& walk) {
  CheckResult result{expected.name,       std::string(expected.name) + " blocks and terms",
                     walk.faults.empty(), "",
                     walk.faults,         walk.unkeptFaults};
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
  // 512 bits hold about 154 decimal digits, far more than the printed coefficients carry, so the
  // conversion does not disturb the digits shown.
  mpf_class f(value, 512);
  char text[256];
  gmp_snprintf(text, sizeof text, "%.*Ff", decimals, f.get_mpf_t());
  return text;
}

CheckResult CoefficientCheck(const ExpectedFile& expected, const FileWalk& walk, std::vector<ErrorRow>* rows) {
  CheckResult result{
      expected.name, std::string(expected.name) + " " + expected.content + " against exact values", true, "", {}};
  int checked = 0;
  // Below any possible ratio, so the first term checked sets the worst line even when its error is
  // zero.
  double worstRatio = -1.0;
  double worstUnits = 0.0;
  double largestUnits = 0.0;
  int worstLine = 0;
  std::vector<double> toleranceUnits;
  for (const FoundBlock& block : walk.blocks) {
    int position = 0;
    for (const FoundTerm& term : block.terms) {
      // Advances before the skip, so a reported term number is the place in the block, not among
      // the checked terms.
      ++position;
      if (!term.matches || !term.read) continue;
      const ExpectedTerm& want = *term.expected;
      // Subtracted as rationals and only then converted: near 1 doubles lie about 2e-16 apart, so
      // an error of 1e-18 would vanish if the two values were converted first.
      mpq_class error = abs(term.value - want.exact);
      long double err = static_cast<long double>(error.get_d());
      long double magnitude = std::fabs(static_cast<long double>(want.exact.get_d()));
      double ratio = static_cast<double>(err / want.tolerance.total);
      double units = static_cast<double>(err / LastInformativeUnit(magnitude, expected.decimals, want.tolerance.total));
      ++checked;
      toleranceUnits.push_back(static_cast<double>(want.tolerance.total / PrintedUnit(magnitude, expected.decimals)));
      if (rows != nullptr) rows->push_back({expected.name, block.degree, ratio});
      // Kept apart from worstUnits, which belongs to the term with the worst ratio; tolerances
      // differ, so the largest error may be at another term.
      if (units > largestUnits) largestUnits = units;
      if (ratio > worstRatio) {
        worstRatio = ratio;
        worstUnits = units;
        worstLine = term.line;
      }
      // An error equal to the tolerance passes. The exact value is shown with four more decimals,
      // so that a difference beyond the last printed digit is visible.
      if (ratio > 1.0) {
        AddFault(result, term.line,
                 "block " + std::to_string(block.degree) + ", term " + std::to_string(position) + ": exact " +
                     DecimalText(want.exact, expected.decimals + 4) + ", printed " +
                     DecimalText(term.value, expected.decimals) + ", error " + ThreeDigits(err) +
                     " beyond its tolerance " + ThreeDigits(want.tolerance.total) + " (" + ThreeDigits(ratio) +
                     " of it)");
      }
    }
  }
  result.figure = std::to_string(checked) + " checked";
  if (checked > 0) {
    result.figure += "; worst " + FractionOfTolerance(worstRatio) + " of its tolerance (" + ThreeDigits(worstUnits) +
                     " units of its last informative digit) at line " + std::to_string(worstLine) + "; largest error " +
                     ThreeDigits(largestUnits) + " units of the last informative digit; " +
                     ToleranceFigure(std::move(toleranceUnits));
  }
  return result;
}

// The result fails even when the list is full and the fault is only counted.
void AddFault(CheckResult& result, int line, std::string text) {
  result.passed = false;
  if (result.faults.size() < KeptFaults) {
    result.faults.push_back({line, std::move(text)});
  } else {
    ++result.unkeptFaults;
  }
}

std::string ThreeDigits(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3Lg", x);
  return text;
}

std::string FractionOfTolerance(long double x) {
  // Three digits would turn 0.9997 into "1", as if the tolerance were reached; 0.9994 still prints
  // as 0.999.
  if (x < 1.0L && x >= 0.9995L) return "0.999+";
  return ThreeDigits(x);
}

// Takes its own vector because it sorts it. For 0.5, 0.6, 0.9 and 1.2 the median is (0.6 + 0.9) /
// 2 = 0.75 and the largest 1.2.
std::string ToleranceFigure(std::vector<double> units) {
  if (units.empty()) return "no tolerances";
  std::sort(units.begin(), units.end());
  std::size_t n = units.size();
  double median = n % 2 == 1 ? units[n / 2] : (units[n / 2 - 1] + units[n / 2]) / 2.0;
  return "tolerances median " + ThreeDigits(median) + ", largest " + ThreeDigits(units.back()) +
         " units of the last digit shown";
}
