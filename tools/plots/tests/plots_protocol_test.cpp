// Reading the protocol: the fixture's sections and series, protocols cut off,
// with a section missing or with a line that breaks its section's format,
// and the text rules for lines and number tokens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "plots_test_support.h"
#include "protocol_parser.h"
#include "protocol_text.h"

namespace {

// Converts expected values in the same precision as the record's long double fields. A plain
// literal would first be rounded to double, and where long double is wider the exact comparisons
// below would then fail for a value such as 0.1636620990739761.
long double Real(const char* text) { return std::strtold(text, nullptr); }

// On failure it also prints the line the parser stopped at and its reason, which the bare flag
// would not tell.
void ExpectComplete(const ProtocolRecord& r, Section s) {
  EXPECT_TRUE(StateOf(r, s).complete)
      << SectionName(s) << ": line " << StateOf(r, s).badLine << " " << StateOf(r, s).problem;
}

TEST(PlotsProtocol, FixtureGivesEverySectionComplete) {
  auto r = Parsed(FixtureProtocol());
  // The fixture's tables are far shorter than those of a full run and still count as complete: a
  // section that is followed by the next one is not measured by its number of lines.
  for (Section s : AllSections) ExpectComplete(*r, s);
  EXPECT_EQ(DescribeIncompleteSections(*r), "");
  // The closing lines are a section too but not a check, so they are not part of the eight.
  EXPECT_EQ(CompleteCheckCount(*r), 8);
  EXPECT_FALSE(r->cutLastLine);
}

TEST(PlotsProtocol, FixtureSeriesCarryTheirLines) {
  auto r = Parsed(FixtureProtocol());
  // The sizes are asserted because the indexing after them would run past the end of a shorter
  // vector. Line i holds degree i + 2, as the tables start at degree 2.
  ASSERT_EQ(r->table.size(), 4u);
  EXPECT_EQ(r->table[0].degree, 2);
  EXPECT_EQ(r->table[3].degree, 5);
  EXPECT_EQ(r->table[3].terms, 3);
  EXPECT_EQ(r->table[3].plusSum, Real("1.0000000000000002"));
  EXPECT_EQ(r->table[3].minusSum, Real("-1.0000000000000002"));

  ASSERT_EQ(r->generatingTable.lines.size(), 4u);
  EXPECT_EQ(r->generatingTable.alpha, Real("0.70"));
  EXPECT_EQ(r->generatingTable.z, Real("0.50"));
  EXPECT_EQ(r->generatingTable.closedForm, Real("1.1250879009260239"));
  EXPECT_EQ(r->generatingTable.lines[0].difference, Real("0.1636620990739761"));
  EXPECT_EQ(r->generatingTable.lines[3].degree, 5);

  ASSERT_EQ(r->endpoint.size(), 4u);
  // Index 1 is degree 3, an odd one, so the value at z = -1 is negative.
  EXPECT_EQ(r->endpoint[1].minusValue, -1.0L);

  ASSERT_EQ(r->generatingRecurrence.lines.size(), 4u);
  EXPECT_EQ(r->generatingRecurrence.alpha, Real("0.90"));
  // Differences keep their sign in the record; dropping it is left to the figures.
  EXPECT_EQ(r->generatingRecurrence.lines[0].difference, Real("-0.6157401601683793"));

  ASSERT_EQ(r->samples.size(), 2u);
  EXPECT_EQ(r->samples[0].inclinationDegrees, 37);
  EXPECT_EQ(r->samples[0].argumentDegrees, 212);
  EXPECT_EQ(r->samples[1].inclinationDegrees, 0);
  EXPECT_EQ(r->samples[1].lines.size(), 4u);
  EXPECT_EQ(r->samples[0].lines[2].difference, Real("0.0000000000000002"));

  ASSERT_EQ(r->eccentric.size(), 2u);
  const RadiusCheck& first = r->eccentric[0];
  EXPECT_EQ(first.semiAxis, Real("7015.954000"));
  EXPECT_EQ(first.eccentricity, Real("0.001000000"));
  EXPECT_EQ(first.angleDegrees, 37.0L);
  ASSERT_EQ(first.lines.size(), 4u);
  // shortForm tells how a difference was printed: 2.220E-16 with an exponent or 0.000000000000001
  // with fixed decimals. The two resolve differently small values, so a zero in one form does not
  // mean the same as a zero in the other.
  EXPECT_TRUE(first.lines[0].shortForm);
  EXPECT_EQ(first.lines[0].difference, Real("2.220E-16"));
  EXPECT_TRUE(first.lines[1].shortForm);
  EXPECT_EQ(first.lines[1].difference, 0.0L);
  EXPECT_FALSE(first.lines[3].shortForm);
  EXPECT_EQ(first.lines[3].difference, Real("0.000000000000001"));
  EXPECT_EQ(first.lines[3].terms, 5);
  EXPECT_EQ(r->eccentric[1].angleDegrees, 300.0L);

  ASSERT_EQ(r->trueAnomaly.size(), 2u);
  EXPECT_EQ(r->trueAnomaly[0].angleDegrees, 154.0L);
  EXPECT_EQ(r->trueAnomaly[1].lines.size(), 4u);

  ASSERT_EQ(r->variants.size(), 2u);
  EXPECT_EQ(r->variants[0].orbit, 1);
  EXPECT_EQ(r->variants[0].number, 1);
  // 51.2 has no exact binary form and goes through Real, while whole numbers such as 90 and 45 are
  // exact and can be written as literals.
  EXPECT_EQ(r->variants[0].inclinationDegrees, Real("51.200000"));
  EXPECT_EQ(r->variants[0].uDegrees, 90.0L);
  EXPECT_EQ(r->variants[0].vDegrees, 45.0L);
  EXPECT_EQ(r->variants[0].lines[1].difference, Real("0.0000000000000011"));
  ASSERT_EQ(r->variants[1].lines.size(), 2u);
  // The power is read from the line: this variant has two lines, and the second already stands for
  // power 4.
  EXPECT_EQ(r->variants[1].lines[1].power, 4);
  EXPECT_EQ(r->variants[1].lines[1].terms, 48);
}

// The fixture cut before the first line containing `marker`: the sections
// before `cut` are complete, `cut` is cut off, the later ones are missing.
struct CutCase {
  const char* name;
  const char* marker;
  // The section in which the cut falls, which is also the border between the complete sections and
  // the missing ones.
  Section cut;
  const char* message;
};

class PlotsProtocolCut : public testing::TestWithParam<CutCase> {};

TEST_P(PlotsProtocolCut, NamesCutAndMissing) {
  const CutCase& c = GetParam();
  auto r = Parsed(CutBeforeLine(FixtureProtocol(), c.marker));
  std::string message = DescribeIncompleteSections(*r);
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
  for (Section s : AllSections) {
    const SectionState& state = StateOf(*r, s);
    // This comparison relies on the order of the Section values being the order of the sections in
    // the protocol. A new section has to be inserted at its place there, or complete and missing
    // sections would be mixed up.
    if (s < c.cut) {
      ExpectComplete(*r, s);
    } else if (s == c.cut) {
      // A cut section has its heading but no end, so headingSeen is set while ended and complete
      // are not. A missing one lacks even the heading, and the two get different wording in the
      // message.
      EXPECT_TRUE(state.headingSeen);
      EXPECT_FALSE(state.complete);
      EXPECT_FALSE(state.ended);
    } else {
      EXPECT_FALSE(state.headingSeen) << SectionName(s);
      EXPECT_NE(message.find(std::string(SectionName(s)) + " missing"), std::string::npos)
          << message;
    }
  }
  // The whole description has to fit in one line however many sections it names, because the
  // program prints it as its single error line.
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

// TableAtItsEnd cuts just before the next heading: the lines up to n = 5 are there, but nothing
// shows that the table ended. Totals such as 36 checks and 5 samples are those of a full run; the
// fixture holds two of each. Where the cut comes before the first line of a check, as in
// RadiusEccentricHeader, the message gives no last line.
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
  // The third argument keeps the beginning of the marked line, so the text ends without a line
  // break. Such a line is dropped unread, since a number cut in the middle could pass for a
  // shorter valid one. Degrees 2 to 4 remain, hence three lines and "after n = 4".
  auto r = Parsed(CutBeforeLine(FixtureProtocol(), "    5      1.1250879009", 10));
  EXPECT_TRUE(r->cutLastLine);
  EXPECT_EQ(r->generatingTable.lines.size(), 3u);
  EXPECT_FALSE(StateOf(*r, Section::GeneratingTable).complete);
  ExpectComplete(*r, Section::TableEvaluation);
  EXPECT_NE(
      DescribeIncompleteSections(*r).find("generating function from the table cut off after n = 4"),
      std::string::npos);
}

TEST(PlotsProtocol, RemovedSectionNamedMissingOthersComplete) {
  std::string text =
      WithoutLines(FixtureProtocol(), " with right calculations", " with right calculations");
  auto r = Parsed(text);
  // The comparison is with the whole message, so it also shows that no neighbour of the removed
  // section is reported.
  EXPECT_EQ(DescribeIncompleteSections(*r), "endpoint values by recurrence missing");
  ExpectComplete(*r, Section::GeneratingTable);
  ExpectComplete(*r, Section::GeneratingRecurrence);
  EXPECT_EQ(r->generatingRecurrence.lines.size(), 4u);
  EXPECT_EQ(CompleteCheckCount(*r), 7);

  auto without = Parsed(
      WithoutLines(FixtureProtocol(), " with analytic expression", " with right calculations"));
  EXPECT_EQ(DescribeIncompleteSections(*without), "generating function from the table missing");
  ExpectComplete(*without, Section::TableEvaluation);
}

// A line replaced or removed: its section is malformed at that line, every
// other section stays complete.
struct BadLineCase {
  const char* name;
  // Makes the faulty protocol from the fixture's text, by replacing a line or by leaving lines
  // out.
  std::function<std::string(const std::string&)> change;
  // Is looked up in the changed text to find the line number that the parser must report.
  const char* badLineMarker;
  Section section;
  const char* problem;
};

class PlotsProtocolBadLine : public testing::TestWithParam<BadLineCase> {};

TEST_P(PlotsProtocolBadLine, MarksItsSection) {
  const BadLineCase& c = GetParam();
  std::string text = c.change(FixtureProtocol());
  auto r = Parsed(text);
  const SectionState& state = StateOf(*r, c.section);
  EXPECT_FALSE(state.complete);
  // The number is counted in the changed text, because removed lines move the later ones up.
  EXPECT_EQ(state.badLine, LineNumberOf(text, c.badLineMarker));
  EXPECT_NE(state.problem.find(c.problem), std::string::npos) << state.problem;
  for (Section s : AllSections) {
    if (s != c.section) ExpectComplete(*r, s);
  }
  std::string message = DescribeIncompleteSections(*r);
  // The message must begin with this section's name: the others are complete, so none may be
  // listed before it.
  EXPECT_EQ(message.find(SectionName(c.section)), 0u) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlotsProtocolBadLine,
    testing::Values(
        BadLineCase{"DegreeLeftOut",
                    [](const std::string& text) {
                      // Just the line of degree 3 goes, as the second marker's line is kept. The
                      // fault shows at degree 4, the first line that breaks the sequence, and that
                      // is the line blamed.
                      return WithoutLines(text, "    3    2       1.0", "    4    3       1.0");
                    },
                    "    4    3       1.0", Section::TableEvaluation,
                    "has degree 4 where 3 belongs"},
        BadLineCase{"TextInANumberLine",
                    [](const std::string& text) {
                      // The line starts as a correct one, so the parser must look at it to its end
                      // and not stop after the numbers it needs.
                      return WithLineReplaced(text, "    4      1.1250879009",
                                              "    4      1.1250879009\"; system(\"touch pwned\")");
                    },
                    "    4      1.1250879009", Section::GeneratingTable, "is no line"},
        BadLineCase{"HexadecimalNumber",
                    [](const std::string& text) {
                      // The C conversion functions read 0x1p0 as 1, the right value here. The line
                      // must therefore be refused for the form of its token and not for its value.
                      return WithLineReplaced(text, "   3  1.0    1.0",
                                              "   3  1.0    0x1p0      -1.0   -1.0000000000000000");
                    },
                    "   3  1.0    0x1p0", Section::Endpoint, "is no line"},
        BadLineCase{"PowerGoingBack",
                    [](const std::string& text) {
                      // Power 1 takes the place of power 3 after a line with power 2. Powers have
                      // to rise within a check, or the points of a series would run backwards.
                      return WithLineReplaced(text, "  3   4                  1.327813594540371",
                                              "  1   4                  1.327813594540371"
                                              "            -4.441E-16");
                    },
                    "  1   4                  1.327813594540371", Section::RadiusEccentric,
                    "has power 1 after 2"},
        BadLineCase{"HeaderLineLost",
                    [](const std::string& text) {
                      // Without the angle line the column titles move up to the fourth place of
                      // the header, where the angle belongs. The same titles stand in other
                      // checks, so the marker reaches into the next line, whose value
                      // 0.908274731869005 makes it unique.
                      return WithoutLines(text, "angle=  154.000000000", "  k   n");
                    },
                    "  k   n                    value in km                   dif\r\n  1   2 "
                    "                 0.908274731869005",
                    Section::RadiusTrue, "is not the check's header line 4"},
        BadLineCase{"OrbitOutsideTheSix",
                    [](const std::string& text) {
                      // The orbits are numbered 1 to 6; 7 has the form of a variant line but
                      // refers to no orbit.
                      return WithLineReplaced(text, "  variant    1    2", "  variant    7    2");
                    },
                    "  variant    7    2", Section::Variants, "names no orbit"},
        BadLineCase{"SampleWithoutArgument",
                    [](const std::string& text) {
                      // The sample keeps its inclination but loses its argument, so the first line
                      // of numbers comes too early and is the one reported.
                      return WithoutLines(text, "  argument of perigei =   90",
                                          "   2     3   -0.5000000000000000");
                    },
                    "   2     3   -0.5000000000000000", Section::SeriesComparison,
                    "stands before its sample's two lines"}),
    [](const testing::TestParamInfo<BadLineCase>& param) { return std::string(param.param.name); });

// The table evaluation written in full (degrees 2..53), then the text ends.
std::string FullTableThenEnd(int lastDegree) {
  std::string text =
      " Seminar 3. the Main problem.\r\n\r\n"
      " recurrence formulae for Legandre polinoms\r\n"
      " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n\r\n"
      "    n    i         z                 Pn(z)         z                 Pn(z)\r\n";
  char line[128];
  // n / 2 + 1 in integer division is the number of terms of the polynomial: 3 for n = 4 and also
  // for n = 5, as in the fixture. The value at z = -1 changes sign with n. The field widths add up
  // to 74 characters, which fits the buffer with its line end.
  for (int n = 2; n <= lastDegree; ++n) {
    std::snprintf(line, sizeof line, "%5d%5d%10s%22s%10s%22s\r\n", n, n / 2 + 1, "1.0",
                  "1.0000000000000000", "-1.0",
                  n % 2 == 0 ? "1.0000000000000000" : "-1.0000000000000000");
    text += line;
  }
  return text;
}

TEST(PlotsProtocol, SectionEndingTheTextIsCompleteOnlyWithAllItsLines) {
  // No heading follows, so the number of lines decides. Degrees 2 to 53 are 53 - 2 + 1 = 52 lines
  // and make the table complete. Ending at 52 counts as cut off, while a line for 54 is an error
  // in the table and not a matter of its length.
  auto full = Parsed(FullTableThenEnd(53));
  EXPECT_EQ(full->table.size(), 52u);
  ExpectComplete(*full, Section::TableEvaluation);
  auto short_ = Parsed(FullTableThenEnd(52));
  EXPECT_FALSE(StateOf(*short_, Section::TableEvaluation).complete);
  EXPECT_NE(DescribeIncompleteSections(*short_).find("table evaluation check cut off after n = 52"),
            std::string::npos);
  auto extra = Parsed(FullTableThenEnd(54));
  EXPECT_NE(StateOf(*extra, Section::TableEvaluation).problem.find("beyond degree 53"),
            std::string::npos);
}

TEST(PlotsProtocol, EmptyOrForeignTextHasNoHeading) {
  EXPECT_FALSE(Parsed("")->anyHeading);
  // A line of plain numbers that no heading precedes belongs to no section and is not taken as
  // data.
  auto foreign = Parsed("hello\r\n1 2 3\r\n");
  EXPECT_FALSE(foreign->anyHeading);
  EXPECT_EQ(CompleteCheckCount(*foreign), 0);
}

// ---- text rules ---------------------------------------------------------------

TEST(PlotsText, LineEndsAndTheEndOfDataMark) {
  // Three kinds of line end are mixed here. The pair \r\n counts once and a lone \r ends a line as
  // well, which gives four lines and not more.
  ProtocolLines a = SplitProtocolLines("a\r\nb\nc\rd\r\n");
  ASSERT_EQ(a.lines.size(), 4u);
  EXPECT_EQ(a.lines[2], "c");
  EXPECT_EQ(a.lines[3], "d");
  EXPECT_FALSE(a.cutLastLine);
  // The empty line is kept as an entry, so line numbers still match the text. The last b has no
  // line end: it is left out and reported through cutLastLine.
  ProtocolLines b = SplitProtocolLines("a\r\n\r\nb");
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_EQ(b.lines[1], "");
  EXPECT_TRUE(b.cutLastLine);
  // The byte 0x1a is the old DOS mark for the end of a text, and what follows it is ignored. The
  // literal is in two parts because b is a hexadecimal digit, and "\x1ab" would be read as one
  // longer escape.
  ProtocolLines c =
      SplitProtocolLines(std::string("a\r\n\x1a"
                                     "b\r\n"));
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_FALSE(c.cutLastLine);
}

struct NumbersCase {
  const char* name;
  const char* line;
  // The number of places after the point in a fixed-point field. It shows where a number ends when
  // the next one follows without a blank.
  int decimals;
  int count;  // -1: not a line of numbers
  const char* last;
};

class PlotsTextNumbers : public testing::TestWithParam<NumbersCase> {};

TEST_P(PlotsTextNumbers, ReadsTheFields) {
  const NumbersCase& c = GetParam();
  // Results are stored from index 1, so values[count] is the last field and index 0 stays unused.
  // The limit of 6 fields needs an array of at least 7.
  long double values[8] = {};
  int count = ReadLineNumbers(c.line, c.decimals, values, 6);
  ASSERT_EQ(count, c.count);
  if (count > 0) {
    EXPECT_EQ(values[count], Real(c.last));
  }
}

// In GrownIntoItsNeighbour no blank separates the last two fields: after 16 decimals
// -0.2852748831881390 is finished, and the minus sign starts the next number. Exponents may have
// two digits or four. A line with seven numbers gives -1 and is not shortened to six, and
// hexadecimal or nan tokens are refused though C would convert them.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlotsTextNumbers,
    testing::Values(
        NumbersCase{"SixFields",
                    "    2    2       1.0    1.0000000000000000      -1.0    1.0000000000000000",
                    16, 6, "1.0"},
        // a difference of 1e13 and more grows into the direct value's field
        NumbersCase{"GrownIntoItsNeighbour",
                    "    5        90           -0.2852748831881390-12345678901234.5678901234567890",
                    16, 4, "-12345678901234.5678901234567890"},
        NumbersCase{"ShortFormZero",
                    "  2   3                  1.208068073826286             0.000E+00", 15, 4, "0"},
        NumbersCase{"ShortFormNegative",
                    "  4   5                  1.459428470998352            -4.441E-16", 15, 4,
                    "-4.441E-16"},
        NumbersCase{"FourDigitExponent",
                    "    7         1                     1.00000000000000000E+0036", 16, 3, "1e36"},
        NumbersCase{"Hexadecimal", "    3    2       0x10", 16, -1, ""},
        NumbersCase{"NotANumber", "    3    2       nan", 16, -1, ""},
        NumbersCase{"TrailingLetters", "    3    2       1.0abc", 16, -1, ""},
        NumbersCase{"TooManyFields", "1 2 3 4 5 6 7", 16, -1, ""}),
    [](const testing::TestParamInfo<NumbersCase>& param) { return std::string(param.param.name); });

TEST(PlotsText, LabelledLines) {
  long double v[4] = {};
  // In the pattern # stands for a number and the rest for the labels; the last argument is how
  // many numbers are expected. They are stored from v[1] on, which is why three of them need an
  // array of four.
  ASSERT_TRUE(MatchLabelledLine(
      " alpha=      0.70  z=      0.50  producting function=    1.1250879009260239",
      " alpha=#  z=#  producting function=#", v, 3));
  EXPECT_EQ(v[1], Real("0.70"));
  EXPECT_EQ(v[3], Real("1.1250879009260239"));
  EXPECT_FALSE(MatchLabelledLine(" alpha=      0.70  producting function=    1.1",
                                 " alpha=#  z=#  producting function=#", v, 3));
  // Two numbers may follow each other without a label between them, here the orbit and the number
  // of the variant.
  ASSERT_TRUE(MatchLabelledLine("  variant    1    2", "  variant##", v, 2));
  EXPECT_EQ(v[2], 2.0L);
  // The pattern has to cover the line to its end. Accepting the extra word would let a damaged
  // header pass as a good one.
  EXPECT_FALSE(MatchLabelledLine("    a=    7015.954000  km  extra", "    a=#  km", v, 1));
}

}  // namespace
