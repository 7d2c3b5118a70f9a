// The protocol of a real run of the seminar (the shared run of the test
// support): every section complete, the pipeline's counts per check, and the
// first and last point of each series against the protocol's own lines.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gnuplot_script.h"
#include "plot_figures.h"
#include "plots_test_support.h"
#include "protocol_parser.h"

namespace {

// Ties the record parsed from a real run back to the raw text it came from. SetUp splits and
// parses the same text, so a line index and a record entry can be compared. Find locates headings,
// with later searches starting at an earlier hit because some headings repeat, and ExpectPoint
// checks the numbers that NumbersOf reads from a line near a heading against a point of the
// record. The last test needs only the record: it builds the figures and compares the floors of
// their logarithmic axes.
std::vector<long double> NumbersOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<long double> numbers;
  long double x = 0;
  while (in >> x) numbers.push_back(x);
  return numbers;
}

// Position of the first line from `from` on that equals (or, with prefix, starts with) text.
std::size_t Find(const std::vector<std::string>& lines, const std::string& text,
                 std::size_t from = 0, bool prefix = false) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    if (prefix ? lines[i].rfind(text, 0) == 0 : lines[i] == text) return i;
  }
  // The fatal macros need a function returning void, so this records a failure and the test goes
  // on with the last index.
  ADD_FAILURE() << "no line \"" << text << "\"";
  return lines.size() - 1;
}

class PlotsRealProtocol : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may dereference r without
  // checking it.
  void SetUp() override {
#ifdef SEMINAR_BINARY
    const std::string& run = SeminarRunFolder(SEMINAR_BINARY);
    ASSERT_FALSE(run.empty()) << "the run of the seminar failed";
    std::string path = run + "/probmain.txt";
    text = ReadWholeFile(path);
#else
    GTEST_SKIP() << "the seminar is not part of this build";
#endif
    ASSERT_FALSE(text.empty()) << path;
    lines = SplitCrLfLines(text);
    r = Parsed(text);
  }
  // The degree (or power) and the last number of protocol line i.
  void ExpectPoint(std::size_t i, int degree, long double last) {
    std::vector<long double> numbers = NumbersOf(lines[i]);
    // Guards front() and back(). Being fatal it leaves only this helper; the calling test
    // continues with its next point.
    ASSERT_GE(numbers.size(), 2u) << lines[i];
    EXPECT_EQ(static_cast<int>(numbers.front()), degree) << lines[i];
    // No tolerance: the record's value has to be the same long double that these printed digits
    // give.
    EXPECT_EQ(numbers.back(), last) << lines[i];
  }
  std::string text;
  std::vector<std::string> lines;
  std::unique_ptr<ProtocolRecord> r;
};

TEST_F(PlotsRealProtocol, EverySectionIsComplete) {
  EXPECT_EQ(DescribeIncompleteSections(*r), "");
  EXPECT_EQ(CompleteCheckCount(*r), 8);
}

TEST_F(PlotsRealProtocol, CountsPerCheck) {
  EXPECT_EQ(r->table.size(), 52u);
  EXPECT_EQ(r->generatingTable.lines.size(), 52u);
  // With the last degree 255 checked below, 254 points fit one per degree from 2 to 255; likewise
  // the 52 table rows fit 2 to 53.
  EXPECT_EQ(r->endpoint.size(), 254u);
  EXPECT_EQ(r->generatingRecurrence.lines.size(), 254u);
  ASSERT_EQ(r->samples.size(), 5u);
  for (const SeriesSample& sample : r->samples) EXPECT_EQ(sample.lines.size(), 49u);
  // The sum and the next count together require 36 checks of each anomaly: 72 - 36 = 36.
  EXPECT_EQ(r->eccentric.size() + r->trueAnomaly.size(), 72u);
  EXPECT_EQ(r->eccentric.size(), 36u);
  EXPECT_EQ(r->variants.size(), 36u);
}

