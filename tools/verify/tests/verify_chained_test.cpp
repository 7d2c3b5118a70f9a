// The checks of the files built from printed numbers are as tight as the
// program's arithmetic allows: in a real run's files, every coefficient that
// the arithmetic gives exactly fails when moved by one unit of its last digit
// away from that value, and every coefficient fails when moved by three units
// either way, each at exactly its own line. The bounds of the single steps
// hold against the steps made in 64-bit MPFR, which rounds as the 80-bit
// format does.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "verify/chained_checks.h"
#include "tolerances/coefficient_tolerances.h"
#include "exact_text/exact_fields.h"
#include "verify/expected_files.h"
#include "verify/file_checks.h"
#include "results/result_text.h"
#include "verify/rounded_steps.h"
#include "tolerances/text_bounds.h"
#include "verify_test_support.h"

namespace {

// The six files of the real run, read and walked once.
struct RunFiles {
  std::vector<ExpectedFile> expected;
  std::vector<ResultText> texts;
  std::vector<FileWalk> walks;
};

const RunFiles& RunFilesOnce() {
  static const RunFiles files = [] {
    RunFiles f;
    f.expected = {ExpectedLegendreTable(),  ExpectedCosinePowers(), ExpectedLegendreOfPCosA(),
                  ExpectedBinomialPowers(), ExpectedZonalSeries(),  ExpectedIntegratedSeries()};
    for (const ExpectedFile& e : f.expected) {
      ResultText text;
      ReadResultText(RealRunFolder() + "/" + e.name, text);
      f.walks.push_back(WalkResultFile(text, e));
      f.texts.push_back(std::move(text));
    }
    return f;
  }();
  return files;
}

// The check of the file with index `target` (2, 4 or 5), its walk replaced.
CheckResult CheckOf(int target, const FileWalk& walk, std::vector<PrintedStepRow>* rows = nullptr) {
  const std::vector<FileWalk>& w = RunFilesOnce().walks;
  if (target == 2) return LegendreOfPCosAFromPrinted(w[0], w[1], walk, rows);
  if (target == 4) return ZonalFromPrinted(w[2], w[3], walk, rows);
  return CarriedOverCheck(w[4], walk, rows);
}

mpq_class PowerOfTenExactly(int k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(k)));
  return k >= 0 ? mpq_class(p) : mpq_class(1, p);
}

// The unit of the last digit that a printed value's text shows.
mpq_class LastDigitShown(const mpq_class& printed, int decimals) {
  long double unit = PrintedUnit(std::fabs(static_cast<long double>(printed.get_d())), decimals);
  return PowerOfTenExactly(static_cast<int>(std::lround(std::log10(static_cast<double>(unit)))));
}

// The line with its coefficient replaced by `value`, or false when the new
// text would not be one its format writes (the value crossed a power of ten).
bool Rewritten(const ExpectedTerm& term, const ExpectedFile& file, const mpq_class& value, std::string& line) {
  std::string field = DecimalText(value, file.decimals);
  if (field.size() < static_cast<std::size_t>(file.width)) {
    field.insert(0, static_cast<std::size_t>(file.width) - field.size(), ' ');
  }
  if (FixedTextFault(field, file.width, file.decimals) != nullptr) return false;
  line = term.prefix + field + term.suffix;
  return true;
}

struct Moved {
  ResultText text;
  std::set<int> lines;
  int left = 0;  // lines whose moved text would no longer be one of the format
};

// Every coefficient line of the file moved by `units` of its last digit shown
// (negative: downward).
Moved MoveEveryLine(int target, int units) {
  const ExpectedFile& file = RunFilesOnce().expected[static_cast<std::size_t>(target)];
  Moved moved{RunFilesOnce().texts[static_cast<std::size_t>(target)], {}, 0};
  for (const FoundBlock& block : RunFilesOnce().walks[static_cast<std::size_t>(target)].blocks) {
    for (const FoundTerm& term : block.terms) {
      mpq_class value = term.value + units * LastDigitShown(term.value, file.decimals);
      std::string& line = moved.text.lines[static_cast<std::size_t>(term.line - 1)];
      if (Rewritten(*term.expected, file, value, line)) {
        moved.lines.insert(term.line);
      } else {
        ++moved.left;
      }
    }
  }
  return moved;
}

