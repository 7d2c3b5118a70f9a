// The judgement of every term against the closed forms and its LaTeX: the
// degree-2 block of lect0301.rez as the seminar writes it, then single
// changes of one of its lines, and the lines of lect0302.rez the guide quotes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series/series_latex.h"
#include "series/series_mathml.h"
#include "series/series_model.h"
#include "series/series_summary.h"
#include "series_test_support.h"

namespace {

const SeriesKindInfo& Kind(SeriesKind kind) {
  for (const SeriesKindInfo& info : SeriesKinds()) {
    if (info.kind == kind) return info;
  }
  return SeriesKinds().front();
}

ShownFile ShowText(SeriesKind kind, const std::string& text) {
  ScratchFolder scratch;
  std::string path = scratch.File(Kind(kind).name);
  WriteWholeFile(path, text);
  SeriesFile file;
  SeriesFault fault;
  EXPECT_EQ(ReadSeriesFile(path, SeriesIntegerFields(Kind(kind).name), file, fault), SeriesReadStatus::Read)
      << SeriesFaultLine(fault);
  return ShowSeriesFile(Kind(kind), std::move(file));
}

// The degree-2 block with its term 6 (line 8) replaced.
std::string WithTermSix(const std::string& line) {
  std::string text = ZonalDegreeTwo;
  const std::string six = "    6        -1    1    2         2   -1            0.3750000000000000\r\n";
  text.replace(text.find(six), six.size(), line + "\r\n");
  return text;
}

TEST(SeriesModel, DegreeTwoOfTheZonalSeriesIsExactWithItsMarks) {
  ShownFile shown = ShowText(SeriesKind::ZonalSeries, ZonalDegreeTwo);
  ASSERT_EQ(shown.blocks.size(), 1u);
  const ShownBlock& block = shown.blocks[0];
  ASSERT_EQ(block.terms.size(), 7u);
  // (r0/p)(1 + e cos v)(-1/2 + 3/4 sin^2 i + 3/4 sin^2 i cos 2u~), split by cos x cos y.
  const std::vector<mpq_class> exact = {mpq_class(-1, 2), mpq_class(-1, 2), mpq_class(3, 4), mpq_class(3, 4),
                                        mpq_class(3, 4),  mpq_class(3, 8),  mpq_class(3, 8)};
  for (std::size_t t = 0; t < exact.size(); ++t) {
    EXPECT_TRUE(block.terms[t].agrees) << "term " << t + 1;
    EXPECT_EQ(block.terms[t].exact, exact[t]) << "term " << t + 1;
  }
  EXPECT_EQ(block.rateZeroTerms, 2);  // terms 1 and 3: no angle at all
  EXPECT_EQ(block.angleFreeTerms, 2);
  EXPECT_EQ(block.marked, 0);
  EXPECT_EQ(block.largest, 2);  // 3/4, the first of the largest
  EXPECT_EQ(TermLatex(SeriesKind::ZonalSeries, block.terms[5], false, true),
            "+ \\frac{3}{8}\\, (r_0/p)\\, e\\, \\sin^{2} i\\, \\cos(2\\tilde{u} - v)");
  EXPECT_EQ(TermLatex(SeriesKind::ZonalSeries, block.terms[0], true, true),
            "- \\boxed{\\textstyle \\frac{1}{2}\\, (r_0/p)}");
  EXPECT_EQ(BlockLeftSide(SeriesKind::ZonalSeries, 2), "(r_0/r) P_{2}(z/r) =");
  EXPECT_EQ(AngleFreeTerms(shown, block),
            (std::vector<std::string>{"- \\frac{1}{2}\\, (r_0/p)", "+ \\frac{3}{4}\\, (r_0/p)\\, \\sin^{2} i"}));
}

// The page's MathML of the guide's term 6 and of the boxed term 1: the same
// sign, fraction, powers and angle as the LaTeX, the fraction as an mfrac.
TEST(SeriesModel, DegreeTwoInMathmlReadsAsInLatex) {
  ShownFile shown = ShowText(SeriesKind::ZonalSeries, ZonalDegreeTwo);
  const ShownBlock& block = shown.blocks[0];
  const std::string thin = "<mspace width=\"0.17em\"/>";
  const std::string open = "<mo stretchy=\"false\" lspace=\"0\" rspace=\"0\">(</mo>";
  const std::string close = "<mo stretchy=\"false\" lspace=\"0\" rspace=\"0\">)</mo>";
  const std::string radius = "<mrow>" + open +
                             "<msub><mi>r</mi><mn>0</mn></msub><mo lspace=\"0\" rspace=\"0\">/</mo><mi>p</mi>" + close +
                             "</mrow>";
  EXPECT_EQ(TermMathml(SeriesKind::ZonalSeries, block.terms[5], false, true),
            "<mo>+</mo><mfrac><mn>3</mn><mn>8</mn></mfrac>" + thin + radius + thin + "<mi>e</mi>" + thin +
                "<msup><mi>sin</mi><mn>2</mn></msup>" + thin + "<mi>i</mi>" + thin + "<mi>cos</mi><mrow>" + open +
                "<mn>2</mn><mover accent=\"true\"><mi>u</mi><mo>&#x2DC;</mo></mover><mo>&#x2212;</mo><mi>v</mi>" +
                close + "</mrow>");
  EXPECT_EQ(TermMathml(SeriesKind::ZonalSeries, block.terms[0], true, true),
            "<mo>&#x2212;</mo><mrow class=\"box\"><mfrac><mn>1</mn><mn>2</mn></mfrac>" + thin + radius + "</mrow>");
  EXPECT_EQ(BlockLeftSideMathml(SeriesKind::ZonalSeries, 2),
            "<mrow>" + open + "<msub><mi>r</mi><mn>0</mn></msub><mo lspace=\"0\" rspace=\"0\">/</mo><mi>r</mi>" +
                close + "</mrow><msub><mi>P</mi><mn>2</mn></msub><mrow>" + open +
                "<mi>z</mi><mo lspace=\"0\" rspace=\"0\">/</mo><mi>r</mi>" + close + "</mrow><mo>=</mo>");
}

struct ChangedTerm {
  const char* line;  // term 6 as changed
  bool exactKnown;
  const char* exact;  // its exact value where known
  bool agrees;
};

TEST(SeriesModel, AChangedTermIsMarkedWithTheExactValueWhereOneApplies) {
  const std::vector<ChangedTerm> cases = {
      // a printed value off by 10 units of its last place: outside the tolerance
      {"    6        -1    1    2         2   -1            0.3750000000000010", true, "3/8", false},
      // one unit of the last place: beyond the half unit of rounding an exact 3/8 may have
      {"    6        -1    1    2         2   -1            0.3750000000000001", true, "3/8", false},
      // an exponent of e that degree 2 does not have: the exact value is 0
      {"    6        -1    3    2         2   -1            0.3750000000000000", true, "0", false},
      // p/r0 to a power other than 1 - n: no closed form
      {"    6        -2    1    2         2   -1            0.3750000000000000", false, "", false},
      // a huge exponent is not handed to the factorials
      {"    6        -1 999999999  2      2   -1            0.3750000000000000", false, "", false},
  };
  for (const ChangedTerm& c : cases) {
    SCOPED_TRACE(c.line);
    ShownFile shown = ShowText(SeriesKind::ZonalSeries, WithTermSix(c.line));
    const ShownTerm& term = shown.blocks[0].terms[5];
    EXPECT_EQ(term.exactKnown, c.exactKnown);
    if (c.exactKnown) {
      EXPECT_EQ(term.exact, mpq_class(c.exact));
    }
    EXPECT_EQ(term.agrees, c.agrees);
    EXPECT_EQ(shown.marked, c.agrees ? 0 : 1);
    if (!c.agrees) {
      // the printed decimal is shown, underlined
      EXPECT_NE(TermLatex(SeriesKind::ZonalSeries, term, false, true).find("\\underline{0.3750000000000"),
                std::string::npos);
    }
  }
}

struct DigitsCase {
  const char* text;   // a printed coefficient
  const char* exact;  // its exact value
  int printed;        // significant digits carrying information
  int exact_digits;   // of them within half a unit of the k-th digit
};

// Expected counts worked out by hand from |text - exact| <= 10^(E-k+1) / 2.
TEST(SeriesModel, ExactDigitsCountWhatTheTextIsWorth) {
  const DigitsCase cases[] = {
      {"0.3750000000000000", "3/8", 16, 16},
      {"0.3333333333333333", "1/3", 16, 16},  // 3.3e-17 within 5e-17
      {"0.3333333333333334", "1/3", 16, 15},  // 6.7e-17 beyond it
      {"0.3750000000000010", "3/8", 16, 14},  // 1e-15
      {"0.3760000000000000", "3/8", 16, 2},
      // 2^-47 with 18 decimals: four digits, all exact
      {"0.000000000000007105", "1/140737488355328", 4, 4},
      // 19 digits printed, 18 carry information; the exact value -7.8785305696 (lect0201.rep's P_48 term)
      {"-7.878056713564243600", "-78785305696/10000000000", 18, 4},
      // 25 digits printed, 18 carry information, the 18th off by 0.505 units
      {"204015699.9040313060000000", "6845630929362225/33554432", 18, 17},
      // zeros: one digit, the last decimal, exact while |exact| < 1/2 unit of it
      {"0.0000000000000000", "0", 1, 1},
      {"-0.0000000000000000", "1/100000000000000000", 1, 1},
      {"0.0000000000000000", "1/10000000000000000", 1, 0},
      {"12", "12", 2, 2},
  };
  for (const DigitsCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PrintedDigits(c.text), c.printed);
    // the text's exact value, read without GMP's decimal reader: digits over a power of ten
    std::string digits;
    int decimals = -1;
    for (const char* t = c.text; *t != '\0'; ++t) {
      if (*t == '.') {
        decimals = 0;
      } else if (*t >= '0' && *t <= '9') {
        digits += *t;
        if (decimals >= 0) ++decimals;
      }
    }
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(decimals < 0 ? 0 : decimals));
    mpq_class value(mpz_class(digits, 10), scale);
    value.canonicalize();
    if (c.text[0] == '-') value = -value;
    EXPECT_EQ(ExactDigits(c.text, value, mpq_class(c.exact), c.printed), c.exact_digits);
  }
}

