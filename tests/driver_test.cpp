// The whole pipeline: the program in an empty directory, the fallback to the
// null device, failures that end the run, and reproducible runs for a seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/pipeline.h"
#include "support/test_support.h"
#include "textio/channel.h"
#include "textio/fatal.h"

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

}  // namespace
