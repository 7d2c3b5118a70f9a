// The protocol's numbers against their values. Two kinds of value:
//
// - A direct value is the seminar's own 80-bit computation reproduced step by
//   step in the order its stage defines (the 80-bit operations round
//   correctly, so the reproduction is exact). Where a step is the C library's
//   sine or cosine, whose result is known only within LibmUlps units in the
//   last place of the true value (MPFR), every 80-bit value so near is tried,
//   and the printed field must be the writer's text (writer_text.h) of one
//   of the outcomes, character for character.
// - A series value is summed exactly (113-bit quad reals) from the numbers the
//   stage reads from the printed result file (its reading of each text
//   reproduced exactly), at the stage's own 80-bit angles and factors, and the
//   true cosines. Its tolerance is a bound of the 80-bit error of the stage's
//   evaluation: per term each rounded product (u = 2^-64 relative) and the
//   cosine's LibmRelative, and per sum the rounding u of the partial sum. A
//   power of the sine of the inclination is formed exactly for each outcome
//   of the sine (GroupedSum). First order; the products of two errors (below
//   2^-100 relative) and the quad sum's own error (2^-112 per term) are
//   covered by the factor SecondOrder and the term QuadTruth.
//
// A difference printed by a stage is the rounded difference of the two: its
// value is series - direct for one of the direct outcomes within the series'
// bound and the difference's own rounding, and the printed field must be the
// writer's text, in the form its size takes, of some 80-bit value so near.
// These sums are the only places where a bound remains: each term needs the
// C library's cosine of its own angle, too many outcomes to try.
#include "protocol_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "tolerances/coefficient_tolerances.h"
#include "protocol_arithmetic.h"
#include "protocol/protocol_shape.h"
#include "tolerances/text_bounds.h"
#include "writer_text.h"

