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
#include "textio/random.h"

namespace {

const char* const kResultFiles[] = {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res",
                                    "lect0301.rez", "lect0302.rez", "probmain.txt"};

TEST(Program, RunsInAnEmptyDirectory) {
  ScratchDirectory scratch;
  ProgramRun run = RunProgramIn(scratch.path());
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

TEST(Program, FullDiskAtTheTableIsAFailedWrite) {
  ScratchDirectory scratch;
  std::filesystem::create_symlink("/dev/full", "lect0201.res");
  ProgramRun run = RunProgramIn(scratch.path());
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.output, "Runtime error 101 at 0003:0005.\r\n");
}

// A name that cannot be created as a file: a link into a directory that
// does not exist. Writing falls back to the null device; reading finds no file.
void MakeUncreatable(const char* name) { std::filesystem::create_symlink("/nonexistent-seminar-dir/x", name); }

TEST(Program, TableThatCannotBeCreatedGoesToTheNullDevice) {
  ScratchDirectory scratch;
  MakeUncreatable("lect0201.res");
  ProgramRun run = RunProgramIn(scratch.path());
  // The checks of the table find no data; the first stage that opens the
  // table by name finds no file.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output.substr(run.output.size() - 33), "Runtime error 002 at 000F:0001.\r\n");
  std::vector<std::string> log = SplitCrLfLines(ReadWholeFile("probmain.txt"));
  ASSERT_GE(log.size(), 9u);
  EXPECT_EQ(log[4], "    n    i         z                 Pn(z)         z                 Pn(z)");
  EXPECT_EQ(log[5], "");
  EXPECT_EQ(log[6], " with analytic expression");
  EXPECT_EQ(log[8].substr(0, 7), " alpha=");
  EXPECT_EQ(log[9], "");
  EXPECT_EQ(SplitCrLfLines(ReadWholeFile("lect0201.rez")).size(), 775u);
}

TEST(Program, PowersThatCannotBeCreatedEndTheRunWhenReadByName) {
  ScratchDirectory scratch;
  MakeUncreatable("lect0201.rez");
  ProgramRun run = RunProgramIn(scratch.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("power is  50  number of terms is        26\r\n"), std::string::npos);
  EXPECT_EQ(run.output.substr(run.output.size() - 33), "Runtime error 002 at 000F:0001.\r\n");
  EXPECT_EQ(SplitCrLfLines(ReadWholeFile("lect0201.res")).size(), 858u);
}

TEST(Pipeline, SameSeedWritesIdenticalFiles) {
  std::vector<std::string> first, second;
  std::string firstScreen, secondScreen;
  for (int run = 0; run < 2; ++run) {
    ScratchDirectory scratch;
    ScreenCapture screen;
    SeminarPipeline(PipelineOptions{20261222u});
    std::vector<std::string>& files = run == 0 ? first : second;
    for (const char* name : kResultFiles) files.push_back(ReadWholeFile(name));
    (run == 0 ? firstScreen : secondScreen) = screen.Text();
  }
  for (std::size_t i = 0; i < first.size(); ++i) {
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
    if (line.rfind("          inclination =", 0) == 0 || line.rfind("  argument of perigei =", 0) == 0) {
      angles.push_back(std::stol(line.substr(23, 5)));
    } else if (line.rfind("angle=", 0) == 0) {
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
  RandomSeed = seed;
  std::vector<long> drawn;
  for (int sample = 0; sample < 5; ++sample) {
    drawn.push_back(RandomBelow(150));
    drawn.push_back(RandomBelow(360));
  }
  for (int draw = 0; draw < 36 + 36 + 72; ++draw) drawn.push_back(RandomBelow(360));
  EXPECT_EQ(shown, drawn);
  EXPECT_EQ(shown.size(), 154u);
}

}  // namespace
