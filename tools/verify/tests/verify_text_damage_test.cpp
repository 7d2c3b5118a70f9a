// Result files whose coefficients a bound of the writer's rounding would
// accept, each caught at exactly its lines because the writer's text of the
// program's 80-bit value is formed and compared: a table value written as the
// other neighbour of its exact value, ties of lect0301.res written to even
// where the writer's cut goes upward, and lect0301.rez and lect0302.rez
// written by a writer that rounds correctly (ties to even).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "verify/chained_checks.h"
#include "verify/expected_files.h"
#include "verify/file_checks.h"
#include "verify/protocol_arithmetic.h"
#include "verify/replayed_files.h"
#include "results/result_text.h"
#include "verify_test_support.h"

namespace {

struct RunFile {
  ExpectedFile expected;
  ResultText text;
  FileWalk walk;
};

RunFile FileOfRun(ExpectedFile expected) {
  RunFile f{std::move(expected), {}, {}};
  ReadResultText(RealRunFolder() + "/" + f.expected.name, f.text);
  f.walk = WalkResultFile(f.text, f.expected);
  return f;
}

std::set<int> FaultLines(const CheckResult& check) {
  std::set<int> lines;
  for (const Fault& fault : check.faults) lines.insert(fault.line);
  return lines;
}

// The term's line with its coefficient field replaced by `field`, right-aligned in the file's width.
void Rewrite(RunFile& f, const FoundTerm& term, std::string field) {
  if (field.size() < static_cast<std::size_t>(f.expected.width)) {
    field.insert(0, static_cast<std::size_t>(f.expected.width) - field.size(), ' ');
  }
  f.text.lines[static_cast<std::size_t>(term.line - 1)] = term.expected->prefix + field + term.expected->suffix;
}

mpq_class TenTo(int k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
  return k >= 0 ? mpq_class(p) : mpq_class(1, p);
}

// The unit of the last digit a text of F(w,d) shows for |x|: 10^-d, or 10^(E-17)
// where the 18 significant digits end before the last decimal.
mpq_class UnitShown(const mpq_class& x, int decimals) {
  mpq_class a = abs(x);
  int e = 0;
  while (a >= TenTo(e + 1)) ++e;
  while (e > -40 && a < TenTo(e)) --e;
  return decimals + e + 1 > 18 ? TenTo(e - 17) : TenTo(-decimals);
}

// x with `decimals` places, rounded to nearest with ties to even: a correctly rounding writer.
std::string RoundedToEven(const mpq_class& x, int decimals) {
  mpq_class scaled = abs(x) * TenTo(decimals);
  mpz_class down = scaled.get_num() / scaled.get_den();
  mpq_class rest = scaled - mpq_class(down);
  if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && mpz_odd_p(down.get_mpz_t()))) down += 1;
  std::string digits = down.get_str(10);
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return (x < 0 ? "-" : "") + digits;
}

class TextDamage : public testing::Test {
 protected:
  void SetUp() override {
    if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  }
};

// Where the exact value of a table coefficient lies near the middle between
// two texts (0.45 to 0.5 units of the last digit from the printed one), the
// other neighbour often lies within its tolerance too.
TEST_F(TextDamage, TableValueWrittenAsItsOtherNeighbourFailsAtItsLine) {
  RunFile table = FileOfRun(ExpectedLegendreTable());
  std::set<int> changed;
  for (const FoundBlock& block : table.walk.blocks) {
    for (const FoundTerm& term : block.terms) {
      mpq_class unit = UnitShown(term.value, table.expected.decimals);
      mpq_class off = (term.expected->exact - term.value) / unit;
      if (abs(off) <= mpq_class(45, 100)) continue;
      mpq_class other = term.value + (off > 0 ? unit : mpq_class(-unit));
      mpq_class distance = abs(mpq_class(other - term.expected->exact));
      if (static_cast<long double>(distance.get_d()) >= term.expected->tolerance.total) continue;
      Rewrite(table, term, DecimalText(other, table.expected.decimals));
      changed.insert(term.line);
    }
  }
  ASSERT_GT(changed.size(), 10u);
  FileWalk walk = WalkResultFile(table.text, table.expected);
  ASSERT_TRUE(walk.faults.empty()) << walk.faults.front().text;
  EXPECT_TRUE(CoefficientCheck(table.expected, walk, nullptr).passed) << "the exact values' tolerances take both";
  CheckResult check = ReplayedTextCheck(table.expected, walk, ReplayedLegendreTable(), "the 80-bit recurrence");
  EXPECT_EQ(FaultLines(check), changed);
}