namespace {

constexpr long double U = UnitRoundoff;
constexpr long double SecondOrder = 1.0L + 1e-6L;
constexpr long double QuadTruth = 1e-30L;

// The thresholds of the stages' line filters, Real80 values as they compare them.
constexpr long double LowestValue = 1e-15L;
constexpr long double HighestValue = 1e16L;
constexpr long double LargestDifference = 1e4L;
constexpr long double SmallDifference = 1e-15L;

// The largest power or multiple a term of the checked files may carry.
constexpr int LastMultiple = 60;

// Decimals of the protocol's fields.
constexpr int Sixteen = 16, Fifteen = 15, Ten = 10, Nine = 9, Six = 6, Two = 2;

// ---- terms of the result files ----------------------------------------------

// A term line: its integers and the 80-bit value the stages read from its
// coefficient's text (the reading reproduced exactly, ReadReal80).
struct TermText {
  int ints[6] = {};
  long double read80 = 0;
  Quad value = 0;  // the same, as a quad real
};

struct TermBlock {
  int key = 0;
  int count = 0;
  std::vector<TermText> terms;
};

// The blocks with the integers and the coefficient of every term line; a term
// line that cannot be read ends its block's terms.
std::vector<TermBlock> TermBlocksOf(const ResultText& text, int integers) {
  std::vector<TermBlock> blocks;
  for (const TextBlock& b : TextBlocksOf(text)) {
    TermBlock block;
    block.key = b.key;
    block.count = b.count;
    for (int t = 0; t < b.count; ++t) {
      std::vector<std::string_view> tokens = Tokens(text.lines[b.headerIndex + 2 + static_cast<std::size_t>(t)]);
      TermText term;
      bool ok = tokens.size() > static_cast<std::size_t>(integers);
      for (int i = 0; ok && i < integers; ++i) ok = ReadIntegerToken(tokens[static_cast<std::size_t>(i)], term.ints[i]);
      ok = ok && ReadReal80(tokens[static_cast<std::size_t>(integers)], term.read80);
      if (!ok) break;
      term.value = static_cast<Quad>(term.read80);
      block.terms.push_back(term);
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

const TermBlock* BlockAt(const std::vector<TermBlock>& blocks, int index, int key) {
  if (index < 0 || index >= static_cast<int>(blocks.size())) return nullptr;
  const TermBlock& block = blocks[static_cast<std::size_t>(index)];
  return block.key == key ? &block : nullptr;
}

int Signed8(int x) { return static_cast<signed char>(static_cast<unsigned char>(x & 0xFF)); }

// ---- comparing printed texts with the writer's texts of their values --------

// The program's value is `value` within `bound`.
struct Expected {
  Quad value;
  long double bound;
};

struct Tally {
  CheckResult result;
  int values = 0;       // texts of values the stage computes directly
  int differences = 0;  // texts of differences held to a bound
  double worst = 0;     // of the differences: distance over bound and half a printed unit
  int worstLine = 0;
  // Each difference's bound in units of the last digit of its fixed form.
  std::vector<double> differenceUnits;
};

Tally NewTally(const std::string& title) {
  Tally t;
  t.result.file = "probmain.txt";
  t.result.title = title;
  return t;
}

void Fail(Tally& t, int line, const std::string& text) {
  t.result.passed = false;
  t.result.faults.push_back({line, text});
}

std::string Text(long double x, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, x);
  return buffer;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The notation of a printed field: its decimals, and as its width the
// field's own length (the walk has checked that it fills its field, or
// outgrew it with no blank, as the writer's text does).
Notation NotationOf(std::string_view field, int decimals) { return {static_cast<int>(field.size()), decimals}; }

// A value the stage computes directly (with each outcome the C library's sine
// and cosine may give): the printed field must be the writer's text of one of
// them, character for character.
void CompareValue(Tally& t, const ProtocolLine& line, int field, const char* what,
                  const std::vector<long double>& values, int decimals) {
  ++t.values;
  if (values.empty()) return;
  std::string_view printed = line.text[field];
  Notation notation = NotationOf(printed, decimals);
  // The outcome nearest the printed number first: it is almost always the one.
  std::size_t nearest = 0;
  for (std::size_t c = 1; c < values.size(); ++c) {
    if (std::fabs(values[c] - line.v[field]) < std::fabs(values[nearest] - line.v[field])) nearest = c;
  }
  if (WriterText(values[nearest], notation) == printed) return;
  for (std::size_t c = 0; c < values.size(); ++c) {
    if (c != nearest && WriterText(values[c], notation) == printed) return;
  }
  std::string others = values.size() > 1 ? " (nor of the " + std::to_string(values.size() - 1) +
                                               " other values that the C library's sine and cosine allow)"
                                         : "";
  Fail(t, line.line,
       std::string(what) + " " + Quoted(printed) + " is not the writer's text " +
           Quoted(WriterText(values.front(), notation)) + " of its value " + Text(values.front(), 21) + others);
}

void CompareValue(Tally& t, const ProtocolLine& line, int field, const char* what, long double value, int decimals) {
  CompareValue(t, line, field, what, std::vector<long double>{value}, decimals);
}

// The 80-bit values just outside a quad value.
long double Below(Quad q) {
  auto x = static_cast<long double>(q);
  return static_cast<Quad>(x) > q ? std::nextafter(x, -HUGE_VALL) : x;
}
long double Above(Quad q) {
  auto x = static_cast<long double>(q);
  return static_cast<Quad>(x) < q ? std::nextafter(x, HUGE_VALL) : x;
}

// How a stage chooses the form of a difference: section 6 always writes the
// fixed form; sections 7, 8 and 10 the short form when |d| < 10^-15.
enum class DifferenceForm { AlwaysFixed, BySize };

// The ranges of values [low, high] within the bound whose size takes the form printed.
std::vector<std::pair<long double, long double>> RangesOfForm(long double low, long double high, DifferenceForm form,
                                                              bool shortForm) {
  if (form == DifferenceForm::AlwaysFixed) return {{low, high}};
  if (shortForm) {
    long double below = std::nextafter(SmallDifference, 0.0L);
    return {{std::fmax(low, -below), std::fmin(high, below)}};
  }
  return {{low, std::fmin(high, -SmallDifference)}, {std::fmax(low, SmallDifference), high}};
}

// A difference the stage computes from a series that is known only within a
// bound: the printed field must be the writer's text, in the form its size
// takes, of some 80-bit value within the bound of one of its values.
void CompareDifference(Tally& t, const ProtocolLine& line, int field, const std::vector<Expected>& expected,
                       int decimals, DifferenceForm form) {
  ++t.differences;
  std::string_view printed = line.text[field];
  bool shortForm = form == DifferenceForm::BySize && line.shortForm;
  Notation notation = NotationOf(printed, shortForm ? ShortForm : decimals);
  long double value = line.v[field];
  bool found = false;
  double best = std::numeric_limits<double>::infinity();
  const Expected* nearest = nullptr;
  for (const Expected& e : expected) {
    // Only a range that holds the printed number or lies within a printed unit
    // of it can hold a value with its text: the others are passed over unformed.
    auto off = static_cast<long double>(AbsQ(static_cast<Quad>(value) - e.value));
    long double unit =
        shortForm ? PowerOfTen(DecimalExponent(std::fabs(value)) - 3) : PrintedUnit(std::fabs(value), decimals);
    if (!found && off <= e.bound + 2.0L * unit) {
      for (auto [low, high] : RangesOfForm(Below(e.value - e.bound), Above(e.value + e.bound), form, shortForm)) {
        found = found || IsTextOfValueIn(printed, low, high, notation);
      }
    }
    // The figure: the distance over the bound and half a unit of the printed text.
    double ratio = off == 0.0L ? 0.0 : static_cast<double>(off / (e.bound + 0.5L * unit));
    if (ratio < best) {
      best = ratio;
      nearest = &e;
    }
  }
  if (nearest == nullptr) return;
  long double unit = PrintedUnit(std::fabs(static_cast<long double>(nearest->value)), decimals);
  if (unit > 0.0L) t.differenceUnits.push_back(static_cast<double>(nearest->bound / unit));
  if (best > t.worst) {
    t.worst = best;
    t.worstLine = line.line;
  }
  if (found) return;
  auto v = static_cast<long double>(nearest->value);
  Fail(t, line.line,
       "the difference " + Quoted(printed) + " is the writer's text of no value" +
           (form == DifferenceForm::BySize ? std::string(shortForm ? " below" : " of at least") + " 1e-15 in size"
                                           : std::string()) +
           " within " + Text(nearest->bound, 3) + " of its value " + Text(v, 21) + " (whose text is " +
           Quoted(WriterText(
               v, NotationOf(printed, std::fabs(v) < SmallDifference && form == DifferenceForm::BySize ? ShortForm
                                                                                                       : decimals))) +
           ")");
}

// "0.999+" for a worst case just below its tolerance, as the other checks write it.
std::string RatioText(double ratio) {
  if (ratio > 0.999 && ratio <= 1.0) return "0.999+";
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", ratio);
  return text;
}

// " median M, largest L" of bounds in units of the last printed digit.
std::string UnitsText(std::vector<double>& units) {
  if (units.empty()) return "";
  std::sort(units.begin(), units.end());
  char text[120];
  std::snprintf(text, sizeof text, ", their bounds %.3g (median) to %.3g units of the last digit",
                units[units.size() / 2], units.back());
  return text;
}

CheckResult Finish(Tally& t) {
  if (t.values + t.differences == 0) {
    t.result.figure = "no values";
    return t.result;
  }
  t.result.figure = std::to_string(t.values) + " values, each the writer's text of its 80-bit value";
  if (t.differences > 0) {
    t.result.figure += "; " + std::to_string(t.differences) +
                       " differences, each the writer's text of a value within its bound" +
                       UnitsText(t.differenceUnits) + "; worst " + RatioText(t.worst) +
                       " of its bound and half a printed unit (line " + std::to_string(t.worstLine) + ")";
  }
  return t.result;
}

// A series sum: its exact value and the bound of the stage's 80-bit error.
// The magnitudes that the bound needs are carried in long double beside it.
struct SeriesSum {
  Quad value = 0;
  long double approximate = 0;
  long double bound = 0;
  long double magnitudes = 0;
};

// One term of exact value `term` (about `approximate`), whose 80-bit
// evaluation is within `relative` of it, added to the partial sum with one
// rounding.
void AddTerm(SeriesSum& sum, Quad term, long double approximate, long double relative) {
  long double magnitude = std::fabs(approximate);
  sum.value += term;
  sum.approximate += approximate;
  sum.bound += magnitude * relative + U * (std::fabs(sum.approximate) + sum.bound);
  sum.magnitudes += magnitude;
}

// The sum times a factor applied to every term (exact, the factor's own error
// folded into each term's relative bound by the caller).
void ScaleSum(SeriesSum& sum, Quad factor, long double approximate) {
  sum.value *= factor;
  sum.approximate *= approximate;
  sum.bound *= std::fabs(approximate);
  sum.magnitudes *= std::fabs(approximate);
}

long double FinalBound(const SeriesSum& sum) { return sum.bound * SecondOrder + QuadTruth * sum.magnitudes; }

// The series' value minus a direct outcome, rounded once more.
Expected Difference(Quad series, long double bound, long double direct) {
  Quad difference = series - static_cast<Quad>(direct);
  return {difference, bound + U * (static_cast<long double>(AbsQ(difference)) + bound)};
}

// A sum whose terms carry a power of one factor that the stage knows only
// within the C library's error (the sine of the inclination): the terms are
// summed exactly per power, grouped[j], so that the value for each 80-bit
// outcome x of the factor is sum_j x^j grouped[j], x^j as the stage forms it.
// The bound, from the true factor's magnitudes, holds for every outcome: they
// differ from it by a few units in the 64th bit.
struct GroupedSum {
  Quad grouped[LastMultiple + 1] = {};
  SeriesSum sum;
};

// The powers x^0 .. x^LastMultiple of a factor, as the stage forms them.
using PowerRow = std::array<long double, LastMultiple + 1>;

Quad GroupedValue(const GroupedSum& g, const PowerRow& powers) {
  Quad value = 0;
  for (int j = 0; j <= LastMultiple; ++j)
    value += static_cast<Quad>(powers[static_cast<std::size_t>(j)]) * g.grouped[j];
  return value;
}

// The unique products x * y, each rounded once.
std::vector<long double> Products(const std::vector<long double>& xs, const std::vector<long double>& ys) {
  std::vector<long double> products;
  for (long double x : xs) {
    for (long double y : ys) {
      long double p = x * y;
      bool seen = false;
      for (long double q : products) seen = seen || q == p;
      if (!seen) products.push_back(p);
    }
  }
  return products;
}

// table[0] = 1, table[k] = x table[k - 1]: FillPowersTable.
PowerRow FillPowers80(long double x) {
  PowerRow table{};
  table[0] = 1.0L;
  for (std::size_t k = 1; k < table.size(); ++k) table[k] = x * table[k - 1];
  return table;
}

// x^k by k products from 1: IntPower.
PowerRow IntPowers80(long double x) {
  PowerRow table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = IntPower80(static_cast<int>(k), x);
  return table;
}

// ---- section 2: the table at z = +1 and z = -1 -------------------------------

// s1 = c T1[k] + s1 and s2 = c T2[k] + s2 over the numbers read from the table;
// T1 and T2 hold the exact powers of +1 and -1.
CheckResult TableCheck(const ProtocolWalk& walk, const std::vector<TermBlock>& table) {
  Tally t = NewTally("probmain.txt table at z = +1 and -1");
  for (const ProtocolLine& line : walk.table) {
    int n = static_cast<int>(line.v[0]);
    const TermBlock* block = BlockAt(table, n - 2, n);
    if (block == nullptr) {
      Fail(t, line.line, "has no block " + std::to_string(n) + " in lect0201.res at its place");
      continue;
    }
    if (static_cast<int>(line.v[1]) != (block->count & 0xFF)) Fail(t, line.line, "has not the count of its block");
    CompareValue(t, line, 2, "z", 1.0L, 1);
    CompareValue(t, line, 4, "z", -1.0L, 1);
    long double s1 = 0.0L, s2 = 0.0L;
    for (const TermText& term : block->terms) {
      long double minusPower = (term.ints[0] & 1) == 0 ? 1.0L : -1.0L;
      s1 = (term.read80 * 1.0L) + s1;
      s2 = (term.read80 * minusPower) + s2;
    }
    CompareValue(t, line, 3, "Pn(+1)", s1, Sixteen);
    CompareValue(t, line, 5, "Pn(-1)", s2, Sixteen);
  }
  return Finish(t);
}

// ---- sections 3 to 5: the generating function and the recurrence ------------

// G = 1 / sqrt(1 - 2 alpha z + alpha^2) in the stages' order of operations.
long double GeneratingFunction80(long double alpha, long double z) {
  long double q = alpha * 2.0L;
  q = q * z;
  q = 1.0L - q;
  long double r = alpha * alpha;
  q = q + r;
  q = std::sqrt(q);
  return 1.0L / q;
}

// P_n = ((a z) P_{n-1}) - (d P_{n-2}), h = 1/n, a = (2n - 1) h, d = (n - 1) h.
long double RecurrenceStep80(int n, long double z, long double previous, long double older) {
  long double h = 1.0L / static_cast<long double>(n);
  long double a = static_cast<long double>(2 * n - 1) * h;
  long double d = static_cast<long double>(n - 1) * h;
  return ((a * z) * previous) - (d * older);
}

void CompareAlphaLine(Tally& t, const ProtocolLine& line, long double alpha, long double z, long double g) {
  if (line.line == 0) return;
  CompareValue(t, line, 0, "alpha", alpha, Two);
  CompareValue(t, line, 1, "z", z, Two);
  CompareValue(t, line, 2, "the producting function", g, Sixteen);
}

void CompareGeneratingLine(Tally& t, const ProtocolLine& line, long double g, long double s) {
  CompareValue(t, line, 1, "G", g, Ten);
  CompareValue(t, line, 2, "S", s, Ten);
  CompareValue(t, line, 3, "S - G", s - g, Sixteen);
}

// S := (alpha^n p) + S with p = sum c z^k over the numbers read from the table.
CheckResult GeneratingTableCheck(const ProtocolWalk& walk, const std::vector<TermBlock>& table) {
  Tally t = NewTally("probmain.txt generating function from the table");
  const long double alpha = 0.7L, z = 0.5L;
  PowerRow alphaPowers = FillPowers80(alpha), zPowers = FillPowers80(z);
  long double g = GeneratingFunction80(alpha, z);
  CompareAlphaLine(t, walk.fromTable.alpha, alpha, z, g);
  std::vector<long double> sums;
  long double s = (alpha * z) + 1.0L;
  for (const TermBlock& block : table) {
    long double p = 0.0L;
    for (const TermText& term : block.terms) {
      int k = term.ints[0] & 0xFF;
      if (k <= 53) p = (term.read80 * zPowers[static_cast<std::size_t>(k)]) + p;
    }
    int n = block.key & 0xFF;
    if (n <= 53) s = (alphaPowers[static_cast<std::size_t>(n)] * p) + s;
    sums.push_back(s);
  }
  for (const ProtocolLine& line : walk.fromTable.lines) {
    int n = static_cast<int>(line.v[0]);
    if (BlockAt(table, n - 2, n) == nullptr) {
      Fail(t, line.line, "has no block " + std::to_string(n) + " in lect0201.res at its place");
      continue;
    }
    CompareGeneratingLine(t, line, g, sums[static_cast<std::size_t>(n - 2)]);
  }
  return Finish(t);
}

constexpr int LastRecurrenceDegree = protocol_shape::FirstDegree + protocol_shape::RecurrenceLines - 1;

CheckResult EndpointCheck(const ProtocolWalk& walk) {
  Tally t = NewTally("probmain.txt endpoint values by recurrence");
  long double plus[LastRecurrenceDegree + 1], minus[LastRecurrenceDegree + 1];
  plus[0] = minus[0] = 1.0L;
  plus[1] = 1.0L;
  minus[1] = -1.0L;
  for (int n = 2; n <= LastRecurrenceDegree; ++n) {
    plus[n] = RecurrenceStep80(n, 1.0L, plus[n - 1], plus[n - 2]);
    minus[n] = RecurrenceStep80(n, -1.0L, minus[n - 1], minus[n - 2]);
  }
  for (const ProtocolLine& line : walk.endpoint) {
    int n = static_cast<int>(line.v[0]);
    if (n < 2 || n > LastRecurrenceDegree) continue;
    CompareValue(t, line, 1, "z", 1.0L, 1);
    CompareValue(t, line, 2, "Pn(+1)", plus[n], Sixteen);
    CompareValue(t, line, 3, "z", -1.0L, 1);
    CompareValue(t, line, 4, "Pn(-1)", minus[n], Sixteen);
  }
  return Finish(t);
}

// S := (alpha^n P_n) + S, alpha^n := alpha alpha^(n-1), P_n by the recurrence.
CheckResult GeneratingRecurrenceCheck(const ProtocolWalk& walk) {
  Tally t = NewTally("probmain.txt generating function by recurrence");
  const long double alpha = 0.9L, z = 0.95L;
  long double g = GeneratingFunction80(alpha, z);
  CompareAlphaLine(t, walk.byRecurrence.alpha, alpha, z, g);
  long double sums[LastRecurrenceDegree + 1] = {};
  long double s = (alpha * z) + 1.0L, alphaN = alpha, older = 1.0L, previous = z;
  for (int n = 2; n <= LastRecurrenceDegree; ++n) {
    long double p = RecurrenceStep80(n, z, previous, older);
    alphaN = alpha * alphaN;
    s = (alphaN * p) + s;
    sums[n] = s;
    older = previous;
    previous = p;
  }
  for (const ProtocolLine& line : walk.byRecurrence.lines) {
    int n = static_cast<int>(line.v[0]);
    if (n >= 2 && n <= LastRecurrenceDegree) CompareGeneratingLine(t, line, g, sums[n]);
  }
  return Finish(t);
}

// ---- section 6: the series of lect0201.rep against the recurrence ------------

constexpr int LastSeriesDegree = protocol_shape::FirstDegree + protocol_shape::SampleLines - 1;

// P_n = ((2n - 1)/n z) P_{n-1} - ((n - 1)/n) P_{n-2}, the quotients rounded.
std::vector<long double> ComparisonRecurrence(long double z) {
  std::vector<long double> p(LastSeriesDegree + 1);
  p[0] = 1.0L;
  p[1] = z;
  for (int n = 2; n <= LastSeriesDegree; ++n) {
    long double a = static_cast<long double>(2 * n - 1) / static_cast<long double>(n);
    long double b = static_cast<long double>(n - 1) / static_cast<long double>(n);
    p[n] = ((a * z) * p[n - 1]) - (b * p[n - 2]);
  }
  return p;
}

// s = sinl(i D), z = s sinl(u D), p = -s, A = u D + pi/2; the series term
// (c pw[j]) cosl(k A) with pw the powers of p, exact 80-bit values for each
// outcome of the sine: the reading of c, two products and the cosine.
void SampleCheck(Tally& t, const SampleGroup& sample, int index, const std::vector<int>& drawn,
                 const std::vector<TermBlock>& series) {
  if (sample.inclination.line == 0 || sample.argument.line == 0) return;
  int iDeg = static_cast<int>(sample.inclination.v[0]), uDeg = static_cast<int>(sample.argument.v[0]);
  if (!drawn.empty()) {
    iDeg = drawn[static_cast<std::size_t>(2 * index)];
    uDeg = drawn[static_cast<std::size_t>(2 * index + 1)];
  }
  long double x = static_cast<long double>(iDeg) * DegToRad80();
  long double u = static_cast<long double>(uDeg) * DegToRad80();
  long double angle = u + HalfPi80();
  Quad s = TrueSin(x);
  std::vector<long double> sines = LibmCandidates(s), argumentSines = LibmCandidates(TrueSin(u));
  // For each outcome of s: the powers of p, and the recurrences at each z = s sinl(u).
  std::vector<PowerRow> powers;
  std::vector<std::vector<std::vector<long double>>> recurrences(sines.size());
  for (std::size_t c = 0; c < sines.size(); ++c) {
    powers.push_back(FillPowers80(-sines[c]));
    for (long double z : Products({sines[c]}, argumentSines)) recurrences[c].push_back(ComparisonRecurrence(z));
  }
  Quad cosines[LastMultiple + 1];
  long double approximateCosines[LastMultiple + 1], approximatePowers[LastMultiple + 1];
  for (int k = 0; k <= LastMultiple; ++k) {
    cosines[k] = TrueCos(static_cast<long double>(k) * angle);
    approximateCosines[k] = static_cast<long double>(cosines[k]);
    approximatePowers[k] = std::pow(-static_cast<long double>(s), static_cast<long double>(k));
  }
  for (const ProtocolLine& line : sample.lines) {
    int n = static_cast<int>(line.v[0]);
    const TermBlock* block = BlockAt(series, n - 2, n);
    if (block == nullptr || n > LastSeriesDegree) {
      Fail(t, line.line, "has no block " + std::to_string(n) + " in lect0201.rep at its place");
      continue;
    }
    if (static_cast<int>(line.v[1]) != (block->count & 0xFFFF)) Fail(t, line.line, "has not the count of its block");
    GroupedSum sum;
    for (const TermText& term : block->terms) {
      int j = Signed8(term.ints[0]), k = Signed8(term.ints[1]);
      if (j < 0 || j > LastMultiple || k < 0 || k > LastMultiple) continue;
      sum.grouped[j] += term.value * cosines[k];
      AddTerm(sum.sum, 0, term.read80 * approximatePowers[j] * approximateCosines[k], LibmRelative + 2 * U);
    }
    long double bound = FinalBound(sum.sum);
    std::vector<long double> directs;
    std::vector<Expected> differences;
    for (std::size_t c = 0; c < sines.size(); ++c) {
      Quad value = GroupedValue(sum, powers[c]);
      for (const std::vector<long double>& p : recurrences[c]) {
        directs.push_back(p[static_cast<std::size_t>(n)]);
        differences.push_back(Difference(value, bound, directs.back()));
      }
    }
    CompareValue(t, line, 2, "P_n", directs, Sixteen);
    CompareDifference(t, line, 3, differences, Sixteen, DifferenceForm::AlwaysFixed);
  }
}

CheckResult SeriesComparisonCheck(const ProtocolWalk& walk, const std::vector<int>& drawn,
                                  const std::vector<TermBlock>& series) {
  Tally t = NewTally("probmain.txt series against recurrence");
  for (std::size_t c = 0; c < walk.samples.size(); ++c) {
    SampleCheck(t, walk.samples[c], static_cast<int>(c), drawn, series);
  }
  return Finish(t);
}

// ---- sections 7, 8 and 10: the orbit checks -----------------------------------

struct SampleOrbit {
  long double a, e, inclination;
};

// a = factor r0 (one rounding), e and the inclination the Real80 nearest.
SampleOrbit SampleOrbitOf(int orbit) {
  static const long double factors[6] = {1.1L, 1.5L, 1.6L, 1.8L, 2.0L, 4.0L};
  static const long double eccentricities[6] = {0.001L, 0.005L, 0.02L, 0.1L, 0.2L, 0.7L};
  static const long double inclinations[6] = {51.2L, 98.1L, 47.7L, 73.4L, 109.0L, 64.3L};
  return {factors[orbit] * EarthRadius80, eccentricities[orbit], inclinations[orbit]};
}

constexpr int OrbitChecks = protocol_shape::ChecksPerOrbit;
constexpr int RadiusChecks = protocol_shape::RadiusChecks;
// The places of the checks' angles among a run's draws: 10 for the samples,
// 36 for each kind of anomaly, then two per variant.
constexpr int FirstRadiusDraw = 2 * protocol_shape::Samples;
constexpr int FirstVariantDraw = FirstRadiusDraw + 2 * RadiusChecks;
constexpr int RadiusLastPower = protocol_shape::RadiusLastPower;
constexpr int ZonalLastDegree = protocol_shape::VariantLastDegree;

// The angle drawn for a check: the seed's draw at that place when the seed
// is known, else the whole number of degrees printed.
bool DrawnDegrees(const std::vector<int>& drawn, std::size_t place, long double printed, int& degrees) {
  if (!drawn.empty()) {
    degrees = drawn[place];
    return true;
  }
  long double nearest = std::round(printed);
  if (!(std::fabs(printed - nearest) < 1e-5L) || nearest < 0.0L || nearest > 359.0L) return false;
  degrees = static_cast<int>(nearest);
  return true;
}

// The lines a check writes: for each power or degree its direct outcomes and
// its series; a line is written when the filter lets the program's values
// through, which for outcomes on both sides allows either.
struct CheckPoint {
  std::vector<long double> directs;   // the direct outcomes
  std::vector<Expected> differences;  // series - direct for each outcome, in the same order
  int count = 0;
  bool known = false;
};

bool DirectInRange(long double d, bool signedRange) {
  long double x = signedRange ? d : std::fabs(d);
  return x > LowestValue && x < HighestValue;
}

void CompareCheckLines(Tally& t, const std::vector<ProtocolLine>& lines, const std::vector<CheckPoint>& points,
                       int first, int decimals, bool radius, int endLine) {
  std::size_t next = 0;
  for (int k = first; k < static_cast<int>(points.size()); ++k) {
    const CheckPoint& point = points[static_cast<std::size_t>(k)];
    bool printed = next < lines.size() && static_cast<int>(lines[next].v[0]) == k;
    const ProtocolLine* line = printed ? &lines[next++] : nullptr;
    if (!point.known) continue;
    const std::vector<Expected>& differences = point.differences;
    bool possible = false, certain = true, shortPossible = false, fixedPossible = false;
    for (std::size_t c = 0; c < point.directs.size(); ++c) {
      auto low = static_cast<long double>(AbsQ(differences[c].value)) - differences[c].bound;
      auto high = static_cast<long double>(AbsQ(differences[c].value)) + differences[c].bound;
      bool inRange = DirectInRange(point.directs[c], radius);
      possible = possible || (inRange && (!radius || low < LargestDifference));
      certain = certain && inRange && (!radius || high < LargestDifference);
      shortPossible = shortPossible || low < SmallDifference;
      fixedPossible = fixedPossible || high >= SmallDifference;
    }
    if (line == nullptr) {
      if (certain) {
        int at = next < lines.size() ? lines[next].line : endLine;
        Fail(t, at,
             "the line of " + std::string(radius ? "power " : "degree ") + std::to_string(k) +
                 " is missing before this line");
      }
      continue;
    }
    if (!possible) Fail(t, line->line, "is written although the filter of its check holds it back");
    if (static_cast<int>(line->v[1]) != point.count) Fail(t, line->line, "has not the count of its block");
    if (line->shortForm ? !shortPossible : !fixedPossible) {
      Fail(t, line->line, "has its difference in the form that its size does not take");
    }
    CompareValue(t, *line, 2, "the direct value", point.directs, decimals);
    CompareDifference(t, *line, 3, differences, decimals, DifferenceForm::BySize);
  }
}

int EndLineOf(const std::vector<ProtocolLine>& lines, int fallback) {
  return lines.empty() ? fallback : lines.back().line + 1;
}

// Kind E: p = -e, q = a / r0; kind v: p = e, q = r0 / ((1 - e e) a); base =
// q ((p cosl(A)) + 1) and the direct value base^k by k products. The term
// ((c q^k) p^j) cosl(m A): q^k and p^j are exact 80-bit products of their
// own, three products more and the cosine.
void RadiusCheck(Tally& t, const RadiusGroup& group, int index, bool eccentric, const std::vector<int>& drawn,
                 const std::vector<TermBlock>& powers) {
  SampleOrbit orbit = SampleOrbitOf(index / OrbitChecks);
  if (group.semiAxis.line != 0) CompareValue(t, group.semiAxis, 0, "a", orbit.a, Six);
  if (group.eccentricity.line != 0) {
    CompareValue(t, group.eccentricity, 0, "e", orbit.e, Nine);
  }
  int degrees = 0;
  if (group.angle.line == 0) return;
  std::size_t place = static_cast<std::size_t>(FirstRadiusDraw + (eccentric ? 0 : RadiusChecks) + index);
  if (!DrawnDegrees(drawn, place, group.angle.v[0], degrees)) {
    Fail(t, group.angle.line, "has no whole angle of 0 to 359 degrees");
    return;
  }
  long double angle = static_cast<long double>(degrees) * DegToRad80();
  CompareValue(t, group.angle, 0, "the angle", angle * RadToDeg80(), Nine);
  long double p = eccentric ? -orbit.e : orbit.e;
  long double q = eccentric ? orbit.a / EarthRadius80 : EarthRadius80 / ((1.0L - (orbit.e * orbit.e)) * orbit.a);
  std::vector<long double> bases;
  for (long double c : LibmCandidates(TrueCos(angle))) bases.push_back(q * ((p * c) + 1.0L));
  // p^j cos(m A) for every pair, exact and about.
  static Quad factors[LastMultiple + 1][LastMultiple + 1];
  static long double approximateFactors[LastMultiple + 1][LastMultiple + 1];
  Quad cosines[LastMultiple + 1];
  for (int m = 0; m <= LastMultiple; ++m) cosines[m] = TrueCos(static_cast<long double>(m) * angle);
  for (int j = 0; j <= LastMultiple; ++j) {
    long double pj = IntPower80(j, p);
    for (int m = 0; m <= LastMultiple; ++m) {
      factors[j][m] = static_cast<Quad>(pj) * cosines[m];
      approximateFactors[j][m] = static_cast<long double>(factors[j][m]);
    }
  }
  std::vector<CheckPoint> points(RadiusLastPower + 1);
  for (int k = 1; k < static_cast<int>(points.size()); ++k) {
    const TermBlock* block = BlockAt(powers, k - 1, k);
    if (block == nullptr) continue;
    CheckPoint& point = points[static_cast<std::size_t>(k)];
    point.known = true;
    point.count = block->count & 0xFFFF;
    // q^k is exact and common to the block's terms: summed without it, then scaled.
    SeriesSum sum;
    long double qk = IntPower80(k, q);
    for (const TermText& term : block->terms) {
      int j = term.ints[0] & 0xFF, m = term.ints[1] & 0xFF;
      if (j > LastMultiple || m > LastMultiple) continue;
      AddTerm(sum, term.value * factors[j][m], term.read80 * approximateFactors[j][m], LibmRelative + 3 * U);
    }
    ScaleSum(sum, static_cast<Quad>(qk), qk);
    long double bound = FinalBound(sum);
    for (long double base : bases) {
      point.directs.push_back(IntPower80(k, base));
      point.differences.push_back(Difference(sum.value, bound, point.directs.back()));
    }
  }
  CompareCheckLines(t, group.lines, points, 1, Fifteen, true, EndLineOf(group.lines, group.angle.line + 2));
}

CheckResult RadiusSectionCheck(const std::vector<RadiusGroup>& groups, bool eccentric, const std::vector<int>& drawn,
                               const std::vector<TermBlock>& powers) {
  Tally t = NewTally(eccentric ? "probmain.txt radius powers in the eccentric anomaly"
                               : "probmain.txt radius powers in the true anomaly");
  for (std::size_t c = 0; c < groups.size(); ++c)
    RadiusCheck(t, groups[c], static_cast<int>(c), eccentric, drawn, powers);
  return Finish(t);
}

// P_n(z) with (2k - 1)/k computed as k 2, minus 1, divided by k.
std::vector<long double> VariantRecurrence(long double z) {
  std::vector<long double> p(ZonalLastDegree + 1);
  p[0] = 1.0L;
  p[1] = z;
  for (int k = 2; k <= ZonalLastDegree; ++k) {
    long double a = static_cast<long double>(k * 2 - 1) / static_cast<long double>(k);
    long double b = static_cast<long double>(k - 1) / static_cast<long double>(k);
    p[k] = ((a * z) * p[k - 1]) - (b * p[k - 2]);
  }
  return p;
}

// The cosines of one variant, by the pair of multiples (ku, kv).
struct PairCosines {
  std::vector<Quad> values = std::vector<Quad>(256 * 256);
  std::vector<long double> approximate = std::vector<long double>(256 * 256);
  std::vector<int> stamp = std::vector<int>(256 * 256, -1);
};

// s = sinl(i D), p = (1 - e e) a; r = p / ((e cosl(v)) + 1), x = r0 / r,
// z = s sinl(u), w = r0 / p, t = -s; the direct value x^(n-1) P_n(z). The
// term (A ((w^|kp| e^ke) t^ki)) cosl(ku (u + pi/2) + kv v): the powers of w, e
// and t (for each outcome of s) and the product of the first two are exact
// 80-bit values; the reading of A, three products and the cosine.
void VariantCheck(Tally& t, const VariantGroup& group, int index, const std::vector<int>& drawn,
                  const std::vector<TermBlock>& zonal, PairCosines& cosines) {
  SampleOrbit orbit = SampleOrbitOf(index / OrbitChecks);
  if (group.orbit.line != 0) {
    CompareValue(t, group.orbit, 0, "a", orbit.a, Six);
    CompareValue(t, group.orbit, 1, "e", orbit.e, Six);
    CompareValue(t, group.orbit, 2, "i", orbit.inclination, Six);
  }
  int uDeg = 0, vDeg = 0;
  if (group.angles.line == 0) return;
  std::size_t place = static_cast<std::size_t>(FirstVariantDraw + 2 * index);
  if (!DrawnDegrees(drawn, place, group.angles.v[0], uDeg) ||
      !DrawnDegrees(drawn, place + 1, group.angles.v[1], vDeg)) {
    Fail(t, group.angles.line, "has no whole angles of 0 to 359 degrees");
    return;
  }
  long double u = static_cast<long double>(uDeg) * DegToRad80(), v = static_cast<long double>(vDeg) * DegToRad80();
  CompareValue(t, group.angles, 0, "u", u * RadToDeg80(), Six);
  CompareValue(t, group.angles, 1, "v", v * RadToDeg80(), Six);
  Quad s = TrueSin(orbit.inclination * DegToRad80());
  long double p = (1.0L - (orbit.e * orbit.e)) * orbit.a;
  long double w = EarthRadius80 / p;
  std::vector<long double> xs;
  for (long double c : LibmCandidates(TrueCos(v))) xs.push_back(EarthRadius80 / (p / ((orbit.e * c) + 1.0L)));
  // For each outcome of s: the powers of t and the recurrences at each z = s sinl(u).
  std::vector<long double> sines = LibmCandidates(s), argumentSines = LibmCandidates(TrueSin(u));
  std::vector<PowerRow> tPowers;
  std::vector<std::vector<std::vector<long double>>> legendre(sines.size());
  for (std::size_t c = 0; c < sines.size(); ++c) {
    tPowers.push_back(IntPowers80(-sines[c]));
    for (long double z : Products({sines[c]}, argumentSines)) legendre[c].push_back(VariantRecurrence(z));
  }
  long double approximateTPowers[LastMultiple + 1];
  for (int k = 0; k <= LastMultiple; ++k) approximateTPowers[k] = std::pow(-static_cast<long double>(s), k);
  PowerRow wPowers = IntPowers80(w), ePowers = IntPowers80(orbit.e);
  long double shifted = u + HalfPi80();

  std::vector<CheckPoint> points(ZonalLastDegree + 1);
  for (const TermBlock& block : zonal) {
    int n = block.key & 0xFF;
    if (n < 2 || n > ZonalLastDegree) continue;
    CheckPoint& point = points[static_cast<std::size_t>(n)];
    point.known = true;
    point.count = block.count & 0xFFFF;
    GroupedSum sum;
    for (const TermText& term : block.terms) {
      int kp = std::abs(Signed8(term.ints[1])), ke = term.ints[2] & 0xFF, ki = term.ints[3] & 0xFF;
      int ku = Signed8(term.ints[4]), kv = Signed8(term.ints[5]);
      if (ki > LastMultiple || kp > LastMultiple || ke > LastMultiple) continue;
      std::size_t key = static_cast<std::size_t>((ku + 128) * 256 + (kv + 128));
      if (cosines.stamp[key] != index) {
        long double argument = (static_cast<long double>(ku) * shifted) + (static_cast<long double>(kv) * v);
        cosines.values[key] = TrueCos(argument);
        cosines.approximate[key] = static_cast<long double>(cosines.values[key]);
        cosines.stamp[key] = index;
      }
      long double we = wPowers[static_cast<std::size_t>(kp)] * ePowers[static_cast<std::size_t>(ke)];
      sum.grouped[ki] += term.value * static_cast<Quad>(we) * cosines.values[key];
      AddTerm(sum.sum, 0, term.read80 * we * approximateTPowers[ki] * cosines.approximate[key], LibmRelative + 3 * U);
    }
    long double bound = FinalBound(sum.sum);
    for (std::size_t c = 0; c < sines.size(); ++c) {
      Quad value = GroupedValue(sum, tPowers[c]);
      for (long double x : xs) {
        long double xn = IntPower80(n - 1, x);
        for (const std::vector<long double>& pz : legendre[c]) {
          point.directs.push_back(xn * pz[static_cast<std::size_t>(n)]);
          point.differences.push_back(Difference(value, bound, point.directs.back()));
        }
      }
    }
  }
  CompareCheckLines(t, group.lines, points, 2, Sixteen, false, EndLineOf(group.lines, group.angles.line + 2));
}

CheckResult VariantSectionCheck(const std::vector<VariantGroup>& groups, const std::vector<int>& drawn,
                                const std::vector<TermBlock>& zonal) {
  Tally t = NewTally("probmain.txt variant checks of the zonal series");
  PairCosines cosines;
  for (std::size_t c = 0; c < groups.size(); ++c)
    VariantCheck(t, groups[c], static_cast<int>(c), drawn, zonal, cosines);
  return Finish(t);
}

}  // namespace

std::vector<CheckResult> ProtocolNumberChecks(const ProtocolWalk& walk, const std::vector<ResultText>& files,
                                              const std::vector<int>& drawn) {
  std::vector<TermBlock> table = TermBlocksOf(files[0], 1);
  std::vector<TermBlock> series = TermBlocksOf(files[2], 2);
  std::vector<TermBlock> powers = TermBlocksOf(files[3], 2);
  std::vector<TermBlock> zonal = TermBlocksOf(files[4], 6);
  std::vector<CheckResult> checks;
  checks.push_back(TableCheck(walk, table));
  checks.push_back(GeneratingTableCheck(walk, table));
  checks.push_back(EndpointCheck(walk));
  checks.push_back(GeneratingRecurrenceCheck(walk));
  checks.push_back(SeriesComparisonCheck(walk, drawn, series));
  checks.push_back(RadiusSectionCheck(walk.eccentric, true, drawn, powers));
  checks.push_back(RadiusSectionCheck(walk.trueAnomaly, false, drawn, powers));
  checks.push_back(VariantSectionCheck(walk.variants, drawn, zonal));
  return checks;
}