std::set<int> FaultLines(const CheckResult& check) {
  std::set<int> lines;
  for (const Fault& fault : check.faults) lines.insert(fault.line);
  return lines;
}

class ChainedFile : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  }
};

TEST_P(ChainedFile, CleanFilePasses) {
  CheckResult check = CheckOf(GetParam(), RunFilesOnce().walks[static_cast<std::size_t>(GetParam())]);
  EXPECT_TRUE(check.passed) << check.faults.front().text;
}

TEST_P(ChainedFile, ThreeUnitsFailEveryLine) {
  const ExpectedFile& file = RunFilesOnce().expected[static_cast<std::size_t>(GetParam())];
  for (int units : {3, -3}) {
    Moved moved = MoveEveryLine(GetParam(), units);
    EXPECT_EQ(static_cast<int>(moved.lines.size()) + moved.left,
              RunFilesOnce().walks[static_cast<std::size_t>(GetParam())].terms);
    EXPECT_LT(moved.left, 20) << file.name;
    FileWalk walk = WalkResultFile(moved.text, file);
    ASSERT_TRUE(walk.faults.empty()) << walk.faults.front().text;
    CheckResult check = CheckOf(GetParam(), walk);
    EXPECT_EQ(check.faults.size(), moved.lines.size()) << file.name << " moved by " << units;
    EXPECT_EQ(FaultLines(check), moved.lines) << file.name << " moved by " << units;
  }
}

TEST_P(ChainedFile, OneUnitFailsExactLine) {
  const ExpectedFile& file = RunFilesOnce().expected[static_cast<std::size_t>(GetParam())];
  std::vector<PrintedStepRow> rows;
  ASSERT_TRUE(CheckOf(GetParam(), RunFilesOnce().walks[static_cast<std::size_t>(GetParam())], &rows).passed);
  std::map<int, const PrintedStepRow*> rowAt;
  for (const PrintedStepRow& r : rows) rowAt[r.line] = &r;
  ResultText text = RunFilesOnce().texts[static_cast<std::size_t>(GetParam())];
  std::set<int> changed;
  for (const FoundBlock& block : RunFilesOnce().walks[static_cast<std::size_t>(GetParam())].blocks) {
    for (const FoundTerm& term : block.terms) {
      ASSERT_EQ(rowAt.count(term.line), 1u) << file.name << " line " << term.line;
      const PrintedStepRow* row = rowAt[term.line];
      if (!row->computedExactly) continue;
      mpq_class unit = LastDigitShown(term.value, file.decimals);
      mpq_class away = term.value >= row->exact ? mpq_class(term.value + unit) : mpq_class(term.value - unit);
      if (Rewritten(*term.expected, file, away, text.lines[static_cast<std::size_t>(term.line - 1)])) {
        changed.insert(term.line);
      }
    }
  }
  EXPECT_GT(changed.size(), 200u) << file.name;
  CheckResult check = CheckOf(GetParam(), WalkResultFile(text, file));
  EXPECT_EQ(FaultLines(check), changed) << file.name;
}

INSTANTIATE_TEST_SUITE_P(Printed, ChainedFile, testing::Values(2, 4, 5), [](const testing::TestParamInfo<int>& info) {
  std::string name(ResultFiles[info.param].name);
  return name.substr(0, 8) + "_" + name.substr(9);
});

// The reading rules in 64-bit MPFR: the digits as one integer, v * 10 + digit
// rounded at each step, then one division by 10^decimals.
void ReadInMpfr(mpfr_t v, const mpq_class& printed, int decimals) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
  mpz_class all = mpq_class(abs(printed) * scale).get_num();
  mpfr_set_ui(v, 0, MPFR_RNDN);
  for (char c : all.get_str(10)) {
    mpfr_mul_ui(v, v, 10, MPFR_RNDN);
    mpfr_add_ui(v, v, static_cast<unsigned long>(c - '0'), MPFR_RNDN);
  }
  mpfr_div_z(v, v, scale.get_mpz_t(), MPFR_RNDN);
  if (printed < 0) mpfr_neg(v, v, MPFR_RNDN);
}

// |v - exact| as a long double, rounded up.
long double Distance(const mpfr_t v, const mpq_class& exact) {
  mpfr_t d;
  mpfr_init2(d, 512);
  mpfr_set_q(d, exact.get_mpq_t(), MPFR_RNDN);
  mpfr_sub(d, v, d, MPFR_RNDN);
  long double distance = std::fabs(mpfr_get_ld(d, MPFR_RNDA));
  mpfr_clear(d);
  return distance;
}

