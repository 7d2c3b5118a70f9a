// The figures drawn from a protocol: which differences they show, the axis
// (logarithmic where the values span decades, printed zeros at a floor), and
// a gnuplot script that holds only this program's own commands and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "gnuplot_script.h"
#include "plot_figures.h"
#include "plots_test_support.h"

namespace {

std::unique_ptr<Figure> Built(const ProtocolRecord& r, int number) {
  auto figure = std::make_unique<Figure>();
  EXPECT_EQ(BuildFigure(r, number, *figure), FigureOutcome::Built) << FigureName(number);
  return figure;
}

int NumberOf(const std::string& name) {
  for (int n = 1; n <= FigureCount; ++n) {
    if (FigureName(n) == name) return n;
  }
  return 0;
}

TEST(PlotsFigures, TableEvaluationShowsTheDeviationFromPlusMinusOne) {
  auto r = Parsed(FixtureProtocol());
  auto f = Built(*r, NumberOf("table_evaluation"));
  ASSERT_EQ(f->seriesCount, 2);
  const FigureSeries& plus = f->series[1];
  ASSERT_EQ(plus.count, 4);
  EXPECT_EQ(plus.x[1], 2);
  EXPECT_EQ(plus.y[1], 0.0);
  EXPECT_EQ(plus.y[3], 0.0);
  // 1.0000000000000002 - 1 = 2e-16 up to the rounding of the decimal text
  EXPECT_NEAR(plus.y[4], 2e-16, 1e-19);
  EXPECT_EQ(f->series[2].y[4], plus.y[4]);
  EXPECT_NE(f->explanation.find("up to n = 4"), std::string::npos) << f->explanation;
  EXPECT_NE(f->explanation.find("from n = 5"), std::string::npos);
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_TRUE(axis.anyZero);
  EXPECT_DOUBLE_EQ(axis.floor, 1e-17);  // a decade below the 16th decimal
}

TEST(PlotsFigures, EndpointValuesAllPrintedExactlyGiveALinearAxisAroundZero) {
  auto r = Parsed(FixtureProtocol());
  auto f = Built(*r, NumberOf("endpoint_recurrence"));
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_TRUE(axis.allZero);
  EXPECT_FALSE(axis.logarithmic);
  std::string script;
  AppendFigureScript(*f, 3, script);
  EXPECT_EQ(script.find("logscale"), std::string::npos);
  EXPECT_NE(script.find("set ytics ("), std::string::npos);
  EXPECT_NE(script.find("all printed as 0"), std::string::npos);
}

TEST(PlotsFigures, RadiusOrbitFigureHasOneSeriesPerAngle) {
  auto r = Parsed(FixtureProtocol());
  auto f = Built(*r, NumberOf("radius_E_orbit1"));
  ASSERT_EQ(f->seriesCount, 2);
  EXPECT_EQ(f->series[1].label, "E = 37°");
  EXPECT_EQ(f->series[2].label, "E = 300°");
  EXPECT_EQ(f->series[1].count, 4);
  EXPECT_EQ(f->series[1].y[2], 0.0);                  // " 0.000E+00"
  EXPECT_NEAR(f->series[1].y[3], 4.441e-16, 1e-22);   // "-4.441E-16"
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_TRUE(axis.logarithmic);
  EXPECT_DOUBLE_EQ(axis.floor, 1e-17);  // below the smallest value printed, 1.110E-16

  auto v = Built(*r, NumberOf("variants_orbit1"));
  ASSERT_EQ(v->seriesCount, 2);
  EXPECT_EQ(v->series[2].label, "variant 2:  u = 0°,  v = 300°");
  EXPECT_EQ(v->series[2].x[2], 4);
}

TEST(PlotsFigures, OutcomesFollowTheSectionsAndTheOrbitsPresent) {
  auto r = Parsed(FixtureProtocol());
  auto figure = std::make_unique<Figure>();
  for (int n = 1; n <= FigureCount; ++n) {
    std::string name = FigureName(n);
    bool otherOrbit = name.find("_orbit") != std::string::npos && name.back() != '1';
    EXPECT_EQ(BuildFigure(*r, n, *figure), otherOrbit ? FigureOutcome::NoData : FigureOutcome::Built)
        << name;
  }
  auto cut = Parsed(CutBeforeLine(FixtureProtocol(), "angle=  154.000000000"));
  EXPECT_EQ(BuildFigure(*cut, NumberOf("radius_E_all"), *figure), FigureOutcome::Built);
  EXPECT_EQ(BuildFigure(*cut, NumberOf("radius_v_all"), *figure), FigureOutcome::SectionIncomplete);
  EXPECT_EQ(BuildFigure(*cut, NumberOf("variants_orbit1"), *figure),
            FigureOutcome::SectionIncomplete);
}

struct AxisCase {
  double values[3];
  bool logarithmic;
  double floor;
};

class PlotsAxis : public testing::TestWithParam<AxisCase> {};

TEST_P(PlotsAxis, LogarithmicWhereTheValuesSpanDecadesOrIncludeZeros) {
  const AxisCase& c = GetParam();
  auto f = std::make_unique<Figure>();
  f->resolution = 1e-16;
  f->seriesCount = 1;
  f->series[1].count = 3;
  for (int i = 1; i <= 3; ++i) {
    f->series[1].x[i] = i;
    f->series[1].y[i] = c.values[i - 1];
  }
  AxisChoice axis = ChooseAxis(*f);
  EXPECT_EQ(axis.logarithmic, c.logarithmic);
  if (c.logarithmic) {
    EXPECT_DOUBLE_EQ(axis.floor, c.floor);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, PlotsAxis,
                         testing::Values(AxisCase{{1e-3, 5e-2, 1e-1}, false, 0},
                                         AxisCase{{1e-3, 5e-2, 2e-1}, true, 1e-17},
                                         AxisCase{{0, 3e-16, 5e-16}, true, 1e-17},
                                         AxisCase{{0, 4.4e-20, 1e-18}, true, 1e-21},
                                         AxisCase{{0, 0.5, 0.7}, true, 1e-17},
                                         AxisCase{{0, 0, 0}, false, 0}));

// Every script line is one of the program's own commands, a continuation of
// its plot command, or a data line of two numbers.
bool IsOwnScriptLine(const std::string& line) {
  static const char* const starts[] = {"#", "set ", "unset ", "reset", "plot ", "replot", "eval(",
                                       "pngterm = ", "svgterm = ", "EOD", "     $f", "     NaN "};
  for (const char* start : starts) {
    if (line.rfind(start, 0) == 0) return true;
  }
  if (line.rfind("$f", 0) == 0) return line.find(" << EOD") != std::string::npos;
  std::istringstream numbers(line);
  double x = 0, y = 0;
  std::string rest;
  return static_cast<bool>(numbers >> x >> y) && !(numbers >> rest);
}

TEST(PlotsFigures, ScriptCarriesNoTextOfTheProtocol) {
  std::string text = WithLineReplaced(FixtureProtocol(), "(r_0/r)**1*P_(2)(z/r)",
                                      "\"; system(\"touch pwned\") #");
  text = WithLineReplaced(text, "    4      1.1250879009",
                          "    4      1.1250879009  `touch pwned` \"; !touch pwned");
  auto r = Parsed(text);
  std::string script = ScriptPreamble();
  auto figure = std::make_unique<Figure>();
  for (int n = 1; n <= FigureCount; ++n) {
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
      EXPECT_TRUE(line.find(".png\"") != std::string::npos || line.find(".svg\"") != std::string::npos)
          << line;
    }
  }
}

TEST(PlotsFigures, QuotingKeepsGnuplotStringsClosed) {
  EXPECT_EQ(QuotedForGnuplot("a\"b\\c\nd"), "\"a\\\"b\\\\c\\nd\"");
}

}  // namespace
