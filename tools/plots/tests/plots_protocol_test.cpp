// The protocol's model as the plots read it: the fixture's sections and
// series, protocols cut off, with a section missing or with a line that breaks
// its section's format, and the rules for lines and numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "plots_test_support.h"

namespace {

// Converts the same digits as the fixture prints, at long double precision, so that EXPECT_EQ can
// compare exactly. A literal such as 0.70 would be rounded to double first and could differ; whole
// numbers such as 37.0L are exact and need no conversion.
long double Real(const char* text) { return std::strtold(text, nullptr); }

// On failure prints where and why the section was marked, which a bare true or false would not
// tell.
void ExpectComplete(const ProtocolWalk& r, Section s) {
  EXPECT_TRUE(SectionWhole(r, s)) << SectionName(s) << ": line " << MarkOf(r, s).damagedLine << " "
                                  << MarkOf(r, s).damage;
}

TEST(PlotsProtocol, FixtureGivesEverySectionComplete) {
  auto r = Parsed(FixtureProtocol());
  for (Section s : PlotSections) ExpectComplete(*r, s);
  EXPECT_EQ(DescribeIncompleteSections(*r), "");
  // The closing lines are a section but not a check: they do not enter this count, as the test
  // with the unended last line shows.
  EXPECT_EQ(CompleteCheckCount(*r), 8);
  EXPECT_FALSE(r->cutOff);
}

TEST(PlotsProtocol, FixtureSeriesCarryTheirLines) {
  auto r = Parsed(FixtureProtocol());
  // Fatal, since the lines below index into the vector. Four lines hold the degrees 2 to 5, so
  // index 3 is degree 5.
  ASSERT_EQ(r->table.size(), 4u);
  EXPECT_EQ(r->table[0].v[TableDegree], 2);
  EXPECT_EQ(r->table[3].v[TableDegree], 5);
  EXPECT_EQ(r->table[3].v[TableTerms], 3);
  EXPECT_EQ(r->table[3].v[TablePlusSum], Real("1.0000000000000002"));
  EXPECT_EQ(r->table[3].v[TableMinusSum], Real("-1.0000000000000002"));

  ASSERT_EQ(r->fromTable.lines.size(), 4u);
  EXPECT_EQ(r->fromTable.alpha.v[AlphaValue], Real("0.70"));
  EXPECT_EQ(r->fromTable.alpha.v[AlphaZ], Real("0.50"));
  EXPECT_EQ(r->fromTable.alpha.v[AlphaClosedForm], Real("1.1250879009260239"));
  EXPECT_EQ(r->fromTable.lines[0].v[GeneratingDifference], Real("0.1636620990739761"));
  EXPECT_EQ(r->fromTable.lines[3].v[GeneratingDegree], 5);

  ASSERT_EQ(r->endpoint.size(), 4u);
  // Index 1 is degree 3, where Pn(-1) = (-1)^3 = -1.
  EXPECT_EQ(r->endpoint[1].v[EndpointMinusValue], -1.0L);

  ASSERT_EQ(r->byRecurrence.lines.size(), 4u);
  EXPECT_EQ(r->byRecurrence.alpha.v[AlphaValue], Real("0.90"));
  EXPECT_EQ(r->byRecurrence.lines[0].v[GeneratingDifference], Real("-0.6157401601683793"));

  std::vector<const SampleGroup*> samples = GroupsRead(r->samples);
  // Two samples are enough for a complete section here, although the messages count "of 5"; the
  // radius checks and variants are likewise two of 36. What completes a section in the fixture is
  // the text that follows it.
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0]->inclination.v[0], 37);
  EXPECT_EQ(samples[0]->argument.v[0], 212);
  EXPECT_EQ(samples[1]->inclination.v[0], 0);
  EXPECT_EQ(samples[1]->lines.size(), 4u);
  EXPECT_EQ(samples[0]->lines[2].v[SeriesDifference], Real("0.0000000000000002"));

  std::vector<const RadiusGroup*> eccentric = GroupsRead(r->eccentric);
  ASSERT_EQ(eccentric.size(), 2u);
  const RadiusGroup& first = *eccentric[0];
  EXPECT_EQ(first.semiAxis.v[0], Real("7015.954000"));
  EXPECT_EQ(first.eccentricity.v[0], Real("0.001000000"));
  EXPECT_EQ(first.angle.v[0], 37.0L);
  ASSERT_EQ(first.lines.size(), 4u);
  // A difference may be printed in two ways. 2.220E-16 and a zero in that notation set shortForm,
  // while 0.000000000000001 on the last line does not; both must arrive as plain numbers.
  EXPECT_TRUE(first.lines[0].shortForm);
  EXPECT_EQ(first.lines[0].v[CheckDifference], Real("2.220E-16"));
  EXPECT_TRUE(first.lines[1].shortForm);
  EXPECT_EQ(first.lines[1].v[CheckDifference], 0.0L);
  EXPECT_FALSE(first.lines[3].shortForm);
  EXPECT_EQ(first.lines[3].v[CheckDifference], Real("0.000000000000001"));
  EXPECT_EQ(first.lines[3].v[CheckTerms], 5);
  EXPECT_EQ(eccentric[1]->angle.v[0], 300.0L);

  std::vector<const RadiusGroup*> trueAnomaly = GroupsRead(r->trueAnomaly);
  ASSERT_EQ(trueAnomaly.size(), 2u);
  EXPECT_EQ(trueAnomaly[0]->angle.v[0], 154.0L);
  EXPECT_EQ(trueAnomaly[1]->lines.size(), 4u);

  std::vector<const VariantGroup*> variants = GroupsRead(r->variants);
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_EQ(variants[0]->title.v[VariantOrbit], 1);
  EXPECT_EQ(variants[0]->title.v[VariantNumber], 1);
  EXPECT_EQ(variants[0]->orbit.v[VariantInclination], Real("51.200000"));
  EXPECT_EQ(variants[0]->angles.v[VariantU], 90.0L);
  EXPECT_EQ(variants[0]->angles.v[VariantV], 45.0L);
  EXPECT_EQ(variants[0]->lines[1].v[CheckDifference], Real("0.0000000000000011"));
  // Groups of one section may differ in length: the second variant has two lines, so the size is
  // checked before index 1 is used.
  ASSERT_EQ(variants[1]->lines.size(), 2u);
  EXPECT_EQ(variants[1]->lines[1].v[CheckPower], 4);
  EXPECT_EQ(variants[1]->lines[1].v[CheckTerms], 48);
}

