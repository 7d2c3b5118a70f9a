// The protocol of a real run of the seminar (the shared run of the test
// support): every section complete, the pipeline's counts per check, and the
// first and last point of each series against the protocol's own lines.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plots/gnuplot_script.h"
#include "plots/plot_figures.h"
#include "plots_test_support.h"

namespace {

int Degree(const ProtocolLine& line) { return static_cast<int>(line.v[0]); }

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
    ASSERT_GE(numbers.size(), 2u) << lines[i];
    EXPECT_EQ(static_cast<int>(numbers.front()), degree) << lines[i];
    EXPECT_EQ(numbers.back(), last) << lines[i];
  }
  std::string text;
  std::vector<std::string> lines;
  std::unique_ptr<ProtocolWalk> r;
};

TEST_F(PlotsRealProtocol, EverySectionIsComplete) {
  EXPECT_EQ(DescribeIncompleteSections(*r), "");
  EXPECT_EQ(CompleteCheckCount(*r), 8);
}

TEST_F(PlotsRealProtocol, CountsPerCheck) {
  EXPECT_EQ(r->table.size(), 52u);
  EXPECT_EQ(r->fromTable.lines.size(), 52u);
  EXPECT_EQ(r->endpoint.size(), 254u);
  EXPECT_EQ(r->byRecurrence.lines.size(), 254u);
  ASSERT_EQ(GroupsRead(r->samples).size(), 5u);
  for (const SampleGroup& sample : r->samples) EXPECT_EQ(sample.lines.size(), 49u);
  EXPECT_EQ(GroupsRead(r->eccentric).size() + GroupsRead(r->trueAnomaly).size(), 72u);
  EXPECT_EQ(GroupsRead(r->eccentric).size(), 36u);
  EXPECT_EQ(GroupsRead(r->variants).size(), 36u);
}

TEST_F(PlotsRealProtocol, FirstAndLastPointsAreTheProtocolsLines) {
  std::size_t table = Find(lines, " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n");
  std::size_t analytic = Find(lines, " with analytic expression");
  ExpectPoint(table + 2, Degree(r->table.front()), r->table.front().v[TableMinusSum]);
  ExpectPoint(analytic - 2, Degree(r->table.back()), r->table.back().v[TableMinusSum]);
  EXPECT_EQ(Degree(r->table.back()), 53);

  std::size_t alpha = Find(lines, " producting function", analytic) + 1;
  std::size_t right = Find(lines, " with right calculations", alpha);
  const std::vector<ProtocolLine>& fromTable = r->fromTable.lines;
  ExpectPoint(alpha + 1, Degree(fromTable.front()), fromTable.front().v[GeneratingDifference]);
  ExpectPoint(right - 2, Degree(fromTable.back()), fromTable.back().v[GeneratingDifference]);

  std::size_t endpoint = Find(lines, " accurate formulae Pn(+1)=+1 , Pn(-1)=(-1)^n", right);
  std::size_t secondRight = Find(lines, " with right calculations", endpoint);
  ExpectPoint(endpoint + 1, Degree(r->endpoint.front()), r->endpoint.front().v[EndpointMinusValue]);
  ExpectPoint(secondRight - 2, Degree(r->endpoint.back()),
              r->endpoint.back().v[EndpointMinusValue]);
  EXPECT_EQ(Degree(r->endpoint.back()), 255);

  std::size_t compare = Find(lines, " to compare two values", secondRight);
  const std::vector<ProtocolLine>& byRecurrence = r->byRecurrence.lines;
  ExpectPoint(secondRight + 2, Degree(byRecurrence.front()),
              byRecurrence.front().v[GeneratingDifference]);
  ExpectPoint(compare - 1, Degree(byRecurrence.back()),
              byRecurrence.back().v[GeneratingDifference]);

  std::size_t argument = Find(lines, "  argument of perigei =", compare, true);
  std::size_t operations = Find(lines, " analytical operations", argument);
  const ProtocolLine& firstLine = r->samples.front().lines.front();
  const ProtocolLine& lastLine = r->samples.back().lines.back();
  ExpectPoint(argument + 1, Degree(firstLine), firstLine.v[SeriesDifference]);
  ExpectPoint(operations - 2, Degree(lastLine), lastLine.v[SeriesDifference]);

  std::size_t radius = Find(lines, "  k   n", operations, true);
  std::size_t zonal = Find(lines, " some zonal harmonics as functions of the elements", radius);
  const RadiusGroup& firstCheck = r->eccentric.front();
  const RadiusGroup& lastCheck = r->trueAnomaly.back();
  if (!firstCheck.lines.empty()) {
    ExpectPoint(radius + 1, Degree(firstCheck.lines.front()),
                firstCheck.lines.front().v[CheckDifference]);
  }
  if (!lastCheck.lines.empty()) {
    ExpectPoint(zonal - 1, Degree(lastCheck.lines.back()),
                lastCheck.lines.back().v[CheckDifference]);
  }

  std::size_t variant = Find(lines, "    n        nt", zonal, true);
  std::size_t integration = Find(lines, "for analytic integration", variant);
  const VariantGroup& firstVariant = r->variants.front();
  const VariantGroup& lastVariant = r->variants.back();
  if (!firstVariant.lines.empty()) {
    ExpectPoint(variant + 1, Degree(firstVariant.lines.front()),
                firstVariant.lines.front().v[CheckDifference]);
  }
  if (!lastVariant.lines.empty()) {
    ExpectPoint(integration - 1, Degree(lastVariant.lines.back()),
                lastVariant.lines.back().v[CheckDifference]);
  }
}

