// The program seminar-plots as a user runs it: its messages and exit statuses
// for a missing, cut-off or complete protocol and errors table, its command
// line, the gnuplot call, the files in plots/, and the seminar's own files
// left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plots_program.h"
#include "plots_test_support.h"

namespace {

namespace fs = std::filesystem;

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every file under folder except those in plots/, with its bytes.
std::map<std::string, std::string> FilesOutsidePlots(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string relative = fs::relative(entry.path(), folder).string();
    if (relative == "plots" || relative.rfind("plots/", 0) == 0) continue;
    files[relative] = entry.is_regular_file() ? ReadFileText(entry.path().string()) : "<folder>";
  }
  return files;
}

const char* const FixtureFigures[] = {
    "table_evaluation", "gf_table",        "endpoint_recurrence", "gf_recurrence",
    "series_recurrence", "radius_E_all",   "radius_E_orbit1",     "radius_v_all",
    "radius_v_orbit1",  "variants_all",    "variants_orbit1",     "coefficient_errors"};

TEST(PlotsProgram, MissingProtocolIsOneLineAndStatusTwo) {
  ScratchFolder scratch;
  PlotsRun run = RunPlots(scratch.path(), TestPath());
  EXPECT_EQ(run.status, ProtocolMissing);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("probmain.txt"), std::string::npos) << run.err;
  EXPECT_FALSE(PathExists(scratch.path() + "/plots"));

  PlotsRun notFolder = RunPlots(scratch.path() + "/nowhere", TestPath());
  EXPECT_EQ(notFolder.status, ProtocolMissing);
  EXPECT_EQ(LineCount(notFolder.err), 1);
}

TEST(PlotsProgram, CutProtocolNamesTheSectionAndPlotsTheCompleteOnes) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt",
                CutBeforeLine(FixtureProtocol(), "  variant    1    2"));
  std::string bin = FakeGnuplotFolder(scratch, 0);
  PlotsRun run = RunPlots(scratch.path(), bin + ":" + TestPath());
  EXPECT_EQ(run.status, ProtocolIncomplete);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("variant checks of the zonal series cut off in variant 1 of 36"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("closing lines of the integration missing"), std::string::npos);
  EXPECT_NE(run.err.find("7 of 8 checks plotted"), std::string::npos);

  std::string plots = scratch.path() + "/plots";
  // gnuplot is started once, in plots/, on the script written there
  EXPECT_EQ(ReadFileText(bin + "/calls.txt"), fs::canonical(plots).string() + " plots.gp\n");
  std::string script = ReadFileText(plots + "/plots.gp");
  EXPECT_NE(script.find("set output \"radius_v_orbit1.svg\""), std::string::npos);
  EXPECT_EQ(script.find("variants_all"), std::string::npos);
  std::string index = ReadFileText(plots + "/index.html");
  EXPECT_NE(index.find("<img src=\"radius_v_all.png\""), std::string::npos);
  EXPECT_EQ(index.find("<img src=\"variants_all.png\""), std::string::npos);
  EXPECT_NE(index.find("Not plotted"), std::string::npos);
}

TEST(PlotsProgram, WithoutArgumentReadsTheCurrentDirectory) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  std::string bin = FakeGnuplotFolder(scratch, 0);
  PlotsRun run = RunPlots("", bin + ":" + TestPath(), scratch.path());
  EXPECT_EQ(run.status, PlotsDone) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(PathExists(scratch.path() + "/plots/index.html"));
  // without --errors the figure is absent, not announced as missing
  std::string index = ReadFileText(scratch.path() + "/plots/index.html");
  EXPECT_EQ(index.find("coefficient_errors"), std::string::npos);
  EXPECT_EQ(index.find("Coefficient errors"), std::string::npos);
}

TEST(PlotsProgram, GnuplotMissingOrFailingIsStatusThree) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  std::string empty = scratch.path() + "/emptybin";
  fs::create_directory(empty);
  PlotsRun missing = RunPlots(scratch.path(), empty);
  EXPECT_EQ(missing.status, PlottingFailed);
  EXPECT_EQ(LineCount(missing.err), 1);
  EXPECT_NE(missing.err.find("gnuplot not found"), std::string::npos) << missing.err;
  EXPECT_TRUE(PathExists(scratch.path() + "/plots/plots.gp"));

  std::string failing = FakeGnuplotFolder(scratch, 1);
  PlotsRun failed = RunPlots(scratch.path(), failing + ":" + TestPath());
  EXPECT_EQ(failed.status, PlottingFailed);
  EXPECT_NE(failed.err.find("gnuplot.log"), std::string::npos) << failed.err;
}

