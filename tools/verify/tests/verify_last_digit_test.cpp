// The tolerances are tight enough: in every file of a real run, a coefficient
// moved by one unit of its last informative digit, away from its exact value,
// fails the coefficient check at its own line (one coefficient per block).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tolerances/coefficient_tolerances.h"
#include "verify/expected_files.h"
#include "verify/file_checks.h"
#include "results/result_text.h"
#include "verify_test_support.h"

namespace {

// The middle term of every block moved by one informative unit; the lines changed.
std::set<int> MoveOneTermPerBlock(const ExpectedFile& expected, const FileWalk& walk, ResultText& text) {
  std::set<int> changed;
  for (const FoundBlock& block : walk.blocks) {
    const FoundTerm& term = block.terms[block.terms.size() / 2];
    const ExpectedTerm& want = *term.expected;
    long double magnitude = std::fabs(static_cast<long double>(want.exact.get_d()));
    long double unit = LastInformativeUnit(magnitude, expected.decimals, want.tolerance.total);
    // The unit is a power of ten of at least 10^-decimals: exact as a decimal.
    int exponent = static_cast<int>(std::lround(std::log10(static_cast<double>(unit))));
    mpq_class step = 1;
    for (int k = 0; k < std::abs(exponent); ++k) step = exponent > 0 ? mpq_class(step * 10) : mpq_class(step / 10);
    mpq_class moved = term.value >= want.exact ? mpq_class(term.value + step) : mpq_class(term.value - step);
    std::string field = DecimalText(moved, expected.decimals);
    if (field.size() < static_cast<std::size_t>(expected.width)) {
      field.insert(0, static_cast<std::size_t>(expected.width) - field.size(), ' ');
    }
    text.lines[static_cast<std::size_t>(term.line - 1)] = want.prefix + field + want.suffix;
    changed.insert(term.line);
  }
  return changed;
}

TEST(LastInformativeDigit, MovedByOneUnitFailsInEveryFile) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const ExpectedFile files[] = {ExpectedLegendreTable(),  ExpectedCosinePowers(), ExpectedLegendreOfPCosA(),
                                ExpectedBinomialPowers(), ExpectedZonalSeries(),  ExpectedIntegratedSeries()};
  for (const ExpectedFile& expected : files) {
    ResultText text;
    ASSERT_TRUE(ReadResultText(RealRunFolder() + "/" + expected.name, text));
    FileWalk walk = WalkResultFile(text, expected);
    ASSERT_TRUE(CoefficientCheck(expected, walk, nullptr).passed) << expected.name;
    std::set<int> changed = MoveOneTermPerBlock(expected, walk, text);
    FileWalk damaged = WalkResultFile(text, expected);
    EXPECT_TRUE(damaged.faults.empty()) << expected.name << ": " << damaged.faults.front().text;
    CheckResult check = CoefficientCheck(expected, damaged, nullptr);
    std::set<int> named;
    for (const Fault& fault : check.faults) named.insert(fault.line);
    EXPECT_FALSE(check.passed) << expected.name;
    EXPECT_EQ(named, changed) << expected.name;
  }
}

}  // namespace
