// The whole pipeline: the program in an empty directory, the fallback to the
// null device, failures that end the run, and reproducible runs for a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/pipeline.h"
#include "support/test_support.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "runtime/random.h"

namespace {

// Runs the whole seminar in scratch folders and judges it by the files and the screen text it
// leaves. One test starts the real program, while the other two call SeminarPipeline in this
// process with a fixed seed. Of these, one compares two runs with each other, and the other reads
// the angles back from the log and compares them with a replay of the random generator.
const char* const kResultFiles[] = {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res",
                                    "lect0301.rez", "lect0302.rez", "probmain.txt"};

TEST(Program, RunsInAnEmptyDirectory) {
  ScratchDirectory scratch;
  ProgramOutcome run = RunProgramWith(scratch.path());
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* name : kResultFiles) EXPECT_TRUE(FileExists(name)) << name;
  std::vector<std::string> table = SplitCrLfLines(ReadWholeFile("lect0201.res"));
  EXPECT_EQ(table.size(), 858u);
  std::vector<std::string> log = SplitCrLfLines(ReadWholeFile("probmain.txt"));
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[0], " Seminar 3. the Main problem.");
  EXPECT_EQ(log[1], "");
  EXPECT_EQ(log[2], " recurrence formulae for Legandre polinoms");
  EXPECT_EQ(log[3], " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n");
  EXPECT_EQ(run.output.find("Runtime error"), std::string::npos);
  // Every line of the screen ends with CR LF.
  EXPECT_EQ(run.output.find('\n'), run.output.find("\r\n") + 1);
}

TEST(Pipeline, SameSeedWritesIdenticalFiles) {
  std::vector<std::string> first, second;
  std::string firstScreen, secondScreen;
  for (int run = 0; run < 2; ++run) {
    // Made inside the loop so that the second run cannot find files of the first; the results must
    // be read before the folder goes at the end of the pass.
    ScratchDirectory scratch;
    ScreenCapture screen;
    SeminarPipeline(PipelineOptions{20261222u});
    std::vector<std::string>& files = run == 0 ? first : second;
    for (const char* name : kResultFiles) files.push_back(ReadWholeFile(name));
    (run == 0 ? firstScreen : secondScreen) = screen.Text();
  }
  for (std::size_t i = 0; i < first.size(); ++i) {
    // ReadWholeFile gives "" for a file it cannot read, so two missing files would otherwise pass
    // as identical.
    EXPECT_FALSE(first[i].empty()) << kResultFiles[i];
    EXPECT_TRUE(first[i] == second[i]) << kResultFiles[i];
  }
  EXPECT_EQ(firstScreen, secondScreen);
}

// The angles that the protocol shows, in the order of the pipeline: five
// inclinations and arguments, 36 + 36 anomalies, 36 pairs (u, v).
std::vector<long> AnglesInProtocol(const std::vector<std::string>& log) {
  std::vector<long> angles;
  for (const std::string& line : log) {
    // Both labels are 23 characters long, so the number starts at column 23 for either.
    if (line.rfind("          inclination =", 0) == 0 || line.rfind("  argument of perigei =", 0) == 0) {
      angles.push_back(std::stol(line.substr(23, 5)));
    } else if (line.rfind("angle=", 0) == 0) {
      // The log shows this angle as a real number; rounding brings it back to the whole degree
      // that was drawn.
      angles.push_back(std::lround(std::stod(line.substr(6, 15))));
    } else if (line.rfind("  u=", 0) == 0) {
      angles.push_back(std::lround(std::stod(line.substr(4, 15))));
      angles.push_back(std::lround(std::stod(line.substr(23, 15))));
    }
  }
  return angles;
}

TEST(Pipeline, DrawsTenThenThirtySixTwiceThenSeventyTwo) {
  ScratchDirectory scratch;
  ScreenCapture screen;
  const std::uint32_t seed = 987654321u;
  SeminarPipeline(PipelineOptions{seed});
  std::vector<long> shown = AnglesInProtocol(SplitCrLfLines(ReadWholeFile("probmain.txt")));
  // Seeded like the pipeline, this generator must be called in the pipeline's own order: one draw
  // more, less or swapped shifts the angles that follow.
  RandomGenerator generator{seed};
  std::vector<long> drawn;
  for (int sample = 0; sample < 5; ++sample) {
    // The inclination is drawn before the argument of perigei, and from 0 to 149 rather than 0 to
    // 359.
    drawn.push_back(RandomBelow(generator, 150));
    drawn.push_back(RandomBelow(generator, 360));
  }
  // The three samples share the bound 360, so one loop replays them; the 36 pairs (u, v) take 72
  // draws. With the first ten this makes 10 + 36 + 36 + 72 = 154.
  for (int draw = 0; draw < 36 + 36 + 72; ++draw) drawn.push_back(RandomBelow(generator, 360));
  EXPECT_EQ(shown, drawn);
  EXPECT_EQ(shown.size(), 154u);
}

}  // namespace