// A line that does not belong, inside a sample of the pipeline's 49 lines: it
// is noted at its line, and the lines after it (the sample's last one too) and
// the sections after it are read as before.
TEST_F(PlotsRealProtocol, ALineTooManyIsNotedAndTheRestStaysInStep) {
  std::size_t at =
      Find(lines, "  argument of perigei =", 0, true) + 9;  // the first sample's degree 10
  std::vector<std::string> damaged = lines;
  damaged.insert(damaged.begin() + static_cast<long>(at),
                 lines[Find(lines, "  k   n", 0, true) + 1]);
  auto d = Parsed(JoinCrLfLines(damaged));
  EXPECT_EQ(MarkOf(*d, Section::SeriesComparison).damagedLine, static_cast<int>(at) + 1);
  ASSERT_EQ(d->samples[0].lines.size(), 49u);
  EXPECT_EQ(Degree(d->samples[0].lines.back()), 50);
  EXPECT_EQ(d->samples[0].lines.back().v[SeriesDifference],
            r->samples[0].lines.back().v[SeriesDifference]);
  EXPECT_EQ(d->samples[1].inclination.v[0], r->samples[1].inclination.v[0]);
  for (Section s : PlotSections) {
    if (s != Section::SeriesComparison) EXPECT_TRUE(SectionWhole(*d, s)) << SectionName(s);
  }
}

// A line that does not belong, inserted before the line that begins with
// `before` (the n-th such line, or `offset` lines after it): noted at its
// place as damage of `section`, and every group keeps its place and its lines.
struct StrayCase {
  const char* name;
  const char* before;
  int nth;
  const char* stray;  // the line inserted
  Section section;
  int offset = 0;  // lines after the n-th line beginning so
};

class PlotsStrayLine : public PlotsRealProtocol, public testing::WithParamInterface<StrayCase> {};

