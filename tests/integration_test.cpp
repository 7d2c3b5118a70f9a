// The integration pass: the rate u + v of a term, the sine and rate-zero
// terms, the file "lect0302.rez" with its echo on screen and log, and the
// pass over the zonal series of degrees 2 to 11 built from exact inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "integration/integration_stage.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "textio/channel.h"
#include "zonal_test_inputs.h"

namespace {

// Checks the integration pass at three levels: single terms handed to ClassifyTerm, a small
// crafted file run through the whole stage, and the results held by the pipeline fixture.
// RunIntegrationOn supplies the zonal text and returns the stage's file, screen, log and error
// number, which are compared as exact text. For the large files ParseBlocks turns the text back
// into Block and Line records, so that zonal input and integrated output can be matched term by
// term.
struct ClassifyCase {
  const char* name;
  int u, v;
  Real80 coefficient;
  char kind;
  Real80 result;
};

// The expected result is the coefficient over u + v, or the coefficient itself when that rate is
// zero: u = 7, v = 9 gives 2 / 16 = 0.125. All these quotients are exact in binary, which is why
// EXPECT_EQ works without a tolerance; a new case with a rate such as 3 needs a coefficient like
// 0.375 to stay exact.
TEST(ClassifyTerm, RateDecidesKindAndDivisor) {
  const ClassifyCase cases[] = {
      {"no angle: rate zero", 0, 0, -0.5L, 'Z', -0.5L},
      {"u = 1, v = -1: rate zero although both present", 1, -1, 0.75L, 'Z', 0.75L},
      {"v only, negative rate flips the sign", 0, -2, 0.75L, 'S', -0.375L},
      {"rate 2 - 1 = 1 keeps the coefficient", 2, -1, 0.375L, 'S', 0.375L},
      {"rate 3", 2, 1, 0.375L, 'S', 0.125L},
      {"u only, negative", -4, 0, 1.5L, 'S', -0.375L},
      {"large rate", 7, 9, 2.0L, 'S', 0.125L},
  };
  for (const ClassifyCase& c : cases) {
    // Each case starts from a fresh copy of the template. The values of p, e and i differ from one
    // another, so a swapped or altered field shows up below.
    ElementTerm term = TermTemplate;
    term.p = -3;
    term.e = 2;
    term.i = 4;
    // The table holds int but the term gets an 8-bit value, so u and v of a new case must lie
    // within -128 to 127.
    term.u = static_cast<std::int8_t>(c.u);
    term.v = static_cast<std::int8_t>(c.v);
    term.coefficient = c.coefficient;
    const ElementTerm got = ClassifyTerm(term);
    EXPECT_EQ(got.kind, c.kind) << c.name;
    EXPECT_EQ(got.coefficient, c.result) << c.name;
    EXPECT_EQ(got.p, -3) << c.name;
    EXPECT_EQ(got.e, 2) << c.name;
    EXPECT_EQ(got.i, 4) << c.name;
    EXPECT_EQ(got.u, c.u) << c.name;
    EXPECT_EQ(got.v, c.v) << c.name;
  }
  // The template must still carry 'C' after the loop: classifying sets the kind in the returned
  // term, not in the shared start value.
  EXPECT_EQ(TermTemplate.kind, 'C');
  EXPECT_EQ(MaxIntegrationOrder, 11);
}

// An empty text: no file lect0301.rez at all.
StageRun RunIntegrationOn(const std::string& zonal) {
  std::vector<InputFile> inputs;
  if (!zonal.empty()) inputs.push_back({"lect0301.rez", zonal});
  return RunStageOn(inputs, "lect0302.rez", IntegrationStage);
}

TEST(IntegrationStageOnCraftedFile, BlocksIndicesEchoAndStop) {
  const StageRun run = RunIntegrationOn(ReadWholeFile(std::string(SEMINAR_TEST_DATA) + "/integration/crafted.rez"));
  ASSERT_EQ(run.fatal, 0);
  // Indices 99, 98, 97 are not used; order 5 has no term; order 11 is read in
  // full and the block of order 12 (with a token that would not read) never.
  EXPECT_EQ(run.file,
            "    2\r\n"
            "    3\r\n"
            "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n"
            "    2    -1   1   2     2  -1            0.3750000000000000 S\r\n"
            "    3    -1   2   0     0  -2           -0.3750000000000000 S\r\n"
            "    5\r\n"
            "    0\r\n"
            "   11\r\n"
            "    1\r\n"
            "    1   -10   3   2     1  -1            1.2500000000000000 Z\r\n");
  // The echo gives a count for each order but not every term line: the term of order 11 is in the
  // file above and is missing here. The total 4 is 3 + 0 + 1.
  const std::string screen =
      "order    2  terms         3\r\n"
      "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n"
      "    2    -1   1   2     2  -1            0.3750000000000000 S\r\n"
      "    3    -1   2   0     0  -2           -0.3750000000000000 S\r\n"
      "order    5  terms         0\r\n"
      "order   11  terms         1\r\n"
      "          maximum order  is        11\r\n"
      "all number of the terms  is         4\r\n";
  EXPECT_EQ(run.screen, screen);
  EXPECT_EQ(run.log, "for analytic integration\r\n" + screen);
}

TEST(IntegrationStageOnCraftedFile, MissingZonalFileEndsWithError2) { EXPECT_EQ(RunIntegrationOn("").fatal, 2); }

// ---------------------------------------------------------------- the pipeline's own inputs

class IntegrationPipeline : public zonal_inputs::StagePipeline {};

// One block of either file: its order and its term lines split into fields.
struct Line {
  // In printed order, and int because sscanf stores them through %d. The index k starts again at 1
  // in each block.
  int k, p, e, i, u, v;
  Real80 coefficient;
  char kind;
};
struct Block {
  int order;
  std::vector<Line> terms;
};

// Reads blocks made of an order line, a count line and that many term lines. withKind tells
// whether the lines end in a kind letter, as in the integrated file, or stop at the coefficient,
// as in the zonal file.
std::vector<Block> ParseBlocks(const std::string& file, bool withKind) {
  std::vector<Block> blocks;
  const std::vector<std::string> lines = SplitCrLfLines(file);
  std::size_t at = 0;
  while (at + 1 < lines.size()) {
    Block block{};
    int count = 0;
    std::sscanf(lines[at].c_str(), "%d", &block.order);
    std::sscanf(lines[at + 1].c_str(), "%d", &count);
    for (int t = 0; t < count; ++t) {
      Line l{};
      // A zonal line has no eighth field, so sscanf leaves this preset in place.
      l.kind = 'C';
      // The blank before %c is needed: %c does not skip white space itself and would otherwise
      // read the separator as the kind.
      const int fields = std::sscanf(lines[at + 2 + t].c_str(), "%d %d %d %d %d %d %Lf %c", &l.k, &l.p, &l.e, &l.i,
                                     &l.u, &l.v, &l.coefficient, &l.kind);
      // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
      // returning void.
      EXPECT_EQ(fields, withKind ? 8 : 7) << lines[at + 2 + t];
      block.terms.push_back(l);
    }
    blocks.push_back(block);
    // Steps over the two header lines and the terms: a first block of 7 terms moves at from 0 to
    // 9.
    at += 2 + count;
  }
  return blocks;
}

TEST_F(IntegrationPipeline, TenBlocksWithTheFirstAsPrinted) {
  const std::string& file = outputs->integratedFile;
  const std::string first =
      "    2\r\n"
      "    7\r\n"
      "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n"
      "    2    -1   1   0     0   1           -0.5000000000000000 S\r\n"
      "    3    -1   0   2     0   0            0.7500000000000000 Z\r\n"
      "    4    -1   1   2     0   1            0.7500000000000000 S\r\n"
      "    5    -1   0   2     2   0            0.3750000000000000 S\r\n"
      "    6    -1   1   2     2  -1            0.3750000000000000 S\r\n"
      "    7    -1   1   2     2   1            0.1250000000000000 S\r\n"
      "    3\r\n";
  // The prefix ends with the header of order 3, which proves that block 2 stops after its seventh
  // term. In that term the rate is 2 + 1 = 3, so 0.125 stands for a zonal coefficient of 0.375.
  EXPECT_EQ(file.substr(0, first.size()), first);
  const std::vector<Block> blocks = ParseBlocks(file, true);
  ASSERT_EQ(blocks.size(), 10u);
  // Indexed by order minus 2. The ten sizes add up to 4143, the total that the closing line and
  // the last test expect.
  const int sizes[] = {7, 18, 48, 90, 174, 280, 460, 675, 1005, 1386};
  for (int o = 2; o <= 11; ++o) {
    EXPECT_EQ(blocks[o - 2].order, o);
    EXPECT_EQ(blocks[o - 2].terms.size(), static_cast<std::size_t>(sizes[o - 2])) << o;
  }
}

TEST_F(IntegrationPipeline, EchoOfOrdersTwoToFourAndClosingLines) {
  const std::vector<std::string> screen = SplitCrLfLines(outputs->integrationScreen);
  int termLines = 0;
  std::vector<std::string> orderLines;
  for (const std::string& line : screen) {
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    if (line.rfind("order", 0) == 0) {
      orderLines.push_back(line);
    } else if (line.size() == 61) {
      // Term lines are recognised by their width alone: 29 columns of integers, 30 for the
      // coefficient, then a blank and the kind. Order and closing lines are shorter, so a change
      // of the term format must change this number too.
      ++termLines;
    }
  }
  EXPECT_EQ(termLines, 7 + 18 + 48);
  ASSERT_EQ(orderLines.size(), 10u);
  EXPECT_EQ(orderLines[0], "order    2  terms         7");
  EXPECT_EQ(orderLines[9], "order   11  terms      1386");
  // The order line of 5 follows the last term line of order 4 directly.
  EXPECT_EQ(screen[1 + 7 + 1 + 18 + 1 + 48], "order    5  terms        90");
  // Keeps the unsigned size() - 2 below from wrapping round on a short screen.
  ASSERT_GE(screen.size(), 2u);
  EXPECT_EQ(screen[screen.size() - 2], "          maximum order  is        11");
  EXPECT_EQ(screen[screen.size() - 1], "all number of the terms  is      4143");
  // Ten order lines, 7 + 18 + 48 = 73 term lines and two closing lines leave no room for anything
  // else.
  EXPECT_EQ(screen.size(), 10u + 73u + 2u);

  // The log holds the same lines after its heading, which the screen does not show.
  const std::string& log = outputs->log;
  const std::size_t heading = log.find("for analytic integration\r\n");
  ASSERT_NE(heading, std::string::npos);
  // The substring runs to the end of the log, so nothing may be logged after the integration's
  // closing lines.
  EXPECT_EQ(log.substr(heading), "for analytic integration\r\n" + outputs->integrationScreen);
}

TEST_F(IntegrationPipeline, SineTermsAreZonalTermsOverTheirRate) {
  const std::vector<Block> zonal = ParseBlocks(outputs->zonalFile, false);
  const std::vector<Block> integrated = ParseBlocks(outputs->integratedFile, true);
  ASSERT_EQ(integrated.size(), 10u);
  int sine = 0, zero = 0;
  for (std::size_t b = 0; b < integrated.size(); ++b) {
    // Fatal, since the loop below indexes both blocks with the same t.
    ASSERT_EQ(integrated[b].terms.size(), zonal[b].terms.size());
    for (std::size_t t = 0; t < integrated[b].terms.size(); ++t) {
      const Line& z = zonal[b].terms[t];
      const Line& s = integrated[b].terms[t];
      const std::string where = "order " + std::to_string(integrated[b].order) + " term " + std::to_string(t + 1);
      EXPECT_EQ(s.k, static_cast<int>(t) + 1) << where;
      EXPECT_EQ(s.p, z.p) << where;
      EXPECT_EQ(s.e, z.e) << where;
      EXPECT_EQ(s.i, z.i) << where;
      EXPECT_EQ(s.u, z.u) << where;
      EXPECT_EQ(s.v, z.v) << where;
      const int rate = z.u + z.v;
      // Both coefficients are printed at 16 decimals (18 digits at most).
      const Real80 tolerance = 1e-16L + 1e-17L * std::fabs(z.coefficient);
      // Rounding to 16 decimals moves each coefficient by at most 0.5e-16, and dividing by a whole
      // rate cannot enlarge the zonal share, so the two together stay within 1e-16. The relative
      // part of the tolerance covers large coefficients, where the digit limit is reached first.
      if (s.kind == 'S') {
        ++sine;
        EXPECT_NE(rate, 0) << where;
        EXPECT_LE(std::fabs(s.coefficient - z.coefficient / rate), tolerance) << where;
      } else {
        ++zero;
        EXPECT_EQ(s.kind, 'Z') << where;
        EXPECT_EQ(rate, 0) << where;
        EXPECT_LE(std::fabs(s.coefficient - z.coefficient), tolerance) << where;
      }
    }
  }
  EXPECT_EQ(sine + zero, 4143);
  // Without a rate-zero term the 'Z' branch would never run and its checks would pass unnoticed.
  EXPECT_GT(zero, 0);
}

}  // namespace