TEST(SeriesModel, ACoefficientWithinItsToleranceButWithFewerExactDigitsIsMarked) {
  // lect0201.rep block 4 with its last coefficient one unit of the 18th decimal off: within the tolerance of a
  // product of numbers read from 16 decimals, so shown as 35/64, but with 17 of its 18 digits exact.
  const std::string text =
      "    4  PolLeg power P_n(z/r)\r\n    2  number of terms\r\n"
      "    4    2                         2.187500000000000000  p^4 * cos(2*A)\r\n"
      "    4    4                         0.546875000000000001  p^4 * cos(4*A)\r\n";
  ShownFile shown = ShowText(SeriesKind::LegendreOfPCosA, text);
  const ShownBlock& block = shown.blocks[0];
  EXPECT_FALSE(IsInexact(block.terms[0]));
  EXPECT_TRUE(block.terms[1].agrees);
  EXPECT_EQ(block.terms[1].shown, mpq_class(35, 64));
  EXPECT_EQ(block.terms[1].printedDigits, 18);
  EXPECT_EQ(block.terms[1].exactDigits, 17);
  EXPECT_TRUE(IsInexact(block.terms[1]));
  EXPECT_EQ(block.inexact, 1);
  EXPECT_EQ(shown.inexact, 1);
  EXPECT_EQ(DigitsNote(block.terms[1]), "printed 0.546875000000000001, 17 of 18 digits exact");
  EXPECT_NE(BlockSummary(shown, block).find("; 1 printed with fewer exact digits than shown (marked)"),
            std::string::npos);
}