TEST_P(PlotsStrayLine, IsNotedAndTheGroupsKeepTheirPlaces) {
  const StrayCase& c = GetParam();
  std::size_t at = 0;
  for (int k = 0; k < c.nth; ++k) at = Find(lines, c.before, k == 0 ? 0 : at + 1, true);
  std::vector<std::string> damaged = lines;
  at += static_cast<std::size_t>(c.offset);
  damaged.insert(damaged.begin() + static_cast<long>(at), c.stray);
  auto d = Parsed(JoinCrLfLines(damaged));
  EXPECT_EQ(MarkOf(*d, c.section).damagedLine, static_cast<int>(at) + 1)
      << MarkOf(*d, c.section).damage;
  ASSERT_EQ(d->faults.size(), 1u) << d->faults.back().line << " " << d->faults.back().text;
  for (std::size_t g = 0; g < r->samples.size(); ++g) {
    EXPECT_EQ(d->samples[g].lines.size(), r->samples[g].lines.size()) << "sample " << g + 1;
  }
  for (std::size_t g = 0; g < r->eccentric.size(); ++g) {
    EXPECT_EQ(d->eccentric[g].angle.v[0], r->eccentric[g].angle.v[0]) << "check " << g + 1;
    EXPECT_EQ(d->trueAnomaly[g].lines.size(), r->trueAnomaly[g].lines.size()) << "check " << g + 1;
  }
  EXPECT_EQ(d->allTerms.line, r->allTerms.line + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlotsStrayLine,
    testing::Values(
        StrayCase{"RadiusColumnsBetweenSamples", "          inclination =", 5,
                  "  k   n                    value in km                   dif",
                  Section::SeriesComparison},
        StrayCase{"SampleHeadingBetweenRadiusChecks", "to compare (a/r0*(1-e*cos(E))**k", 3,
                  "          inclination =   45  in degree", Section::RadiusEccentric},
        StrayCase{"EmptyLineBetweenRadiusChecks", "to compare ((r0/a*(1-e*e))*(1+e*cos(v))**k", 2,
                  "", Section::RadiusTrue},
        StrayCase{"VariantTitleAmongRadiusLines", "  k   n", 3, "  variant    4    2",
                  Section::RadiusEccentric, 2},
        StrayCase{"EmptyLineAmongSampleLines", "          inclination =", 2, "",
                  Section::SeriesComparison, 10},
        StrayCase{"TitleBetweenRadiusChecks", "to compare ((r0/a*(1-e*e))*(1+e*cos(v))**k", 7,
                  " Seminar 3. the Main problem.", Section::RadiusTrue}),
    [](const testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

// A check's title replaced by a line of an earlier section, which no line
// near it explains: noted there, and the walk goes on to the protocol's end.
TEST_F(PlotsRealProtocol, AnEarlierSectionsLineInAGroupsPlaceDoesNotStopTheWalk) {
  std::size_t at = Find(lines, "to compare (a/r0*(1-e*cos(E))**k", 0);
  at = Find(lines, "to compare (a/r0*(1-e*cos(E))**k", at + 1);
  std::vector<std::string> damaged = lines;
  damaged[at] = "          inclination =   45  in degree";
  auto d = Parsed(JoinCrLfLines(damaged));
  EXPECT_EQ(MarkOf(*d, Section::RadiusEccentric).damagedLine, static_cast<int>(at) + 1);
  for (Section s : {Section::RadiusTrue, Section::Variants, Section::ClosingLines}) {
    EXPECT_TRUE(SectionWhole(*d, s)) << SectionName(s);
  }
  EXPECT_EQ(d->allTerms.line, r->allTerms.line);
}

// Every figure of one check draws its printed zeros at the same floor, also
// the figures of one orbit, whose own values alone would give another.
TEST_F(PlotsRealProtocol, FiguresOfOneCheckShareTheirFloor) {
  auto figure = std::make_unique<Figure>();
  double floors[ProtocolSectionCount] = {};
  for (int n = 1; n <= FigureCount; ++n) {
    const FigureDescriptor& d = FigureOf(n);
    if (!d.fromProtocol) continue;
    ASSERT_EQ(BuildFigure(*r, n, *figure), FigureOutcome::Built) << d.name;
    AxisChoice axis = ChooseAxis(*figure);
    if (!axis.logarithmic) continue;
    double& floor = floors[static_cast<int>(d.section)];
    if (floor == 0) floor = axis.floor;
    EXPECT_EQ(axis.floor, floor) << d.name;
  }
}

}  // namespace