// Up to the power 32 every coefficient of lect0301.res is exact. One whose
// exact value has 19 decimals ending in 5 and lies below 0.1 carries at most
// 18 significant digits: the writer's string holds it whole and its cut to 18
// decimals goes upward; rounded to even it ends one unit lower.
TEST_F(TextDamage, TiesOfExactPowersRoundedToEvenFailAtTheirLines) {
  RunFile powers = FileOfRun(ExpectedBinomialPowers());
  std::set<int> changed;
  for (const FoundBlock& block : powers.walk.blocks) {
    if (block.degree < 13 || block.degree > 32) continue;
    for (const FoundTerm& term : block.terms) {
      const mpq_class& exact = term.expected->exact;
      mpq_class scaled = exact * TenTo(powers.expected.decimals);
      mpz_class down = scaled.get_num() / scaled.get_den();
      bool evenTie = scaled - mpq_class(down) == mpq_class(1, 2) && mpz_even_p(down.get_mpz_t());
      if (!evenTie || exact >= mpq_class(1, 10)) continue;
      Rewrite(powers, term, RoundedToEven(exact, powers.expected.decimals));
      changed.insert(term.line);
    }
  }
  ASSERT_GT(changed.size(), 5u);
  FileWalk walk = WalkResultFile(powers.text, powers.expected);
  ASSERT_TRUE(walk.faults.empty()) << walk.faults.front().text;
  EXPECT_TRUE(CoefficientCheck(powers.expected, walk, nullptr).passed) << "the exact values' tolerances take both";
  CheckResult check = ReplayedTextCheck(powers.expected, walk, ReplayedPowers(true), "the 80-bit products");
  EXPECT_EQ(FaultLines(check), changed);
}

// The 80-bit value of a coefficient field as the stages read it.
long double Read80(const FoundTerm& term) {
  std::string_view field = term.field;
  field.remove_prefix(field.find_first_not_of(' '));
  long double value = 0.0L;
  EXPECT_TRUE(ReadReal80(field, value)) << term.line;
  return value;
}

// x with 16 decimals, or with 18 significant digits and zeros after them
// where it has more, each rounded correctly from the binary value with ties
// to even (as the C library's %Le and %Lf do): a writer that keeps the
// seminar's layout but rounds once.
std::string CorrectlyRounded(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", x);  // sign, d.ddddddddddddddddde+EE
  std::string s = text;
  bool negative = s.front() == '-';
  if (negative) s.erase(0, 1);
  int e = std::stoi(s.substr(s.find('e') + 1));
  if (e <= 1) {
    std::snprintf(text, sizeof text, "%.16Lf", x);
    return text;
  }
  std::string digits = s.substr(0, 1) + s.substr(2, 17);  // the 18 significant digits
  digits.append(static_cast<std::size_t>(e + 1 + 16) - digits.size(), '0');
  return (negative ? "-" : "") + digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
         digits.substr(static_cast<std::size_t>(e + 1));
}