TEST(PlotsProgram, LeavesTheSeminarsFilesAsTheyWere) {
  ScratchFolder scratch;
  std::string dir = scratch.path();
  WriteFileText(dir + "/probmain.txt", CutBeforeLine(FixtureProtocol(), "angle=    5.000000000"));
  WriteFileText(dir + "/lect0201.res", "    2   P(2)(z)\r\n    2  terms \r\n");
  WriteFileText(dir + "/lect0301.rez", "    2  power of zonal harmonic\r\n");
  fs::create_directory(dir + "/plots");
  WriteFileText(dir + "/plots/notes.txt", "mine");
  WriteFileText(dir + "/plots/variants_all.png", "from an earlier run");
  WriteFileText(dir + "/plots/coefficient_errors.svg", "from an earlier run");
  std::map<std::string, std::string> before = FilesOutsidePlots(dir);
  ScratchFolder tools;
  std::string bin = FakeGnuplotFolder(tools, 0);

  PlotsRun run = RunPlots(dir, bin + ":" + TestPath());
  EXPECT_EQ(run.status, ProtocolIncomplete);
  EXPECT_EQ(FilesOutsidePlots(dir), before);
  EXPECT_EQ(ReadFileText(dir + "/plots/notes.txt"), "mine");
  // a plot of a section that is incomplete now does not survive from before
  EXPECT_FALSE(PathExists(dir + "/plots/variants_all.png"));
  EXPECT_FALSE(PathExists(dir + "/plots/coefficient_errors.svg"));  // no table named this time
}

TEST(PlotsProgram, IndexNamesItsSourcesRelativeToThePage) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  WriteFileText(scratch.path() + "/errors.txt", ErrorsFixture());
  std::string bin = FakeGnuplotFolder(scratch, 0);
  PlotsRun run = RunPlots({scratch.path(), "--errors", scratch.path() + "/errors.txt"},
                          bin + ":" + TestPath());
  EXPECT_EQ(run.status, PlotsDone) << run.err;
  std::string index = ReadFileText(scratch.path() + "/plots/index.html");
  EXPECT_NE(index.find("Source: <a href=\"../probmain.txt\">"), std::string::npos) << index;
  EXPECT_NE(index.find("<a href=\"../errors.txt\">"), std::string::npos);
  EXPECT_EQ(index.find(scratch.path()), std::string::npos);  // no absolute path
  EXPECT_NE(index.find("<img src=\"coefficient_errors.png\""), std::string::npos);
  EXPECT_NE(ReadFileText(scratch.path() + "/plots/plots.gp").find("coefficient_errors.svg"),
            std::string::npos);
}

TEST(PlotsProgram, MalformedErrorsTableIsStatusOneAndTheRestIsDrawn) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  std::string table = scratch.path() + "/errors.txt";
  WriteFileText(table, ErrorsFixture() + "lect0201.res 2 -1\n");
  std::string bin = FakeGnuplotFolder(scratch, 0);
  // the option may stand before the directory
  PlotsRun run = RunPlots({"--errors", table, scratch.path()}, bin + ":" + TestPath());
  EXPECT_EQ(run.status, ProtocolIncomplete);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find(table + ": malformed errors table: line 8 "), std::string::npos)
      << run.err;
  std::string script = ReadFileText(scratch.path() + "/plots/plots.gp");
  EXPECT_NE(script.find("set output \"table_evaluation.png\""), std::string::npos);
  EXPECT_EQ(script.find("coefficient_errors"), std::string::npos);
  std::string index = ReadFileText(scratch.path() + "/plots/index.html");
  EXPECT_NE(index.find("Not plotted: the table of coefficient errors is malformed"),
            std::string::npos);
}

TEST(PlotsProgram, MissingErrorsTableIsStatusTwoAndNothingIsDrawn) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  PlotsRun run = RunPlots({scratch.path(), "--errors", scratch.path() + "/none.txt"}, TestPath());
  EXPECT_EQ(run.status, ProtocolMissing);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("none.txt"), std::string::npos);
  EXPECT_FALSE(PathExists(scratch.path() + "/plots"));
}

struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;
};

class PlotsUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(PlotsUsage, Status64TouchesNothing) {
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  PlotsRun run = RunPlots(GetParam().arguments, TestPath(), scratch.path());
  EXPECT_EQ(run.status, UsageError);
  EXPECT_NE(run.err.find("usage: seminar-plots"), std::string::npos) << run.err;
  EXPECT_FALSE(PathExists(scratch.path() + "/plots"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PlotsUsage,
    testing::Values(UsageCase{"TwoDirectories", {".", "."}},
                    UsageCase{"ErrorsWithoutFile", {".", "--errors"}},
                    UsageCase{"ErrorsTwice", {"--errors", "a.txt", "--errors", "b.txt"}}),
    [](const testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.name); });

TEST(PlotsProgram, RendersEveryFigureAsPngAndSvg) {
  if (!GnuplotOnPath()) GTEST_SKIP() << "gnuplot is not on PATH";
  ScratchFolder scratch;
  WriteFileText(scratch.path() + "/probmain.txt", FixtureProtocol());
  PlotsRun run = RunPlots({scratch.path(), "--errors", ErrorsFixturePath()}, TestPath());
  ASSERT_EQ(run.status, PlotsDone) << run.err;
  std::string plots = scratch.path() + "/plots";
  std::string index = ReadFileText(plots + "/index.html");
  for (const char* name : FixtureFigures) {
    std::string png = ReadFileText(plots + "/" + name + ".png");
    std::string svg = ReadFileText(plots + "/" + name + ".svg");
    EXPECT_EQ(png.substr(0, 4), "\x89PNG") << name;
    EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << name;
    EXPECT_NE(index.find(std::string("<img src=\"") + name + ".png\""), std::string::npos) << name;
  }
  EXPECT_FALSE(PathExists(plots + "/radius_E_orbit2.png"));
  EXPECT_EQ(index.find("Not plotted"), std::string::npos);
}

}  // namespace