TEST(RoundedSteps, EightyBitNumbers) {
  EXPECT_TRUE(IsReal80(mpq_class(3, 4)));
  EXPECT_TRUE(IsReal80(mpq_class(mpz_class(1), mpz_class(1) << 49)));
  EXPECT_TRUE(IsReal80(mpq_class(mpz_class(1) << 70)));
  EXPECT_TRUE(IsReal80(mpq_class((mpz_class(1) << 64) - 1)));
  EXPECT_FALSE(IsReal80(mpq_class((mpz_class(1) << 64) + 1)));
  EXPECT_FALSE(IsReal80(mpq_class(1, 10)));
  EXPECT_FALSE(IsReal80(mpq_class(1, 3)));
  // 0.1 lies in [2^-4, 2^-3): 80-bit numbers 2^-67 apart there.
  EXPECT_EQ(HalfSpacing(0.1L), 0x1p-68L);
  EXPECT_EQ(HalfSpacing(1.0L), 0x1p-64L);
}

// Every coefficient text of the run's files read back: within the bound of
// the step by step count, and exact where the bound says so.
TEST(RoundedSteps, EveryPrintedCoefficientReadWithinItsBound) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  mpfr_t v;
  mpfr_init2(v, 64);
  int exact = 0, rounded = 0;
  for (std::size_t f = 0; f < RunFilesOnce().walks.size(); ++f) {
    int decimals = RunFilesOnce().expected[f].decimals;
    for (const FoundBlock& block : RunFilesOnce().walks[f].blocks) {
      for (const FoundTerm& term : block.terms) {
        RoundedValue read = ReadBack(term.value, decimals);
        ReadInMpfr(v, term.value, decimals);
        long double distance = Distance(v, term.value);
        ASSERT_LE(distance, read.error) << RunFilesOnce().expected[f].name << " line " << term.line;
        if (read.error == 0.0L) {
          ++exact;
        } else {
          ++rounded;
        }
      }
    }
  }
  mpfr_clear(v);
  EXPECT_GT(exact, 1000);
  EXPECT_GT(rounded, 1000);
}

TEST(RoundedSteps, ProductsAndQuotientsStayWithinTheirBounds) {
  // Texts of F(45,16) and F(45,20) as the files carry them, large ones among them.
  const char* const texts[] = {"-0.5000000000000000",
                               "0.1101160347234629",
                               "-5524943202473954.9600000000000000",
                               "177461980606860.8930000000000000",
                               "0.000000000000001776",
                               "0.750000000000000000",
                               "39182488719120.128500000000000000",
                               "0.333333333333333333"};
  mpfr_t a, b, r;
  mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
  for (const char* x : texts) {
    for (const char* y : texts) {
      mpq_class p, q;
      ASSERT_TRUE(ReadDecimalToken(x, p));
      ASSERT_TRUE(ReadDecimalToken(y, q));
      int dp = static_cast<int>(std::string(x).size() - std::string(x).find('.') - 1);
      int dq = static_cast<int>(std::string(y).size() - std::string(y).find('.') - 1);
      ReadInMpfr(a, p, dp);
      ReadInMpfr(b, q, dq);
      mpfr_mul(r, a, b, MPFR_RNDN);
      RoundedValue product = Product(ReadBack(p, dp), ReadBack(q, dq));
      EXPECT_LE(Distance(r, product.exact), product.error) << x << " * " << y;
      for (int s : {-3, 2, 7}) {
        mpfr_div_si(r, a, s, MPFR_RNDN);
        RoundedValue quotient = Quotient(ReadBack(p, dp), s);
        EXPECT_LE(Distance(r, quotient.exact), quotient.error) << x << " / " << s;
      }
    }
  }
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  // Exact inputs whose product and quotient are 80-bit numbers: no rounding.
  RoundedValue half = ReadBack(mpq_class(1, 2), 18);
  EXPECT_EQ(Product(half, ReadBack(mpq_class(3, 4), 18)).error, 0.0L);
  EXPECT_EQ(Quotient(ReadBack(mpq_class(3, 8), 16), 3).error, 0.0L);
  EXPECT_GT(Quotient(ReadBack(mpq_class(1, 2), 16), 3).error, 0.0L);
}

}  // namespace