// lect0301.rez from the printed lect0201.rep and lect0301.res by the zonal
// build's 80-bit products, written by a correctly rounding writer, and
// lect0302.rez derived from that text by the same writer.
TEST_F(TextDamage, ZonalFilesOfACorrectlyRoundingWriterFailAtTheirLines) {
  RunFile legendre = FileOfRun(ExpectedLegendreOfPCosA()), binomial = FileOfRun(ExpectedBinomialPowers());
  RunFile zonal = FileOfRun(ExpectedZonalSeries()), integrated = FileOfRun(ExpectedIntegratedSeries());
  std::map<std::vector<int>, const FoundTerm*> a, b;
  for (const FoundBlock& block : legendre.walk.blocks) {
    for (const FoundTerm& t : block.terms) a[{block.degree, t.integers[0], t.integers[1]}] = &t;
  }
  for (const FoundBlock& block : binomial.walk.blocks) {
    for (const FoundTerm& t : block.terms) b[{block.degree, t.integers[0], t.integers[1]}] = &t;
  }
  std::set<int> zonalChanged;
  std::map<int, long double> written;  // line of lect0301.rez: the value its new text reads as
  for (const FoundBlock& block : zonal.walk.blocks) {
    for (const FoundTerm& t : block.terms) {
      int n = block.degree, e = t.integers[2], i = t.integers[3], u = t.integers[4], v = t.integers[5];
      long double x = Read80(*a.at({n, i, u}));
      if (u != 0 && v != 0) x = x * 0.5L;
      std::string text = CorrectlyRounded(x * Read80(*b.at({n - 1, e, v < 0 ? -v : v})));
      Rewrite(zonal, t, text);
      if (zonal.text.lines[static_cast<std::size_t>(t.line - 1)] != t.expected->prefix + t.field + t.expected->suffix) {
        zonalChanged.insert(t.line);
      }
      ReadReal80(text, written[t.line]);
    }
  }
  ASSERT_GT(zonalChanged.size(), 0u);
  FileWalk zonalWalk = WalkResultFile(zonal.text, zonal.expected);
  ASSERT_TRUE(zonalWalk.faults.empty()) << zonalWalk.faults.front().text;
  EXPECT_EQ(FaultLines(ZonalFromPrinted(legendre.walk, binomial.walk, zonalWalk)), zonalChanged);

  // lect0302.rez: a line whose source text stayed and whose own text changed
  // must fail; no line fails that changed nowhere.
  std::set<int> mustFail, mayFail;
  for (std::size_t blockIndex = 0; blockIndex < integrated.walk.blocks.size(); ++blockIndex) {
    const FoundBlock& to = integrated.walk.blocks[blockIndex];
    const FoundBlock& from = zonal.walk.blocks[blockIndex];
    for (std::size_t k = 0; k < to.terms.size(); ++k) {
      const FoundTerm& source = from.terms[k];
      const FoundTerm& t = to.terms[k];
      int rate = t.integers[4] + t.integers[5];
      long double read = written.at(source.line);
      std::string text = CorrectlyRounded(rate != 0 ? read / static_cast<long double>(rate) : read);
      std::string before = integrated.text.lines[static_cast<std::size_t>(t.line - 1)];
      Rewrite(integrated, t, text);
      bool own = integrated.text.lines[static_cast<std::size_t>(t.line - 1)] != before;
      if (own && zonalChanged.count(source.line) == 0) mustFail.insert(t.line);
      if (own || zonalChanged.count(source.line) != 0) mayFail.insert(t.line);
    }
  }
  FileWalk integratedWalk = WalkResultFile(integrated.text, integrated.expected);
  ASSERT_TRUE(integratedWalk.faults.empty()) << integratedWalk.faults.front().text;
  std::set<int> failed = FaultLines(CarriedOverCheck(zonalWalk, integratedWalk));
  for (int line : mustFail) EXPECT_EQ(failed.count(line), 1u) << "lect0302.rez line " << line;
  for (int line : failed) EXPECT_EQ(mayFail.count(line), 1u) << "lect0302.rez line " << line;
}

}  // namespace