TEST(SeriesModel, IntegratedTermsReadAsSinesOrAsVTimesACosine) {
  // The guide's lines: order 2 term 7 (0.375 / 3) and order 3 term 2 (rate zero).
  const std::string text =
      "    2\r\n    1\r\n"
      "    7    -1   1   2     2   1            0.1250000000000000 S\r\n"
      "    3\r\n    2\r\n"
      "    2    -2   1   1     1  -1           -1.5000000000000000 Z\r\n"
      "    3    -2   1   1     1  -1           -1.5000000000000000 S\r\n";
  ShownFile shown = ShowText(SeriesKind::IntegratedSeries, text);
  ASSERT_EQ(shown.blocks.size(), 2u);
  const ShownTerm& sine = shown.blocks[0].terms[0];
  EXPECT_TRUE(sine.agrees);
  EXPECT_EQ(sine.exact, mpq_class(1, 8));
  EXPECT_EQ(TermLatex(SeriesKind::IntegratedSeries, sine, true, true),
            "\\frac{1}{8}\\, (r_0/p)\\, e\\, \\sin^{2} i\\, \\sin(2\\tilde{u} + v)");
  const ShownTerm& constant = shown.blocks[1].terms[0];
  EXPECT_TRUE(constant.agrees);
  EXPECT_TRUE(constant.rateZero);
  // -1.5 (r0/p)^2 e (-sin i) = +3/2 (r0/p)^2 e sin i, times v cos(u~ - v)
  EXPECT_EQ(constant.shown, mpq_class(3, 2));
  EXPECT_EQ(TermLatex(SeriesKind::IntegratedSeries, constant, true, true),
            "\\boxed{\\textstyle \\frac{3}{2}\\, v\\, (r_0/p)^{2}\\, e\\, \\sin i\\, \\cos(\\tilde{u} - v)}");
  // the flag S on a term of rate zero contradicts its rate: no exact value
  EXPECT_FALSE(shown.blocks[1].terms[1].exactKnown);
  EXPECT_FALSE(shown.blocks[1].terms[1].agrees);
}

