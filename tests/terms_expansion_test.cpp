// The files of the power expansions and of the Legendre polynomials of
// p cos A, each coefficient checked against the exact expansion (binomial
// coefficients over powers of two), the blocks that the format lists, and
// the screen lines of both power runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "terms/legendre_of_pcosa.h"
#include "terms/power_expansions.h"
#include "terms/term_list.h"
#include "terms_test_support.h"

namespace {

using namespace terms_test;

// The coefficient field is 45 columns wide: 25 blanks and the 20 characters of the number. With
// the two integer fields of 5 columns before it, the annotation of a term line starts at column
// index 55.
const std::string OneField = std::string(25, ' ') + "1.000000000000000000";

// (p cos A)^n has only terms of power n; (1 + p cos A)^n = sum C(n,j) (p cos A)^j.
Dyadic ExactPowerCoefficient(int n, int j, int k, bool onePlus) {
  // Without onePlus the callers pass j equal to n, so the binomial factor would be 1 and is left
  // out. With it, only the numerator is scaled, because the denominator is a power of two that the
  // binomial does not touch: n = 3, j = 2, k = 0 gives 3 * 1/2 = 1.5.
  Dyadic q = CosinePowerCoefficient(j, k);
  if (onePlus) q.numerator = q.numerator * Binomial(n, j);
  return q;
}

// Every block of a file of powers: header and count lines, the pairs (j, k)
// in order of power then multiple, the line layout, and each coefficient
// within the rounding of its printed text of the exact value. The coefficients
// are sums of positive numbers: a few units of Real80 per multiplication step.
void CheckPowerFile(const std::string& text, bool onePlus) {
  std::vector<FileBlock> blocks;
  // A failed ASSERT leaves this helper but not the test that called it, so the callers parse the
  // text again and check the block count before they index blocks.
  ASSERT_TRUE(ParseBlocks(text, blocks));
  ASSERT_EQ(blocks.size(), 50u);
  for (int n = 1; n <= 50; ++n) {
    const FileBlock& block = blocks[n - 1];
    EXPECT_EQ(block.headerLine, IntegerField(n, 5) + "  power");
    EXPECT_EQ(block.countLine, IntegerField(block.count, 5) + "  number of terms");
    std::vector<std::pair<int, int>> pairs;
    for (int j = onePlus ? 0 : n; j <= n; ++j) {
      // The expansion of cos^j A holds only multiples of the same parity as j, from j % 2 up to j,
      // which makes j / 2 + 1 pairs: j = 3 gives (3,1) and (3,3).
      for (int k = j % 2; k <= j; k += 2) pairs.emplace_back(j, k);
    }
    // The loop below indexes block.terms by positions in pairs, so unequal sizes must stop the
    // check here.
    ASSERT_EQ(block.terms.size(), pairs.size()) << "block " << n;
    for (std::size_t t = 0; t < pairs.size(); ++t) {
      const FileTerm& term = block.terms[t];
      int j = pairs[t].first;
      int k = pairs[t].second;
      ASSERT_EQ(term.power, j) << "block " << n << " term " << t + 1;
      ASSERT_EQ(term.multiple, k) << "block " << n << " term " << t + 1;
      EXPECT_EQ(term.line.substr(0, 10), IntegerField(j, 5) + IntegerField(k, 5));
      EXPECT_TRUE(IsCoefficientField(term.field)) << term.line;
      // ParseBlocks refuses lines shorter than 55 characters, so this substr cannot throw.
      EXPECT_EQ(term.line.substr(55), Annotation(j, k));
      long double exact = ExactPowerCoefficient(n, j, k, onePlus).Value();
      // The first part covers the decimal text, the second the relative error of the arithmetic,
      // which grows with n: at n = 50 it is 202 units of 2^-64, about 1.1e-17 of the value. The
      // exact value is positive, so it needs no absolute value here.
      long double bound = PrintedRounding(exact, 18) + (4 * n + 2) * Ulp64 * exact;
      EXPECT_LE(std::fabs(term.value - exact), bound)
          << "block " << n << " p^" << j << " cos(" << k << "A): " << term.field;
    }
  }
  // The last term of block 50 is (50, 50, 2^-49), shown with 18 places.
  const FileTerm& last = blocks[49].terms.back();
  EXPECT_EQ(last.power, 50);
  EXPECT_EQ(last.multiple, 50);
  // With 18 places the cut dominates: 2^-49 is 1.77636e-15 and prints as 1.776e-15, an error of
  // about 3.6e-19 against the half unit of 5e-19 allowed.
  EXPECT_LE(std::fabs(last.value - std::ldexp(1.0L, -49)), PrintedRounding(std::ldexp(1.0L, -49), 18));
  EXPECT_EQ(last.field, std::string(25, ' ') + "0.000000000000001776");
}

std::vector<std::pair<int, long double>> PairsAndValues(const FileBlock& block) {
  std::vector<std::pair<int, long double>> out;
  // Multiples stay at 50 or below, so power * 100 + multiple is unique for each pair; 301 stands
  // for p^3 cos(A). The values are later compared with ==, which works because the expected ones
  // are short binary fractions whose decimal text reads back exactly.
  for (const FileTerm& t : block.terms) out.emplace_back(t.power * 100 + t.multiple, t.value);
  return out;
}

using Expected = std::vector<std::pair<int, long double>>;  // power * 100 + multiple, value

void CheckScreenLines(const std::string& screen, bool onePlus) {
  std::vector<std::string> lines = SplitCrLfLines(screen);
  ASSERT_EQ(lines.size(), 50u);
  for (int n = 1; n <= 50; ++n) {
    int m = 0;
    // Power j contributes j / 2 + 1 terms. For n = 3 that is 2 terms for p cos A alone, and 1 + 1
    // + 2 + 2 = 6 with the 1 added.
    for (int j = onePlus ? 0 : n; j <= n; ++j) m += j / 2 + 1;
    EXPECT_EQ(lines[n - 1], "power is" + IntegerField(n, 4) + "  number of terms is" + IntegerField(m, 10));
  }
}

TEST(PowerExpansions, PowersOfPCosA) {
  ScratchDirectory scratch;
  std::string screen;
  {
    ScreenCapture capture;
    PowersOfPCosAStage();
    // The text must be taken while the capture is still alive, hence the string declared outside
    // the block.
    screen = capture.Text();
  }
  EXPECT_EQ(ListA.block, nullptr);
  EXPECT_EQ(ListB.block, nullptr);
  EXPECT_EQ(ListC.block, nullptr);
  EXPECT_EQ(ResultFile.state, ChannelState::Closed);
  EXPECT_STREQ(ResultFile.name, "lect0201.rez");

  CheckScreenLines(screen, false);
  EXPECT_EQ(SplitCrLfLines(screen)[0], "power is   1  number of terms is         1");

  std::string text = ReadWholeFile("lect0201.rez");
  // 50 blocks with 2 leading lines each, plus the sum of n / 2 + 1 over n = 1 to 50, which is 675.
  EXPECT_EQ(SplitCrLfLines(text).size(), 775u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  CheckPowerFile(text, false);

  std::vector<FileBlock> blocks;
  ASSERT_TRUE(ParseBlocks(text, blocks));
  ASSERT_EQ(blocks.size(), 50u);
  std::vector<std::string> lines = SplitCrLfLines(text);
  EXPECT_EQ(lines[0], "    1  power");
  EXPECT_EQ(lines[1], "    1  number of terms");
  EXPECT_EQ(lines[2], "    1    1" + OneField + "  p^1 * cos(1*A)");
  EXPECT_EQ(PairsAndValues(blocks[1]), (Expected{{200, 0.5L}, {202, 0.5L}}));
  EXPECT_EQ(PairsAndValues(blocks[2]), (Expected{{301, 0.75L}, {303, 0.25L}}));
  EXPECT_EQ(PairsAndValues(blocks[3]), (Expected{{400, 0.375L}, {402, 0.5L}, {404, 0.125L}}));
  EXPECT_EQ(blocks[49].count, 26);
}

// The driver's run for 1 + p cos A, step by step as the pipeline makes it.
TEST(PowerExpansions, PowersOfOnePlusPCosAAsTheDriverRunsThem) {
  ScratchDirectory scratch;
  std::string screen;
  {
    ScreenCapture capture;
    OpenResultFile("lect0301.res");
    AllocatePowerLists();
    SetUpPowersOfOnePlusPCosA();
    ExpandPowers(ResultFile);
    // Written text may wait in the channel's buffer until the close, so the file has to be closed
    // before it is read back below.
    CloseResultFile();
    ReleasePowerLists();
    screen = capture.Text();
  }
  EXPECT_EQ(ListA.block, nullptr);
  CheckScreenLines(screen, true);
  EXPECT_EQ(SplitCrLfLines(screen)[0], "power is   1  number of terms is         2");

  std::string text = ReadWholeFile("lect0301.res");
  // Block n holds (n + 2)^2 / 4 terms, rounded down: 2, 4, 6 and so on up to 676. They sum to
  // 12050, and the 50 pairs of leading lines add 100.
  EXPECT_EQ(SplitCrLfLines(text).size(), 12150u);
  CheckPowerFile(text, true);

  std::vector<FileBlock> blocks;
  ASSERT_TRUE(ParseBlocks(text, blocks));
  ASSERT_EQ(blocks.size(), 50u);
  EXPECT_EQ(PairsAndValues(blocks[0]), (Expected{{0, 1.0L}, {101, 1.0L}}));
  EXPECT_EQ(PairsAndValues(blocks[1]), (Expected{{0, 1.0L}, {101, 2.0L}, {200, 0.5L}, {202, 0.5L}}));
  EXPECT_EQ(PairsAndValues(blocks[2]),
            (Expected{{0, 1.0L}, {101, 3.0L}, {200, 1.5L}, {202, 1.5L}, {301, 0.75L}, {303, 0.25L}}));
  EXPECT_EQ(blocks[49].count, 676);
  EXPECT_EQ(SplitCrLfLines(text)[2], "    0    0" + OneField + "  p^0 * cos(0*A)");
}

TEST(LegendreOfPCosA, SeriesFileAgainstExactCoefficients) {
  ScratchDirectory scratch;
  WriteSeriesFiles();
  EXPECT_EQ(ListA.block, nullptr);
  EXPECT_EQ(ListB.block, nullptr);
  EXPECT_EQ(ResultFile.state, ChannelState::Closed);
  EXPECT_STREQ(ResultFile.name, "lect0201.rep");

  std::string text = ReadWholeFile("lect0201.rep");
  // 49 blocks give 98 leading lines, and their terms sum to 6199.
  EXPECT_EQ(SplitCrLfLines(text).size(), 6297u);
  std::vector<FileBlock> blocks;
  ASSERT_TRUE(ParseBlocks(text, blocks));
  ASSERT_EQ(blocks.size(), 49u);
  for (int n = 2; n <= 50; ++n) {
    // The series file starts at degree 2, so degree n is found at index n - 2.
    const FileBlock& block = blocks[n - 2];
    int h = n / 2;
    EXPECT_EQ(block.headerLine, IntegerField(n, 5) + "  PolLeg power P_" + std::to_string(n) + "(z/r)");
    // The h + 1 powers of the parity of n contribute 1, 2, ... h + 1 terms in turn; n = 4 gives 1
    // + 2 + 3 = 6.
    EXPECT_EQ(block.countLine, IntegerField((h + 1) * (h + 2) / 2, 5) + "  number of terms");
    std::vector<SeriesTerm> exact = ExactLegendreSeries(n);
    ASSERT_EQ(block.terms.size(), exact.size()) << "degree " << n;
    for (std::size_t t = 0; t < exact.size(); ++t) {
      const FileTerm& term = block.terms[t];
      ASSERT_EQ(term.power, exact[t].power) << "degree " << n << " term " << t + 1;
      ASSERT_EQ(term.multiple, exact[t].multiple) << "degree " << n << " term " << t + 1;
      EXPECT_TRUE(IsCoefficientField(term.field)) << term.line;
      EXPECT_EQ(term.line.substr(55), Annotation(term.power, term.multiple));
      // The bound differs from term to term, since it carries the rounding of both input files and
      // of the product. Coefficients can be negative here, unlike those of the power files.
      EXPECT_LE(std::fabs(term.value - exact[t].value), exact[t].bound)
          << "degree " << n << " p^" << term.power << " cos(" << term.multiple << "A): " << term.field;
    }
  }
  // P_2 is -0.5 + 1.5 z^2, and cos^2 A splits into 0.5 + 0.5 cos 2A, so each part of the square
  // gets 1.5 * 0.5 = 0.75.
  EXPECT_EQ(PairsAndValues(blocks[0]), (Expected{{0, -0.5L}, {200, 0.75L}, {202, 0.75L}}));
  EXPECT_EQ(PairsAndValues(blocks[1]), (Expected{{101, -1.5L}, {301, 1.875L}, {303, 0.625L}}));
  EXPECT_EQ(
      PairsAndValues(blocks[2]),
      (Expected{{0, 0.375L}, {200, -1.875L}, {202, -1.875L}, {400, 1.640625L}, {402, 2.1875L}, {404, 0.546875L}}));
  EXPECT_EQ(SplitCrLfLines(text)[0], "    2  PolLeg power P_2(z/r)");
  EXPECT_EQ(SplitCrLfLines(text)[1], "    3  number of terms");
}

// Block i of "lect0201.rez" starts after sum over l < i of (l div 2 + 1) terms.
TEST(LegendreOfPCosA, PowerIndexAfterReading) {
  ScratchDirectory scratch;
  {
    ScreenCapture quiet;
    // This writes the file that ReadPowerExpansions reads, and it leaves the lists released, so
    // ListB is allocated afresh below.
    PowersOfPCosAStage();
  }
  AllocateTermList(ListB);
  ReadPowerExpansions();
  EXPECT_EQ(ListB.count, 675);
  const int at[] = {1, 2, 3, 4, 5, 50, 51};
  // PowerIndex holds the number of terms before a block, while TermAt counts from 1: block 4
  // starts after 1 + 2 + 2 = 5 terms, at term 6. Entry 51 marks the end of block 50.
  const int expected[] = {0, 1, 3, 5, 8, 649, 675};
  for (int t = 0; t < 7; ++t) EXPECT_EQ(PowerIndex[at[t]], expected[t]) << "PowerIndex[" << at[t] << "]";
  int before = 0;
  for (int i = 1; i <= 51; ++i) {
    // The flag is needed beside the offset because 0 is a valid offset, that of block 1.
    EXPECT_TRUE(PowerIndexSet[i]);
    EXPECT_EQ(PowerIndex[i], before);
    before += i / 2 + 1;
  }
  EXPECT_FALSE(PowerIndexSet[0]);
  const TrigTerm& last = TermAt(ListB, 675);
  EXPECT_EQ(last.power, 50);
  EXPECT_EQ(last.multiple, 50);
  // The lists are globals shared by the tests, so they are released before the next one runs.
  ReleaseAllTermLists();
}

}  // namespace