TEST_F(PlotsRealProtocol, FirstAndLastPointsAreTheProtocolsLines) {
  std::size_t table = Find(lines, " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n");
  std::size_t analytic = Find(lines, " with analytic expression");
  // The first row stands two lines below the heading, and the last one two lines above the next
  // heading. These offsets are part of the expected layout.
  ExpectPoint(table + 2, r->table.front().degree, r->table.front().minusSum);
  ExpectPoint(analytic - 2, r->table.back().degree, r->table.back().minusSum);
  EXPECT_EQ(r->table.back().degree, 53);

  // The + 1 steps from the heading to the line below it, so the first point is at alpha + 1, two
  // lines after the heading.
  std::size_t alpha = Find(lines, " producting function", analytic) + 1;
  std::size_t right = Find(lines, " with right calculations", alpha);
  const std::vector<GeneratingLine>& fromTable = r->generatingTable.lines;
  ExpectPoint(alpha + 1, fromTable.front().degree, fromTable.front().difference);
  ExpectPoint(right - 2, fromTable.back().degree, fromTable.back().difference);

  std::size_t endpoint = Find(lines, " accurate formulae Pn(+1)=+1 , Pn(-1)=(-1)^n", right);
  // The same heading was already found for the table check; starting at endpoint gets the second
  // one.
  std::size_t secondRight = Find(lines, " with right calculations", endpoint);
  ExpectPoint(endpoint + 1, r->endpoint.front().degree, r->endpoint.front().minusValue);
  ExpectPoint(secondRight - 2, r->endpoint.back().degree, r->endpoint.back().minusValue);
  EXPECT_EQ(r->endpoint.back().degree, 255);

  std::size_t compare = Find(lines, " to compare two values", secondRight);
  const std::vector<GeneratingLine>& byRecurrence = r->generatingRecurrence.lines;
  // The layout differs from the table's generating check: points start two lines after this
  // heading and run up to the line just before the next.
  ExpectPoint(secondRight + 2, byRecurrence.front().degree, byRecurrence.front().difference);
  ExpectPoint(compare - 1, byRecurrence.back().degree, byRecurrence.back().difference);

  // A prefix search, as the line goes on with a number. Starting at compare finds the first
  // sample's line, while the last sample is reached backwards from the next heading.
  std::size_t argument = Find(lines, "  argument of perigei =", compare, true);
  std::size_t operations = Find(lines, " analytical operations", argument);
  const SeriesLine& firstLine = r->samples.front().lines.front();
  const SeriesLine& lastLine = r->samples.back().lines.back();
  ExpectPoint(argument + 1, firstLine.degree, firstLine.difference);
  ExpectPoint(operations - 2, lastLine.degree, lastLine.difference);

  // The column line repeats no fixed numbers, so its beginning is enough; the first hit after
  // operations belongs to the first eccentric check.
  std::size_t radius = Find(lines, "  k   n", operations, true);
  std::size_t zonal = Find(lines, " some zonal harmonics as functions of the elements", radius);
  const RadiusCheck& firstCheck = r->eccentric.front();
  const RadiusCheck& lastCheck = r->trueAnomaly.back();
  // A check may hold no lines, and front() or back() on an empty vector is undefined, so its
  // comparison is then skipped.
  if (!firstCheck.lines.empty()) {
    ExpectPoint(radius + 1, firstCheck.lines.front().power, firstCheck.lines.front().difference);
  }
  if (!lastCheck.lines.empty()) {
    ExpectPoint(zonal - 1, lastCheck.lines.back().power, lastCheck.lines.back().difference);
  }

  // The prefix has to reach "nt": the column line of the zonal harmonics also begins with blanks,
  // n and more blanks.
  std::size_t variant = Find(lines, "    n        nt", zonal, true);
  std::size_t integration = Find(lines, "for analytic integration", variant);
  const VariantCheck& firstVariant = r->variants.front();
  const VariantCheck& lastVariant = r->variants.back();
  if (!firstVariant.lines.empty()) {
    ExpectPoint(variant + 1, firstVariant.lines.front().power,
                firstVariant.lines.front().difference);
  }
  if (!lastVariant.lines.empty()) {
    ExpectPoint(integration - 1, lastVariant.lines.back().power,
                lastVariant.lines.back().difference);
  }
}

// Every figure of one check draws its printed zeros at the same floor, also
// the figures of one orbit, whose own values alone would give another.
TEST_F(PlotsRealProtocol, FiguresOfOneCheckShareTheirFloor) {
  auto figure = std::make_unique<Figure>();
  // One slot per section; 0 means that no logarithmic figure of that section has been seen yet.
  double floors[SectionCount] = {};
  for (int n = 1; n <= FigureCount; ++n) {
    const FigureDescriptor& d = FigureOf(n);
    if (!d.fromProtocol) continue;
    ASSERT_EQ(BuildFigure(*r, n, *figure), FigureOutcome::Built) << d.name;
    AxisChoice axis = ChooseAxis(*figure);
    // A linear axis takes no part in the comparison, but its figure must still have been built.
    if (!axis.logarithmic) continue;
    double& floor = floors[static_cast<int>(d.section)];
    // The first logarithmic figure of a section sets the floor through the reference, and each
    // later one must equal it exactly.
    if (floor == 0) floor = axis.floor;
    EXPECT_EQ(axis.floor, floor) << d.name;
  }
}

}  // namespace
