// The figures drawn from a protocol and an errors table: which differences
// they show, the axis (logarithmic where the values span decades, printed
// zeros at one floor per check), the series kept apart, and a gnuplot script
// that holds only this program's own commands and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "plots/errors_table.h"
#include "plots/gnuplot_script.h"
#include "plots/plot_figures.h"
#include "plots_test_support.h"

namespace {

// EXPECT is used because ASSERT needs a function returning void. After a failed build the figure
// is therefore still returned, and tests that index its series check the sizes first.
std::unique_ptr<Figure> Built(const ProtocolWalk& r, int number) {
  auto figure = std::make_unique<Figure>();
  EXPECT_EQ(BuildFigure(r, number, *figure), FigureOutcome::Built) << FigureName(number);
  return figure;
}

// Looks a figure up by name so that tests need not depend on the numbering. Figures count from 1,
// so 0 for an unknown name cannot be mistaken for another figure.
int NumberOf(const std::string& name) {
  for (int n = 1; n <= FigureCount; ++n) {
    if (FigureName(n) == name) return n;
  }
  return 0;
}

TEST(PlotsFigures, TableEvaluationShowsBothDeviationsApart) {
  auto r = Parsed(FixtureProtocol());
  auto f = Built(*r, NumberOf("table_evaluation"));
  // An ASSERT, because the two references below would be invalid if a series were missing.
  ASSERT_EQ(f->series.size(), 2u);
  const FigureSeries& plus = f->series[0];
  const FigureSeries& minus = f->series[1];
  ASSERT_EQ(plus.y.size(), 4u);
  EXPECT_EQ(plus.x[0], 2);
  EXPECT_EQ(plus.y[0], 0.0);
  EXPECT_EQ(plus.y[2], 0.0);
  // 1.0000000000000002 - 1 = 2e-16 up to the rounding of the decimal text
  EXPECT_NEAR(plus.y[3], 2e-16, 1e-19);
  // Both sums deviate by the same amount at this degree, which is why only a horizontal shift can
  // keep the two series apart.
  EXPECT_EQ(minus.y[3], plus.y[3]);
  // equal values: the z = -1 series must not cover the z = +1 one
  EXPECT_GE(minus.shift - plus.shift, 0.4);
  std::string script;
  AppendFigureScript(*f, 1, script);
  // Degree 2 appears at 1.75 in one series and 2.25 in the other, a shift of a quarter to each
  // side. Its deviation is 0, which a logarithmic axis cannot show, so the data line carries the
  // floor 1e-17 instead.
  EXPECT_NE(script.find("\n1.75 1.000000000e-17\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\n2.25 1.000000000e-17\n"), std::string::npos);
  EXPECT_NE(f->explanation.find("up to n = 4"), std::string::npos) << f->explanation;
  EXPECT_NE(f->explanation.find("from n = 5"), std::string::npos);
  // the largest coefficient of P_5 = (63 z^5 - 70 z^3 + 15 z) / 8 is 70/8
  EXPECT_NE(f->explanation.find("to about 8.75 at n = 5"), std::string::npos) << f->explanation;
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_TRUE(axis.anyZero);
  EXPECT_DOUBLE_EQ(axis.floor, 1e-17);  // a decade below the 16th decimal
}

TEST(PlotsFigures, EndpointZerosOnLogAxisAtFloor) {
  auto r = Parsed(FixtureProtocol());
  auto f = Built(*r, NumberOf("endpoint_recurrence"));
  AxisChoice axis = ChooseAxis(*f);
  // With no positive value to take a scale from, the axis must still come out logarithmic with a
  // usable floor, and the legend or label text has to say that the points stand for zeros.
  EXPECT_TRUE(axis.allZero);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_DOUBLE_EQ(axis.floor, 1e-17);  // the same floor as the table evaluation's
  std::string script;
  AppendFigureScript(*f, 3, script);
  EXPECT_NE(script.find("set logscale y"), std::string::npos);
  // from a third of the floor to a decade above the printed place: no negative half
  EXPECT_NE(script.find("set yrange [3.333e-18:1.000e-15]"), std::string::npos) << script;
  EXPECT_NE(script.find("all printed as 0"), std::string::npos);
}

// The protocol prints absolute differences, while the figure divides each by the magnitude of its
// direct value. For the third power, 4.441e-16 / 1.3278 gives about 3.34e-16, and the minus sign
// is dropped because a logarithmic axis takes positive values only.
TEST(PlotsFigures, RadiusPowersAreRelativeDifferencesOneSeriesPerAngle) {
  auto r = Parsed(FixtureProtocol());
  auto f = Built(*r, NumberOf("radius_E_orbit1"));
  ASSERT_EQ(f->series.size(), 2u);
  EXPECT_EQ(f->series[0].label, "E = 37°");
  EXPECT_EQ(f->series[1].label, "E = 300°");
  ASSERT_EQ(f->series[0].y.size(), 4u);
  EXPECT_EQ(f->series[0].y[1], 0.0);  // " 0.000E+00"
  // "-4.441E-16" against the direct value 1.327813594540371
  EXPECT_NEAR(f->series[0].y[2], 4.441e-16 / 1.327813594540371, 1e-22);
  EXPECT_NE(f->yLabel.find("/ |direct|"), std::string::npos);
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_DOUBLE_EQ(axis.floor, 1e-20);  // below one unit in the last place of a Real80, 1.08e-19
  // The figure of all orbits has to share the floor of a single orbit's figure, or zeros would sit
  // at different heights in the two.
  EXPECT_DOUBLE_EQ(ChooseAxis(*Built(*r, NumberOf("radius_E_all"))).floor, axis.floor);

  auto v = Built(*r, NumberOf("variants_orbit1"));
  ASSERT_EQ(v->series.size(), 2u);
  EXPECT_EQ(v->series[1].label, "variant 2:  u = 0°,  v = 300°");
  EXPECT_EQ(v->series[1].x[1], 4);
}

TEST(PlotsFigures, EveryFigureOfACheckHasTheSameFloor) {
  // variant 2 becomes orbit 2's; orbit 1 alone holds the smallest difference
  std::string text =
      WithLineReplaced(FixtureProtocol(), "  variant    1    2", "  variant    2    1");
  text = WithLineReplaced(text, "    2         7            0.3739477854705983",
                          "    2         7            0.3739477854705983             4.441E-19");
  auto r = Parsed(text);
  // The figure over all orbits sets the reference. Orbit 2's figure does not contain the smallest
  // difference, so a floor worked out from each figure's own points could differ from it.
  double all = ChooseAxis(*Built(*r, NumberOf("variants_all"))).floor;
  EXPECT_DOUBLE_EQ(all, 1e-20);
  EXPECT_DOUBLE_EQ(ChooseAxis(*Built(*r, NumberOf("variants_orbit1"))).floor, all);
  EXPECT_DOUBLE_EQ(ChooseAxis(*Built(*r, NumberOf("variants_orbit2"))).floor, all);
}

TEST(PlotsFigures, OutcomesFollowTheSectionsAndTheOrbitsPresent) {
  auto r = Parsed(FixtureProtocol());
  auto figure = std::make_unique<Figure>();
  for (int n = 1; n <= FigureCount; ++n) {
    std::string name = FigureName(n);
    // The fixture has data for orbit 1 only, so figures of the other orbits have nothing to draw.
    // Looking at the last character is enough while orbit numbers have one digit. The errors
    // figure is absent too, since this call passes no errors table.
    bool absent = (name.find("_orbit") != std::string::npos && name.back() != '1') ||
                  name == "coefficient_errors";
    EXPECT_EQ(BuildFigure(*r, n, *figure), absent ? FigureOutcome::NoData : FigureOutcome::Built)
        << name;
  }
  // The text now ends within the true-anomaly checks. The eccentric section before them was
  // already finished and still builds, while the section that was cut and the variants after it
  // report SectionIncomplete. One Figure object is reused throughout, so each build must replace
  // what the last one left.
  auto cut = Parsed(CutBeforeLine(FixtureProtocol(), "angle=  154.000000000"));
  EXPECT_EQ(BuildFigure(*cut, NumberOf("radius_E_all"), *figure), FigureOutcome::Built);
  EXPECT_EQ(BuildFigure(*cut, NumberOf("radius_v_all"), *figure), FigureOutcome::SectionIncomplete);
  EXPECT_EQ(BuildFigure(*cut, NumberOf("variants_orbit1"), *figure),
            FigureOutcome::SectionIncomplete);
  EXPECT_NE(figure->absence.find("Not plotted"), std::string::npos);
}

TEST(PlotsFigures, TitlesTakeTheirNumbersFromTheProtocol) {
  // The replaced heading carries 0.60 and 0.40 where the fixture has other values, so a title with
  // fixed numbers would fail. The page title shortens them to 0.6 and 0.4, while the figure's own
  // title keeps two decimals.
  std::string text = WithLineReplaced(
      FixtureProtocol(), " alpha=      0.70",
      " alpha=      0.60  z=      0.40  producting function=    1.1250879009260239");
  auto r = Parsed(CutBeforeLine(text, "          inclination =    0"));
  auto figure = std::make_unique<Figure>();
  EXPECT_EQ(BuildFigure(*r, NumberOf("gf_table"), *figure), FigureOutcome::Built);
  EXPECT_NE(figure->pageTitle.find("α = 0.6, z = 0.4"), std::string::npos) << figure->pageTitle;
  EXPECT_NE(figure->title.find("α = 0.60, z = 0.40"), std::string::npos) << figure->title;
  // the comparison is cut inside its first sample, and the title says so when drawn
  EXPECT_EQ(BuildFigure(*r, NumberOf("series_recurrence"), *figure),
            FigureOutcome::SectionIncomplete);
  auto full = Parsed(FixtureProtocol());
  EXPECT_EQ(BuildFigure(*full, NumberOf("series_recurrence"), *figure), FigureOutcome::Built);
  // The number of samples is put into words from what was read, not from the five that a full
  // protocol holds.
  EXPECT_NE(figure->title.find("two random samples"), std::string::npos) << figure->title;
  EXPECT_EQ(BuildFigure(*full, NumberOf("radius_v_orbit1"), *figure), FigureOutcome::Built);
  EXPECT_NE(figure->explanation.find("its two random angles"), std::string::npos);
}

TEST(PlotsFigures, CoefficientErrorsOneSeriesPerFileOnALogAxis) {
  auto r = Parsed(FixtureProtocol());
  ErrorsTable errors;
  ParseErrorsTable(ErrorsFixture(), errors);
  ASSERT_TRUE(errors.complete) << DescribeErrorsProblem(errors);
  auto f = std::make_unique<Figure>();
  ASSERT_EQ(BuildFigure(*r, errors, NumberOf("coefficient_errors"), *f), FigureOutcome::Built);
  // in the order of the pipeline's files, whatever the table's order
  ASSERT_EQ(f->series.size(), 3u);
  EXPECT_EQ(f->series[0].label, "lect0201.res");
  EXPECT_EQ(f->series[1].label, "lect0201.rez");
  EXPECT_EQ(f->series[2].label, "lect0301.rez");
  ASSERT_EQ(f->series[0].y.size(), 3u);
  // This point is the table's third row, yet it comes second in its series, because rows are
  // grouped by result file before drawing.
  EXPECT_EQ(f->series[0].x[1], 53);
  EXPECT_DOUBLE_EQ(f->series[0].y[1], 0.0312);
  EXPECT_NE(f->explanation.find("(1 do)"), std::string::npos) << f->explanation;
  EXPECT_NE(f->explanation.find("Largest: 1.25 (lect0301.rez, degree 13)"), std::string::npos);
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_DOUBLE_EQ(axis.floor, 1e-4);  // a decade below the smallest error, 0.001
  std::string script;
  AppendFigureScript(*f, NumberOf("coefficient_errors"), script);
  EXPECT_NE(script.find("(1.000e+00) with lines"), std::string::npos);  // the tolerance
  EXPECT_NE(script.find("set output \"coefficient_errors.svg\""), std::string::npos);

  // The row lacks its third field. The protocol itself is whole, so the outcome shows that this
  // figure depends on the errors table being complete, and the reason goes into absence.
  ErrorsTable broken;
  ParseErrorsTable("# file degree error_over_tolerance\nlect0201.res 2\n", broken);
  EXPECT_EQ(BuildFigure(*r, broken, NumberOf("coefficient_errors"), *f),
            FigureOutcome::SectionIncomplete);
  EXPECT_NE(f->absence.find("malformed"), std::string::npos);
}

// The floor is compared only when logarithmic is true; the linear case leaves it at 0.
struct AxisCase {
  const char* name;
  double values[3];
  bool logarithmic;
  double floor;
};

// The largest error is told on the side of the tolerance line it lies: a
// value just below 1 is not rounded up to "1".
TEST(PlotsFigures, LargestCoefficientErrorKeepsItsSideOfOne) {
  // Each expected text ends in a blank so that it pins the whole number: "Largest: 1 " does not
  // match 1.00004 or 1.25. Four digits are enough for 0.99962, but 0.9999999 and 1.00004 would
  // both round to 1 and so must keep more.
  struct Case {
    const char* error;
    const char* shown;
  };
  const Case cases[] = {{"0.99962", "Largest: 0.9996 "},  {"0.9999999", "Largest: 0.9999999 "},
                        {"1.00004", "Largest: 1.00004 "}, {"1", "Largest: 1 "},
                        {"0.25", "Largest: 0.25 "},       {"1.25", "Largest: 1.25 "}};
  auto r = Parsed(FixtureProtocol());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ErrorsTable errors;
    // The small first row makes sure that the largest error is really searched for, not taken from
    // the first row read.
    ParseErrorsTable(
        std::string("# file degree error_over_tolerance\nlect0201.res 2 0.001\nlect0301.rez 13 ") +
            c.error + "\n",
        errors);
    ASSERT_TRUE(errors.complete) << DescribeErrorsProblem(errors);
    auto f = std::make_unique<Figure>();
    ASSERT_EQ(BuildFigure(*r, errors, NumberOf("coefficient_errors"), *f), FigureOutcome::Built);
    EXPECT_NE(f->explanation.find(c.shown), std::string::npos) << f->explanation;
  }
}

