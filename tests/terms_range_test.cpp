// Input files out of their range: powers, blocks and counts that would reach
// outside a table or a list end the run with the range error 201, and what
// was written before stays whole; a table block read past, terms past the
// capacity of ListB not stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "terms/legendre_of_pcosa.h"
#include "terms/series_comparison.h"
#include "terms/term_list.h"
#include "terms_test_support.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "runtime/random.h"

namespace {

using namespace terms_test;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// A block of a file of expansions with its header and count lines.
std::string Block(int header, const std::vector<std::string>& terms) {
  std::vector<std::string> lines = {std::to_string(header) + "  power", std::to_string(terms.size()) + "  terms"};
  lines.insert(lines.end(), terms.begin(), terms.end());
  return Lines(lines);
}

// Powers 1 to 4 of p cos A and the table of P_2 to P_4, as the writers make them.
const std::string Rez1 = Block(1, {"1 1 1.0"});
const std::string Rez2 = Block(2, {"2 0 0.5", "2 2 0.5"});
const std::string Rez3 = Block(3, {"3 1 0.75", "3 3 0.25"});
const std::string Rez4 = Block(4, {"4 0 0.375", "4 2 0.5", "4 4 0.125"});
const std::string Res2 = Block(2, {"0 -0.5", "2 1.5"});
const std::string Res3 = Block(3, {"1 -1.5", "3 2.5"});
const std::string Res4 = Block(4, {"0 0.375", "2 -3.75", "4 4.375"});

// A block of `count` term lines "j k c" with the coefficient given.
std::string UniformBlock(int header, int count, const std::string& line) {
  return Block(header, std::vector<std::string>(count, line));
}

const std::string Rep2Lines = Lines({
    "    2  PolLeg power P_2(z/r)",
    "    3  number of terms",
    "    0    0" + std::string(24, ' ') + "-0.500000000000000000  p^0 * cos(0*A)",
    "    2    0" + std::string(25, ' ') + "0.750000000000000000  p^2 * cos(0*A)",
    "    2    2" + std::string(25, ' ') + "0.750000000000000000  p^2 * cos(2*A)",
});
const std::string Rep3Lines = Lines({
    "    3  PolLeg power P_3(z/r)",
    "    3  number of terms",
    "    1    1" + std::string(24, ' ') + "-1.500000000000000000  p^1 * cos(1*A)",
    "    3    1" + std::string(25, ' ') + "1.875000000000000000  p^3 * cos(1*A)",
    "    3    3" + std::string(25, ' ') + "0.625000000000000000  p^3 * cos(3*A)",
});

struct StageCase {
  const char* name;
  std::string rez, res;
  int error;                 // 0: the stage completes
  std::string rep;           // the whole series file afterwards, when given
  std::vector<int> degrees;  // else the degrees of its complete blocks
};

TEST(RangeErrors, LegendreStageOnCraftedFiles) {
  std::string manyBlocks;  // 20 blocks of 255 terms: 5100 counted, 5000 stored
  for (int b = 1; b <= 20; ++b) manyBlocks += UniformBlock(b, 255, "1 1 0.5");
  const std::vector<StageCase> cases = {
      {"the files as written", Rez1 + Rez2 + Rez3 + Rez4, Res2 + Res3 + Res4, 0, "", {2, 3, 4}},
      {"a table block of another degree is read past",
       Rez1 + Rez2 + Rez3 + Rez4,
       Res2 + Block(7, {"1 9.0", "60 9.0"}) + Res4,
       0,
       "",
       {2, 4}},
      {"a power of z above 50",
       Rez1 + Rez2 + Rez3 + Rez4,
       Res2 + Block(3, {"1 -1.5", "51 2.5"}),
       RangeError,
       Rep2Lines,
       {}},
      {"a power of z that keeps 255 in 8 bits",
       Rez1 + Rez2 + Rez3 + Rez4,
       Res2 + Block(3, {"-1 -1.5", "3 2.5"}),
       RangeError,
       Rep2Lines,
       {}},
      {"a block of the powers file never given (gap after 4)",
       Rez1 + Rez2 + Rez3 + Rez4 + Block(6, {"6 0 1.0"}),
       Res2 + Res3 + Res4,
       RangeError,
       Rep2Lines + Rep3Lines,
       {}},
      {"the powers file ends before the block",
       Rez1 + Rez2 + Rez3,
       Res2 + Res3 + Res4,
       RangeError,
       Rep2Lines + Rep3Lines,
       {}},
      {"a block past the 5000 terms stored", manyBlocks, Res2 + Block(3, {"1 -1.5", "20 2.5"}), RangeError, "", {2}},
      {"ListA past 5000 terms",
       UniformBlock(1, 255, "1 1 0.5"),
       Block(2, {"0 -0.5"}) + UniformBlock(3, 20, "1 1.0"),
       RangeError,
       "",
       {2}},
  };
  for (const StageCase& c : cases) {
    ScratchDirectory scratch;
    WriteWholeFile("lect0201.rez", c.rez);
    WriteWholeFile("lect0201.res", c.res);
    EXPECT_EQ(FatalNumberOf([] { LegendreOfPCosAStage(); }), c.error) << c.name;
    ReleaseAllTermLists();
    EXPECT_EQ(ReadWholeFile("lect0201.rez"), c.rez) << c.name;
    EXPECT_EQ(ReadWholeFile("lect0201.res"), c.res) << c.name;
    std::string rep = ReadWholeFile("lect0201.rep");
    if (!c.rep.empty()) {
      EXPECT_EQ(rep, c.rep) << c.name;
    } else {
      std::vector<FileBlock> blocks;
      ASSERT_TRUE(ParseBlocks(rep, blocks)) << c.name;
      std::vector<int> degrees;
      for (const FileBlock& b : blocks) degrees.push_back(b.header);
      EXPECT_EQ(degrees, c.degrees) << c.name;
    }
    if (c.error == 0 && c.degrees.size() == 3) {
      EXPECT_EQ(rep.substr(0, Rep2Lines.size() + Rep3Lines.size()), Rep2Lines + Rep3Lines) << c.name;
    }
  }
}

// ReadPowerExpansions on its own: a header above 50 sets no entry, and the
// terms counted past 5000 are skipped; the entries past them stay unset.
TEST(RangeErrors, PowerIndexOfCraftedPowersFiles) {
  ScratchDirectory scratch;
  AllocateTermList(ListA);
  AllocateTermList(ListB);

  WriteWholeFile("lect0201.rez", Rez1 + Block(60, {"60 0 7.0", "60 2 7.0"}) + Rez2);
  ReadPowerExpansions();
  EXPECT_EQ(ListB.count, 5);
  EXPECT_EQ(PowerIndex[1], 0);
  EXPECT_EQ(PowerIndex[2], 3);  // the block of 60 lies inside the range of 1
  EXPECT_EQ(PowerIndex[3], 5);
  EXPECT_TRUE(PowerIndexSet[1] && PowerIndexSet[2] && PowerIndexSet[3]);
  EXPECT_FALSE(PowerIndexSet[4]);

  // 1 + 2 + 2 terms, 20 blocks above 50 with 255 terms each, then block 4:
  // every line of a term carries its position as coefficient.
  std::string text = Rez1 + Rez2 + Rez3;
  int line = 5;
  for (int b = 60; b < 80; ++b) {
    std::vector<std::string> terms;
    for (int t = 0; t < 255; ++t) terms.push_back("60 0 " + std::to_string(++line) + ".0");
    text += Block(b, terms);
  }
  text += Rez4;
  WriteWholeFile("lect0201.rez", text);
  ReadPowerExpansions();
  EXPECT_EQ(ListB.count, TermCapacity);
  for (int q = 6; q <= TermCapacity; ++q) ASSERT_EQ(TermAt(ListB, q).coefficient, q) << q;
  EXPECT_EQ(PowerIndex[3], 3);
  EXPECT_FALSE(PowerIndexSet[4]);
  EXPECT_FALSE(PowerIndexSet[5]);

  ListA.count = 0;
  AppendScaledPower(2, 2.0L);
  ASSERT_EQ(ListA.count, 2);
  EXPECT_EQ(TermAt(ListA, 2).coefficient, 1.0L);
  EXPECT_EQ(FatalNumberOf([] { AppendScaledPower(3, 1.0L); }), RangeError);
  EXPECT_EQ(FatalNumberOf([] { AppendScaledPower(4, 1.0L); }), RangeError);
  EXPECT_EQ(FatalNumberOf([] { AppendScaledPower(0, 1.0L); }), RangeError);
  EXPECT_EQ(FatalNumberOf([] { AppendScaledPower(51, 1.0L); }), RangeError);
  EXPECT_EQ(FatalNumberOf([] { SubstitutePower(0, 1.0L); }), 0);
  ReleaseAllTermLists();
}

struct SeriesCase {
  const char* name;
  std::string rep;
  int error;
};

// A power of p read from the series file indexes the powers table 0..53.
TEST(RangeErrors, ComparisonOnCraftedSeriesFiles) {
  const std::string rep2 = Block(2, {"0 0 -0.5", "2 0 0.75", "2 2 0.75"});
  const std::vector<SeriesCase> cases = {
      {"powers 0 to 53 are in the table", rep2 + Block(3, {"53 1 0.0", "1 1 -1.5"}), 0},
      {"a power of 54", rep2 + Block(3, {"1 1 -1.5", "54 1 1.0"}), RangeError},
      {"a negative power", rep2 + Block(3, {"-1 1 1.0"}), RangeError},
      {"a power that keeps -1 in 8 bits", rep2 + Block(3, {"255 1 1.0"}), RangeError},
  };
  for (const SeriesCase& c : cases) {
    ScratchDirectory scratch;
    WriteWholeFile("lect0201.rep", c.rep);
    RandomGenerator generator{0};
    int error;
    std::string screen;
    {
      ScreenCapture capture;
      OpenLogFile("probmain.txt");
      error = FatalNumberOf([&] { CompareSeriesWithRecurrence(LogFile, generator); });
      if (error == 0) CloseLogFile();
      screen = capture.Text();
    }
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(ReadWholeFile("lect0201.rep"), c.rep) << c.name;
    // Written before the fault: the header, the sample lines, the line of degree 2.
    std::vector<std::string> log = SplitCrLfLines(ReadWholeFile("probmain.txt"));
    ASSERT_EQ(log.size(), c.error == 0 ? 6u + 5u * 4u : 9u) << c.name;
    EXPECT_EQ(log[0], " to compare two values") << c.name;
    EXPECT_EQ(log[6], "          inclination =    0  in degree") << c.name;
    EXPECT_EQ(log[8].substr(0, 10), "   2     3") << c.name;
    EXPECT_EQ(SplitCrLfLines(screen).size(), c.error == 0 ? 5u * 4u : 3u) << c.name;
  }
}

}  // namespace