TEST(SeriesModel, FormalSeriesAreTermsInPAndA) {
  // lect0201.rep block 4 as the guide gives it in full.
  const std::string text =
      "    4  PolLeg power P_n(z/r)\r\n    6  number of terms\r\n"
      "    0    0                         0.375000000000000000  p^0 * cos(0*A)\r\n"
      "    2    0                        -1.875000000000000000  p^2 * cos(0*A)\r\n"
      "    2    2                        -1.875000000000000000  p^2 * cos(2*A)\r\n"
      "    4    0                         1.640625000000000000  p^4 * cos(0*A)\r\n"
      "    4    2                         2.187500000000000000  p^4 * cos(2*A)\r\n"
      "    4    4                         0.546875000000000000  p^4 * cos(4*A)\r\n";
  ShownFile shown = ShowText(SeriesKind::LegendreOfPCosA, text);
  const ShownBlock& block = shown.blocks[0];
  EXPECT_EQ(block.marked, 0);
  EXPECT_EQ(block.terms[4].exact, mpq_class(35, 16));
  EXPECT_EQ(block.angleFreeTerms, 3);
  std::string series = BlockLeftSide(SeriesKind::LegendreOfPCosA, 4);
  for (std::size_t t = 0; t < block.terms.size(); ++t) {
    series += " " + TermLatex(SeriesKind::LegendreOfPCosA, block.terms[t], t == 0, true);
  }
  EXPECT_EQ(series,
            "P_{4}(p\\cos A) = \\frac{3}{8} - \\frac{15}{8}\\, p^{2} - \\frac{15}{8}\\, p^{2}\\, \\cos 2A "
            "+ \\frac{105}{64}\\, p^{4} + \\frac{35}{16}\\, p^{4}\\, \\cos 2A + \\frac{35}{64}\\, p^{4}\\, \\cos 4A");
}

}  // namespace