class PlotsAxis : public testing::TestWithParam<AxisCase> {};

TEST_P(PlotsAxis, LogForDecadesOrZeros) {
  const AxisCase& c = GetParam();
  auto f = std::make_unique<Figure>();
  // Stands for a check printed to 16 decimals; one decade below it gives the floor 1e-17 that most
  // of the cases expect.
  f->resolution = 1e-16;
  FigureSeries& series = f->series.emplace_back();
  for (int i = 0; i < 3; ++i) {
    series.x.push_back(i + 1);
    series.y.push_back(c.values[i]);
  }
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_EQ(axis.logarithmic, c.logarithmic);
  if (c.logarithmic) {
    EXPECT_DOUBLE_EQ(axis.floor, c.floor);
  }
}

// The first two cases sit on either side of the limit: 1e-1 / 1e-3 is 100, exactly two decades,
// and stays linear, while 2e-1 / 1e-3 is 200 and turns logarithmic. A value below the resolution
// lowers the floor: 4.4e-20 lies in the decade that starts at 1e-20, so the floor goes one further
// down, to 1e-21.
INSTANTIATE_TEST_SUITE_P(
    Values, PlotsAxis,
    testing::Values(AxisCase{"WithinTwoDecades", {1e-3, 5e-2, 1e-1}, false, 0},
                    AxisCase{"BeyondTwoDecades", {1e-3, 5e-2, 2e-1}, true, 1e-17},
                    AxisCase{"ZeroAndPrintedPlaces", {0, 3e-16, 5e-16}, true, 1e-17},
                    AxisCase{"ZeroAndShortForms", {0, 4.4e-20, 1e-18}, true, 1e-21},
                    AxisCase{"ZeroAndLargeValues", {0, 0.5, 0.7}, true, 1e-17},
                    AxisCase{"AllZero", {0, 0, 0}, true, 1e-17}),
    [](const testing::TestParamInfo<AxisCase>& param) { return std::string(param.param.name); });

