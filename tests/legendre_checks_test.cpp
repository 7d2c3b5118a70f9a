// The checks of the coefficient table: its values at z = +1 and -1, the
// generating function from the table and from the recurrence, the endpoint
// values of the recurrence, and the range errors on malformed tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "legendre/coefficient_table.h"
#include "legendre/generating_function_checks.h"
#include "legendre/table_evaluation_check.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "textio/channel.h"

namespace {

// Writes the table through ResultFile and closes it, so a check under test receives a closed
// channel that still carries the name. The name is relative, and each test that calls this
// constructs a ScratchDirectory first.
void WriteRealTable() {
  OpenResultFile("lect0201.res");
  LegendreTableStage(ResultFile);
  CloseResultFile();
}

// A table written by hand: ResultFile closed and named "lect0201.res".
void UseTableText(const std::string& text) {
  // Opening and closing at once leaves the channel closed but named. The text goes in last, so
  // nothing the opening does to the file can affect it.
  OpenResultFile("lect0201.res");
  CloseResultFile();
  WriteWholeFile("lect0201.res", text);
}

// Cuts a fixed-width column out of a line. strtold skips the leading blanks and gives 0 if the
// column holds no number; substr throws if the line ends before the column starts.
Real80 Field(const std::string& line, std::size_t from, std::size_t width) {
  return std::strtold(line.substr(from, width).c_str(), nullptr);
}

// The text of -x in the same field, for a field whose value is x.
std::string Negated(const std::string& field) {
  // Both branches keep the field's width, so the results compare as text: "  1.5" becomes " -1.5"
  // and back. A positive field needs at least one leading blank to give up to the sign, and an
  // all-blank field is not handled.
  std::size_t at = field.find_first_not_of(' ');
  if (field[at] == '-') return " " + field.substr(0, at) + field.substr(at + 1);
  return field.substr(1, at - 1) + "-" + field.substr(at);
}

TEST(TableEvaluationCheck, SumsAtPlusAndMinusOneForEveryDegree) {
  ScratchDirectory scratch;
  WriteRealTable();
  CheckOutput out = RunWithLog([] { TableEvaluationCheck(ResultFile); });
  ASSERT_EQ(out.fatal, 0);
  // One heading and the 52 degrees 2 to 53, so degree n stands at log[n - 1].
  ASSERT_EQ(out.log.size(), 53u);
  EXPECT_EQ(out.log[0], "    n    i" + Blanks(9) + "z" + Blanks(17) + "Pn(z)" + Blanks(9) + "z" + Blanks(17) + "Pn(z)");
  EXPECT_EQ(out.log[1], "    2    2       1.0    1.0000000000000000      -1.0    1.0000000000000000");
  EXPECT_EQ(out.log[2], "    3    2       1.0    1.0000000000000000      -1.0   -1.0000000000000000");
  // The screen gets no heading and only the first 18 rows, degrees 2 to 19, hence the offset of
  // one against the log.
  ASSERT_EQ(out.screen.size(), 18u);
  for (std::size_t i = 0; i < out.screen.size(); ++i) EXPECT_EQ(out.screen[i], out.log[i + 1]);
  for (int n = 2; n <= 53; ++n) {
    const std::string& line = out.log[static_cast<std::size_t>(n - 1)];
    // The columns are 5 + 5 + 10 + 22 + 10 + 22 = 74 wide, which puts the two sums at offsets 20
    // and 52.
    ASSERT_EQ(line.size(), 74u) << n;
    EXPECT_EQ(std::stoi(line.substr(0, 5)), n);
    // P_n holds only powers of the parity of n, so degree 3 has 2 terms and degree 53 has 27.
    EXPECT_EQ(std::stoi(line.substr(5, 5)), n / 2 + 1);
    std::string s1 = line.substr(20, 22), s2 = line.substr(52, 22);
    // The products with (-1)^k differ from those with 1 only in sign.
    EXPECT_EQ(s2, n % 2 == 0 ? s1 : Negated(s1)) << n;
  }
  // The exact sum is 1. At degree 53 the coefficients are huge and alternate in sign, so their
  // rounding errors outlast the cancellation; the test pins the value that results.
  EXPECT_NEAR(static_cast<double>(Field(out.log[52], 20, 22)), 4.896, 1e-3);
  EXPECT_EQ(ResultFile.state, ChannelState::Closed);
  EXPECT_STREQ(ResultFile.name, "lect0201.res");
}

TEST(TableEvaluationCheck, BlockWithoutTermsSumsToZero) {
  ScratchDirectory scratch;
  // The count line is 0 and no coefficient lines follow, so the sum keeps its starting value
  // although P_7(1) is 1.
  UseTableText("    7   P(7)(z)\r\n    0  terms \r\n");
  CheckOutput out = RunWithLog([] { TableEvaluationCheck(ResultFile); });
  ASSERT_EQ(out.log.size(), 2u);
  EXPECT_EQ(out.log[1], "    7    0       1.0    0.0000000000000000      -1.0    0.0000000000000000");
}

// Independent partial sums 1 + alpha z + sum alpha^n P_n(z) and G, for the
// differences S - G of the generating-function checks.
std::vector<long double> DifferencesByRecurrence(long double alpha, long double z, int last) {
  long double g = 1.0L / std::sqrt(1.0L - 2.0L * alpha * z + alpha * alpha);
  // Starts from P_0 = 1 and P_1 = z with the terms for n = 0 and 1 already in s. The loop can then
  // begin at 2, and entries 0 and 1 of the result stay 0.
  long double older = 1.0L, previous = z, power = alpha, s = 1.0L + alpha * z;
  std::vector<long double> diff(static_cast<std::size_t>(last) + 1, 0.0L);
  for (int n = 2; n <= last; ++n) {
    // With z = 0.5 and n = 2 this gives (3 * 0.5 * 0.5 - 1) / 2 = -0.125, so for alpha = 0.7 the
    // sum becomes 1.35 - 0.49 * 0.125 = 1.28875, the value pinned in the table test.
    long double p = ((2 * n - 1) * z * previous - (n - 1) * older) / n;
    power *= alpha;
    s += power * p;
    diff[static_cast<std::size_t>(n)] = s - g;
    older = previous;
    previous = p;
  }
  return diff;
}

TEST(GeneratingFunctionTableCheck, PartialSumsFromTheTable) {
  ScratchDirectory scratch;
  WriteRealTable();
  CheckOutput out = RunWithLog([] { GeneratingFunctionTableCheck(ResultFile); });
  ASSERT_EQ(out.fatal, 0);
  ASSERT_EQ(out.log.size(), 53u);
  EXPECT_EQ(out.log[0], " alpha=      0.70  z=      0.50  producting function=    1.1250879009260239");
  EXPECT_EQ(out.log[1], "    2      1.1250879009      1.2887500000       0.1636620990739761");
  EXPECT_EQ(out.log[2], "    3      1.1250879009      1.1386875000       0.0135995990739761");
  ASSERT_EQ(out.screen.size(), 52u);
  std::vector<long double> expected = DifferencesByRecurrence(0.7L, 0.5L, 53);
  for (int n = 2; n <= 53; ++n) {
    const std::string& line = out.log[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(out.screen[static_cast<std::size_t>(n - 2)], line);
    EXPECT_EQ(std::stoi(line.substr(0, 5)), n);
    // Compared within a tolerance, not as text, because summing table coefficients and running the
    // recurrence round differently.
    EXPECT_NEAR(static_cast<double>(Field(line, 41, 25)), static_cast<double>(expected[n]), 1e-14) << n;
  }
  Real80 last = Field(out.log[52], 41, 25);
  EXPECT_LT(last, -1e-10L);
  EXPECT_GT(last, -1e-9L);
  EXPECT_EQ(ResultFile.state, ChannelState::Closed);
  EXPECT_STREQ(ResultFile.name, "lect0201.res");
}

TEST(EndpointRecurrenceCheck, PlusOneAndSignedOneUpTo255) {
  ScratchDirectory scratch;
  CheckOutput out = RunWithLog(EndpointRecurrenceCheck);
  EXPECT_TRUE(out.screen.empty());
  ASSERT_EQ(out.log.size(), 255u);
  EXPECT_EQ(out.log[0], " accurate formulae Pn(+1)=+1 , Pn(-1)=(-1)^n");
  EXPECT_EQ(out.log[1], "   2  1.0    1.0000000000000000      -1.0    1.0000000000000000");
  EXPECT_EQ(out.log[2], "   3  1.0    1.0000000000000000      -1.0   -1.0000000000000000");
  for (int n = 2; n <= 255; ++n) {
    const std::string& line = out.log[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(std::stoi(line.substr(0, 4)), n);
    // At z = 1 the recurrence gives ((2n - 1) - (n - 1)) / n = 1, and at -1 the sign alternates.
    // The whole rest of the line is compared, so an error visible in 16 decimals at any degree
    // fails. The degree column is 4 wide here, against 5 in the other checks.
    EXPECT_EQ(line.substr(4), "  1.0    1.0000000000000000      -1.0" + std::string(n % 2 == 0 ? "    1" : "   -1") +
                                  ".0000000000000000")
        << n;
  }
}

TEST(GeneratingFunctionRecurrenceCheck, PartialSumsUpTo255) {
  ScratchDirectory scratch;
  CheckOutput out = RunWithLog(GeneratingFunctionRecurrenceCheck);
  EXPECT_TRUE(out.screen.empty());
  ASSERT_EQ(out.log.size(), 255u);
  EXPECT_EQ(out.log[0], " alpha=      0.90  z=      0.95  producting function=    3.1622776601683793");
  EXPECT_EQ(out.log[1], "    2      3.1622776602      2.5465375000      -0.6157401601683793");
  EXPECT_EQ(out.log[2], "    3      3.1622776602      3.0702784375      -0.0919992226683793");
  for (int n = 2; n <= 255; ++n) EXPECT_EQ(std::stoi(out.log[static_cast<std::size_t>(n - 1)].substr(0, 5)), n);
  // S - G after n = 255 is minus the tail of the series beyond 255.
  std::vector<long double> far = DifferencesByRecurrence(0.9L, 0.95L, 3000);
  // G cancels in this difference, leaving the terms 256 to 3000. Those beyond are negligible,
  // since 0.9^3000 is far below the rounding of long double.
  long double tail = far[3000] - far[255];
  Real80 last = Field(out.log[254], 41, 25);
  EXPECT_NEAR(static_cast<double>(last), static_cast<double>(-tail), 3e-16);
  EXPECT_LT(last, -1e-13L);
  EXPECT_GT(last, -1e-12L);
}

// A good block of degree 2 (the coefficient 1 at z^0), then a bad one.
const char GoodBlock[] = "    2   P(2)(z)\r\n    1  terms \r\n    0    1.0  *z^0\r\n";

// One malformed or borderline block to follow GoodBlock; fatal is the expected error code, with 0
// for a check that runs to its end.
struct RangeCase {
  const char* what;
  void (*check)(TextChannel&);
  std::string secondBlock;
  int fatal;
};

// Numbers count modulo 256, as the labels show: -1 acts as 255 and is refused, while 300 acts as
// 44 and passes. 53 is the last value accepted.
TEST(TableChecks, PowerOrDegreeOutsideTheTableEndsWithRangeError) {
  const std::vector<RangeCase> cases = {
      {"power 54", TableEvaluationCheck, "    3\r\n    1\r\n   54    1.0\r\n", 201},
      {"power -1 (255)", TableEvaluationCheck, "    3\r\n    1\r\n   -1    1.0\r\n", 201},
      {"power 53", TableEvaluationCheck, "    3\r\n    1\r\n   53    1.0\r\n", 0},
      {"power 54", GeneratingFunctionTableCheck, "    3\r\n    1\r\n   54    1.0\r\n", 201},
      {"degree 54", GeneratingFunctionTableCheck, "   54\r\n    1\r\n    0    1.0\r\n", 201},
      {"degree 300 (44)", GeneratingFunctionTableCheck, "  300\r\n    1\r\n    0    1.0\r\n", 0},
      {"degree -1 (255)", GeneratingFunctionTableCheck, "   -1\r\n    1\r\n    0    1.0\r\n", 201},
      {"degree 53", GeneratingFunctionTableCheck, "   53\r\n    1\r\n   53    1.0\r\n", 0},
  };
  for (const RangeCase& c : cases) {
    ScratchDirectory scratch;
    UseTableText(std::string(GoodBlock) + c.secondBlock);
    CheckOutput out = RunWithLog([&] { c.check(ResultFile); });
    EXPECT_EQ(out.fatal, c.fatal) << c.what;
    // Everything written for the first block is in the log (and on the screen).
    std::size_t lines = c.fatal == 0 ? 3u : 2u;
    ASSERT_EQ(out.log.size(), lines) << c.what;
    if (c.check == TableEvaluationCheck) {
      // The block's single term is the constant 1, so both sums are 1 and the term count is 1,
      // unlike the real P_2 with its 2 terms.
      EXPECT_EQ(out.log[1], "    2    1       1.0    1.0000000000000000      -1.0    1.0000000000000000");
    } else {
      // S = 1 + 0.35 + 0.49 * 1.
      EXPECT_EQ(out.log[1].substr(0, 5), "    2") << c.what;
      EXPECT_EQ(out.log[1].substr(23, 18), "      1.8400000000") << c.what;
      ASSERT_GE(out.screen.size(), 1u) << c.what;
      EXPECT_EQ(out.screen[0], out.log[1]) << c.what;
    }
  }
}

}  // namespace