// The fixture cut before the first line containing `marker`: the sections
// before `cut` are complete, `cut` is cut off, the later ones are missing.
struct CutCase {
  // Becomes the test's name, so it must be unique and free of blanks and punctuation.
  const char* name;
  // The first line containing this text is where the cut falls, so the marker has to be long
  // enough not to match an earlier line.
  const char* marker;
  Section cut;
  // Only a part of the description, because the sections named missing follow it in the same
  // message.
  const char* message;
};

class PlotsProtocolCut : public testing::TestWithParam<CutCase> {};

TEST_P(PlotsProtocolCut, NamesCutAndMissing) {
  const CutCase& c = GetParam();
  auto r = Parsed(CutBeforeLine(FixtureProtocol(), c.marker));
  std::string message = DescribeIncompleteSections(*r);
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
  for (Section s : PlotSections) {
    // Compares enumerators, so Section must list its values in the order in which the protocol
    // prints the sections. A value out of order would be expected complete where it is missing, or
    // the reverse.
    if (s < c.cut) {
      ExpectComplete(*r, s);
    } else if (s == c.cut) {
      // opened is nonzero once the section's heading has been read and stays 0 for a section that
      // never began. This separates "cut off" from "missing".
      EXPECT_NE(MarkOf(*r, s).opened, 0);
      EXPECT_FALSE(SectionWhole(*r, s));
      EXPECT_TRUE(SectionCutOff(*r, s));
    } else {
      EXPECT_EQ(MarkOf(*r, s).opened, 0) << SectionName(s);
      EXPECT_NE(message.find(std::string(SectionName(s)) + " missing"), std::string::npos)
          << message;
    }
  }
  // The program prints this description as one line on stderr, so it must not contain a line
  // break.
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

// The message names the last line read: a cut before degree 4 gives "after n = 3". A cut before
// the second sample or the second variant is counted to the first group, while one at the second
// check's angle line already belongs to check 2 and has no last line to name. In TableAtItsEnd all
// table lines are there, but without the next heading the section still counts as cut off.
INSTANTIATE_TEST_SUITE_P(
    Cuts, PlotsProtocolCut,
    testing::Values(
        CutCase{"TableInside", "    4    3       1.0", Section::TableEvaluation,
                "table evaluation check cut off after n = 3"},
        CutCase{"TableAtItsEnd", " with analytic expression", Section::TableEvaluation,
                "table evaluation check cut off after n = 5"},
        CutCase{"GeneratingTable", "    3      1.1250879009", Section::GeneratingTable,
                "generating function from the table cut off after n = 2"},
        CutCase{"Endpoint", "   4  1.0    1.0", Section::Endpoint,
                "endpoint values by recurrence cut off after n = 3"},
        CutCase{"GeneratingRecurrence", "    5      3.1622776602", Section::GeneratingRecurrence,
                "generating function by recurrence cut off after n = 4"},
        CutCase{"SeriesSample", "          inclination =    0", Section::SeriesComparison,
                "series against recurrence cut off in sample 1 of 5 after n = 5"},
        CutCase{"RadiusEccentricHeader", "angle=  300.000000000", Section::RadiusEccentric,
                "radius powers in the eccentric anomaly cut off in check 2 of 36"},
        CutCase{"RadiusTrueLine", "  2   3                  0.828095360156884", Section::RadiusTrue,
                "radius powers in the true anomaly cut off in check 2 of 36 after k = 1"},
        CutCase{"Variant", "  variant    1    2", Section::Variants,
                "variant checks of the zonal series cut off in variant 1 of 36 after n = 5"},
        CutCase{"ClosingLines", "all number of the terms", Section::ClosingLines,
                "closing lines of the integration cut off"}),
    [](const testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

TEST(PlotsProtocol, LineCutInsideDropsThatLine) {
  // With the third argument the text ends inside the line of degree 5 rather than before it.
  auto r = Parsed(CutBeforeLine(FixtureProtocol(), "    5      1.1250879009", 10));
  EXPECT_TRUE(r->cutOff);
  // The degrees 2, 3 and 4. The started line of degree 5 is dropped whole, so no half-read number
  // gets into the series.
  EXPECT_EQ(r->fromTable.lines.size(), 3u);
  EXPECT_FALSE(SectionWhole(*r, Section::GeneratingTable));
  ExpectComplete(*r, Section::TableEvaluation);
  EXPECT_NE(
      DescribeIncompleteSections(*r).find("generating function from the table cut off after n = 4"),
      std::string::npos);
}

TEST(PlotsProtocol, RemovedSectionNamedMissingOthersComplete) {
  // WithoutLines removes from the first marker's line up to, but not including, the second
  // marker's. The same marker twice reaches from one such line to the next, which takes out just
  // the endpoint section.
  std::string text =
      WithoutLines(FixtureProtocol(), " with right calculations", " with right calculations");
  auto r = Parsed(text);
  EXPECT_EQ(DescribeIncompleteSections(*r), "endpoint values by recurrence missing");
  ExpectComplete(*r, Section::GeneratingTable);
  ExpectComplete(*r, Section::GeneratingRecurrence);
  EXPECT_EQ(r->byRecurrence.lines.size(), 4u);
  // One of the eight checks is gone; the removal must not cost its neighbours.
  EXPECT_EQ(CompleteCheckCount(*r), 7);

  auto without = Parsed(
      WithoutLines(FixtureProtocol(), " with analytic expression", " with right calculations"));
  EXPECT_EQ(DescribeIncompleteSections(*without), "generating function from the table missing");
  // The table evaluation is now followed by the endpoint section instead of its usual successor
  // and is still complete, so the end of a section may not depend on one particular heading.
  ExpectComplete(*without, Section::TableEvaluation);
}

// A line replaced or removed: its section is malformed at that line, every
// other section stays complete.
struct BadLineCase {
  const char* name;
  // Gets the intact fixture and returns the changed text, so each case starts from the same
  // protocol.
  std::function<std::string(const std::string&)> change;
  // Searched in the changed text, where it must first match the line that is to be marked. After a
  // removal this is the line that moved up into the gap.
  const char* badLineMarker;
  Section section;
  const char* problem;
};

class PlotsProtocolBadLine : public testing::TestWithParam<BadLineCase> {};

TEST_P(PlotsProtocolBadLine, MarksItsSection) {
  const BadLineCase& c = GetParam();
  std::string text = c.change(FixtureProtocol());
  auto r = Parsed(text);
  const SectionMark& mark = MarkOf(*r, c.section);
  EXPECT_FALSE(SectionWhole(*r, c.section));
  // The line number is taken from the changed text, since removing lines shifts those after them.
  EXPECT_EQ(mark.damagedLine, LineNumberOf(text, c.badLineMarker));
  EXPECT_NE(mark.damage.find(c.problem), std::string::npos) << mark.damage;
  // Damage stays within its section: reading has to find the next heading again and go on from
  // there.
  for (Section s : PlotSections) {
    if (s != c.section) ExpectComplete(*r, s);
  }
  std::string message = DescribeIncompleteSections(*r);
  // Position 0 means that the damaged section is the first thing named.
  EXPECT_EQ(message.find(SectionName(c.section)), 0u) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlotsProtocolBadLine,
    testing::Values(
        BadLineCase{"DegreeLeftOut",
                    [](const std::string& text) {
                      // Only the line of degree 3 goes. The line of degree 4 is itself well formed
                      // and is marked because it breaks the sequence.
                      return WithoutLines(text, "    3    2       1.0", "    4    3       1.0");
                    },
                    "    4    3       1.0", Section::TableEvaluation,
                    "has degree 4 where 3 belongs"},
        BadLineCase{"TextInANumberLine",
                    [](const std::string& text) {
                      // The number at the start is valid, but text after it makes the whole line
                      // malformed. Nothing of such a line may pass into the series.
                      return WithLineReplaced(text, "    4      1.1250879009",
                                              "    4      1.1250879009\"; system(\"touch pwned\")");
                    },
                    "    4      1.1250879009", Section::GeneratingTable,
                    "is not a line n, G, S, S - G"},
        BadLineCase{"HexadecimalNumber",
                    [](const std::string& text) {
                      // 0x1p0 is 1, the right value for this field, and strtold would accept it.
                      // The line is refused for its notation alone.
                      return WithLineReplaced(text, "   3  1.0    1.0",
                                              "   3  1.0    0x1p0      -1.0   -1.0000000000000000");
                    },
                    "   3  1.0    0x1p0", Section::Endpoint,
                    "is not a line n, +1, Pn(+1), -1, Pn(-1)"},
        BadLineCase{"PowerGoingBack",
                    [](const std::string& text) {
                      // Powers may repeat or rise from line to line but not fall; here 1 follows
                      // 2.
                      return WithLineReplaced(text, "  3   4                  1.327813594540371",
                                              "  1   4                  1.327813594540371"
                                              "            -4.441E-16");
                    },
                    "  1   4                  1.327813594540371", Section::RadiusEccentric,
                    "has power 1 after 2"},
        BadLineCase{"HeaderLineLost",
                    [](const std::string& text) {
                      // The column heading now stands where the angle is expected. Since that
                      // heading is printed for other checks too, the marker runs over the line
                      // break into the first data line to find the right one.
                      return WithoutLines(text, "angle=  154.000000000", "  k   n");
                    },
                    "  k   n                    value in km                   dif\r\n  1   2 "
                    "                 0.908274731869005",
                    Section::RadiusTrue, "is not the check's angle line"},
        BadLineCase{"OrbitOutsideTheSix",
                    [](const std::string& text) {
                      // The rest of the line is kept in form, so it is the orbit number 7 itself
                      // that is refused.
                      return WithLineReplaced(text, "  variant    1    2", "  variant    7    2");
                    },
                    "  variant    7    2", Section::Variants, "names no orbit"},
        BadLineCase{"SampleWithoutArgument",
                    [](const std::string& text) {
                      // The removal runs from the argument line up to the first data line, which
                      // then stands directly where the argument is expected.
                      return WithoutLines(text, "  argument of perigei =   90",
                                          "   2     3   -0.5000000000000000");
                    },
                    "   2     3   -0.5000000000000000", Section::SeriesComparison,
                    "is not the sample's argument line"}),
    [](const testing::TestParamInfo<BadLineCase>& param) { return std::string(param.param.name); });

// The table evaluation written in full (degrees 2..53), then the text ends.
std::string FullTableThenEnd(int lastDegree) {
  // Heading and columns must match the protocol's own layout, including CR LF, or the section
  // would not be opened at all.
  std::string text =
      " Seminar 3. the Main problem.\r\n\r\n"
      " recurrence formulae for Legandre polinoms\r\n"
      " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n\r\n"
      "    n    i         z                 Pn(z)         z                 Pn(z)\r\n";
  // The field widths add up to 74 characters; with CR LF and the terminating zero that is 77, well
  // within the buffer.
  char line[128];
  for (int n = 2; n <= lastDegree; ++n) {
    // The second column is n / 2 + 1 in integer division: 3 gives 2 and 5 gives 3, as in the
    // fixture. The last value is Pn(-1), so its sign changes with the parity of n.
    std::snprintf(line, sizeof line, "%5d%5d%10s%22s%10s%22s\r\n", n, n / 2 + 1, "1.0",
                  "1.0000000000000000", "-1.0",
                  n % 2 == 0 ? "1.0000000000000000" : "-1.0000000000000000");
    text += line;
  }
  return text;
}

TEST(PlotsProtocol, SectionEndingTheTextIsCompleteOnlyWithAllItsLines) {
  auto full = Parsed(FullTableThenEnd(53));
  // Degrees 2 to 53 make 53 - 2 + 1 = 52 lines.
  EXPECT_EQ(full->table.size(), 52u);
  ExpectComplete(*full, Section::TableEvaluation);
  // One degree short at the end of the text is a cut. The fixture's table stops at degree 5 and is
  // still complete, because another section follows it there.
  auto short_ = Parsed(FullTableThenEnd(52));
  EXPECT_FALSE(SectionWhole(*short_, Section::TableEvaluation));
  EXPECT_NE(DescribeIncompleteSections(*short_).find("table evaluation check cut off after n = 52"),
            std::string::npos);
  // A degree too many is damage, not a cut: the line of degree 54 is there but does not belong to
  // the table.
  auto extra = Parsed(FullTableThenEnd(54));
  EXPECT_NE(MarkOf(*extra, Section::TableEvaluation).damage.find("beyond degree 53"),
            std::string::npos);
}

TEST(PlotsProtocol, EmptyOrForeignTextHasNoHeading) {
  // An empty text must be read without failing and simply opens no section.
  EXPECT_FALSE(AnySectionOpened(*Parsed("")));
  auto foreign = Parsed("hello\r\n1 2 3\r\n");
  EXPECT_FALSE(AnySectionOpened(*foreign));
  EXPECT_EQ(CompleteCheckCount(*foreign), 0);
}

// ---- lines and numbers ----------------------------------------------------------

// The protocol is read as the result files are: a line ends at CR LF, and a
// text whose last line has none ends inside its last section.
TEST(PlotsText, LinesEndAtCrLf) {
  std::string text = FixtureProtocol();
  std::string bareLineFeeds;
  for (char c : text) {
    if (c != '\r') bareLineFeeds += c;
  }
  auto lf = Parsed(bareLineFeeds);
  // Without CR LF the whole text is one unfinished line, so no heading is recognised, and cutOff
  // is set although nothing was removed but the carriage returns.
  EXPECT_FALSE(AnySectionOpened(*lf));
  EXPECT_TRUE(lf->cutOff);

  // Takes off the final CR LF and nothing else.
  auto unended = Parsed(text.substr(0, text.size() - 2));
  EXPECT_TRUE(unended->cutOff);
  EXPECT_NE(unended->allTerms.line, 0);  // whole in its layout, it is read
  EXPECT_TRUE(SectionCutOff(*unended, Section::ClosingLines));
  EXPECT_EQ(DescribeIncompleteSections(*unended), "closing lines of the integration cut off");
  // The closing lines are cut off, but the eight checks before them are untouched and can still be
  // plotted.
  EXPECT_EQ(CompleteCheckCount(*unended), 8);
}

// One line of the fixture replaced: read in its section's layout (the section
// stays whole and gives the value), or damage at that line.
struct NumbersCase {
  const char* name;
  const char* marker;
  // Takes the place of the whole line found by marker. It is also used to find that line again, so
  // it must not match anywhere earlier in the text.
  const char* replacement;
  Section section;
  const char* last;  // the line's last number as read, nullptr: the line is damaged
};

class PlotsTextNumbers : public testing::TestWithParam<NumbersCase> {};

// The last number read from the line at `number` of the section.
long double LastNumberAt(const ProtocolWalk& r, Section s, int number) {
  // count is the number of fields in the line, so the last one sits at count - 1. The value -999
  // stands for a line that was not found; no case expects it, so the comparison then fails.
  auto last = [&](const std::vector<ProtocolLine>& lines, int count) -> long double {
    for (const ProtocolLine& line : lines) {
      if (line.line == number) return line.v[count - 1];
    }
    return -999;
  };
  switch (s) {
    case Section::TableEvaluation: return last(r.table, 6);
    // Only the first group is searched, here and for the variants, so a case for these sections
    // has to change a line of the first group.
    case Section::RadiusEccentric: return last(r.eccentric[0].lines, 4);
    case Section::Variants: return last(r.variants[0].lines, 4);
    // The alpha line has a place of its own, and number is not looked at here. A case for this
    // section that is to be read must therefore replace that line.
    case Section::GeneratingTable: return r.fromTable.alpha.v[AlphaClosedForm];
    default: return -999;
  }
}

TEST_P(PlotsTextNumbers, ReadsTheFieldsOrMarksTheLine) {
  const NumbersCase& c = GetParam();
  std::string text = WithLineReplaced(FixtureProtocol(), c.marker, c.replacement);
  // Guards against a case that changes nothing: the untouched fixture is complete and could pass
  // the checks below without testing the replacement.
  ASSERT_NE(text, FixtureProtocol());
  auto r = Parsed(text);
  int number = LineNumberOf(text, c.replacement);
  if (c.last == nullptr) {
    // A refused line must be marked at exactly this place; there is no value to compare, so the
    // test ends here.
    EXPECT_EQ(MarkOf(*r, c.section).damagedLine, number) << MarkOf(*r, c.section).damage;
    return;
  }
  // Checked before the value, since damage anywhere in the section would make it meaningless.
  ExpectComplete(*r, c.section);
  EXPECT_EQ(LastNumberAt(*r, c.section, number), Real(c.last));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlotsTextNumbers,
    testing::Values(
        NumbersCase{"SixFields", "    5    3       1.0",
                    "    5    3       1.0    1.0000000000000002      -1.0   -1.0000000000000004",
                    Section::TableEvaluation, "-1.0000000000000004"},
        // a difference of 1e13 and more grows into the direct value's field
        NumbersCase{"GrownIntoItsNeighbour", "    5        90",
                    "    5        90           -0.2852748831881390-12345678901234.5678901234567890",
                    Section::Variants, "-12345678901234.5678901234567890"},
        NumbersCase{"ShortFormZero", "  4   5                  1.459428470998352",
                    "  4   5                  1.459428470998352             0.000E+00",
                    Section::RadiusEccentric, "0"},
        NumbersCase{"ShortFormNegative", "  2   3                  1.208068073826286",
                    "  2   3                  1.208068073826286            -4.441E-16",
                    Section::RadiusEccentric, "-4.441E-16"},
        NumbersCase{"AlphaLine", " alpha=      0.70",
                    " alpha=      0.70  z=      0.50  producting function=    1.1250879009260240",
                    Section::GeneratingTable, "1.1250879009260240"},
        NumbersCase{"FourDigitExponent", "    5        90",
                    "    5        90      1.00000000000000000E+0036            -2.220E-16",
                    Section::Variants, nullptr},
        NumbersCase{"Hexadecimal", "    4    3       1.0",
                    "    4    3       0x1    1.0000000000000000      -1.0    1.0000000000000000",
                    Section::TableEvaluation, nullptr},
        NumbersCase{"NotANumber", "    4    3       1.0",
                    "    4    3       1.0                   nan      -1.0    1.0000000000000000",
                    Section::TableEvaluation, nullptr},
        NumbersCase{"TrailingLetters", "    4    3       1.0",
                    "    4    3       1.0    1.0000000000000000      -1.0    1.0000000000000000abc",
                    Section::TableEvaluation, nullptr},
        NumbersCase{
            "TooManyFields", "    4    3       1.0",
            "    4    3       1.0    1.0000000000000000      -1.0    1.0000000000000000    7",
            Section::TableEvaluation, nullptr},
        NumbersCase{"ZOtherThanOne", "    4    3       1.0",
                    "    4    3       1.5    1.0000000000000000      -1.0    1.0000000000000000",
                    Section::TableEvaluation, nullptr},
        NumbersCase{"AlphaLineWithoutZ", " alpha=      0.70",
                    " alpha=      0.70  producting function=    1.1", Section::GeneratingTable,
                    nullptr},
        NumbersCase{"SemiAxisWithMore", "    a=    7015.954000  km",
                    "    a=    7015.954000  km  extra", Section::RadiusEccentric, nullptr}),
    [](const testing::TestParamInfo<NumbersCase>& param) { return std::string(param.param.name); });

}  // namespace