// Every script line is one of the program's own commands, a continuation of
// its plot command, or a data line of two numbers.
bool IsOwnScriptLine(const std::string& line) {
  // These are prefixes, matched at the very start of the line. The entries with leading blanks are
  // continuations of a plot command, so a change to the script's indentation has to be repeated
  // here.
  static const char* const starts[] = {"#",       "set ",      "unset ",     "reset",      "plot ",
                                       "replot",  "eval(",     "pngterm = ", "svgterm = ", "EOD",
                                       "     $f", "     NaN ", "     ("};
  for (const char* start : starts) {
    if (line.rfind(start, 0) == 0) return true;
  }
  // A line starting with $f is accepted only when it opens a data block, which its " << EOD"
  // shows.
  if (line.rfind("$f", 0) == 0) return line.find(" << EOD") != std::string::npos;
  std::istringstream numbers(line);
  double x = 0, y = 0;
  std::string rest;
  // Exactly two numbers pass: "1.75 1.000000000e-17" is accepted, but a third token of any kind
  // makes the last read succeed and the line is refused.
  return static_cast<bool>(numbers >> x >> y) && !(numbers >> rest);
}

// The altered lines hold quotes, backticks, system() and "!", which gnuplot would act on if they
// were copied into the script. Figures are built from parsed numbers and fixed texts, so none of
// it may turn up in the output.
TEST(PlotsFigures, ScriptCarriesNoTextOfTheProtocol) {
  std::string text =
      WithLineReplaced(FixtureProtocol(), "(r_0/r)**1*P_(2)(z/r)", "\"; system(\"touch pwned\") #");
  text = WithLineReplaced(text, "    4      1.1250879009",
                          "    4      1.1250879009  `touch pwned` \"; !touch pwned");
  auto r = Parsed(text);
  // The preamble is included so that its lines go through the same check as those of the figures.
  std::string script = ScriptPreamble();
  auto figure = std::make_unique<Figure>();
  for (int n = 1; n <= FigureCount; ++n) {
    // Figures whose section is malformed are skipped, as the plotting of a damaged protocol would
    // do, so the script holds the remaining ones.
    if (BuildFigure(*r, n, *figure) == FigureOutcome::Built) AppendFigureScript(*figure, n, script);
  }
  EXPECT_EQ(script.find("pwned"), std::string::npos);
  EXPECT_EQ(script.find("gf_table.png"), std::string::npos);  // its section is malformed
  EXPECT_NE(script.find("set output \"table_evaluation.png\""), std::string::npos);
  EXPECT_NE(script.find("set output \"table_evaluation.svg\""), std::string::npos);
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    EXPECT_TRUE(IsOwnScriptLine(line)) << line;
    // the only string literals are the program's: titles, labels, file names
    if (line.rfind("set output", 0) == 0) {
      EXPECT_TRUE(line.find(".png\"") != std::string::npos ||
                  line.find(".svg\"") != std::string::npos)
          << line;
    }
  }
}

TEST(PlotsFigures, QuotingKeepsGnuplotStringsClosed) {
  // The quote and the backslash each gain a backslash, and the line break becomes the two
  // characters \n, so the string stays on one script line and ends only at its own closing quote.
  EXPECT_EQ(QuotedForGnuplot("a\"b\\c\nd"), "\"a\\\"b\\\\c\\nd\"");
}

}  // namespace
