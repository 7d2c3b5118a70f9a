// The coefficient table of P_2 .. P_53: its exact first blocks, the counts
// and indices of every block, and its largest coefficient.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legendre/coefficient_table.h"
#include "support/test_support.h"
#include "textio/channel.h"

namespace {

// Runs the table stage through the shared ResultFile channel and gives back the lines of the file
// it wrote. The file is closed before it is read, so that everything written is on disk. The name
// has no directory, so callers set up a ScratchDirectory first.
std::vector<std::string> WriteTable() {
  OpenResultFile("lect0201.res");
  LegendreTableStage(ResultFile);
  CloseResultFile();
  return SplitCrLfLines(ReadWholeFile("lect0201.res"));
}

TEST(CoefficientTable, FirstBlocksAsPrinted) {
  ScratchDirectory scratch;
  std::vector<std::string> lines = WriteTable();
  const std::vector<std::string> first = {
      "    2   P(2)(z)",
      "    2  terms ",
      "    0                            -0.5000000000000000  *z^0",
      "    2                             1.5000000000000000  *z^2",
      "    3   P(3)(z)",
      "    2  terms ",
      "    1                            -1.5000000000000000  *z^1",
      "    3                             2.5000000000000000  *z^3",
      "    4   P(4)(z)",
      "    3  terms ",
      "    0                             0.3750000000000000  *z^0",
      "    2                            -3.7500000000000000  *z^2",
      "    4                             4.3750000000000000  *z^4",
  };
  ASSERT_GE(lines.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(lines[i], first[i]) << i;
}

TEST(CoefficientTable, EveryBlockListsTheIndicesOfItsParity) {
  ScratchDirectory scratch;
  // The comma operator drops the split lines and keeps the raw text, because the final line ending
  // can only be checked before splitting.
  std::string text = (WriteTable(), ReadWholeFile("lect0201.res"));
  std::vector<std::string> lines = SplitCrLfLines(text);
  // Two header lines for each of the 52 degrees and n/2 + 1 terms per degree: 104 + 754 = 858.
  EXPECT_EQ(lines.size(), 858u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t at = 0, longest = 0, termLines = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  for (int n = 2; n <= 53; ++n) {
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(std::stoi(lines[at]), n);
    EXPECT_EQ(lines[at].substr(5), "   P(" + std::to_string(n) + ")(z)");
    int m = std::stoi(lines[at + 1]);
    EXPECT_EQ(m, n / 2 + 1) << n;
    at += 2;
    for (int t = 0; t < m; ++t, ++at, ++termLines) {
      int i = std::stoi(lines[at]);
      // Only powers of the parity of n occur: n = 5 gives 1, 3, 5, which are its 5/2 + 1 = 3
      // terms.
      EXPECT_EQ(i, n % 2 + 2 * t) << n;
      std::string annotation = "  *z^" + std::to_string(i);
      EXPECT_EQ(lines[at].substr(lines[at].size() - annotation.size()), annotation) << n;
      EXPECT_EQ(lines[at].size(), 52 + annotation.size()) << n;
    }
  }
  EXPECT_EQ(at, lines.size());
  EXPECT_EQ(termLines, 754u);
  // The 52 columns before the annotation plus the seven of a two-digit power such as "  *z^53".
  EXPECT_EQ(longest, 59u);
  EXPECT_EQ(lines.back().substr(lines.back().size() - 7), "  *z^53");
}

TEST(CoefficientTable, LargestCoefficientIsThatOfZ37InP53) {
  ScratchDirectory scratch;
  std::vector<std::string> lines = WriteTable();
  // Block 53 is the last: 27 term lines, z^37 is the 19th of them.
  std::size_t header = lines.size() - 27 - 2;
  EXPECT_EQ(lines[header], "   53   P(53)(z)");
  EXPECT_EQ(lines[header + 1], "   27  terms ");
  // The powers of block 53 run 1, 3, 5, ..., so the term at offset 18 is 1 + 2 * 18 = 37.
  EXPECT_EQ(lines[header + 2 + 18], "   37           2484716031497041960.0000000000000000  *z^37");
}

}  // namespace
