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

#include "plots/plots_program.h"
#include "plots_test_support.h"

namespace {

namespace fs = std::filesystem;

// Counts newline characters, not lines of text: an empty string gives 0 and "a\n" gives 1. An
// expected count of 1 therefore also fails for a message printed without its closing newline.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every file under folder except those in plots/, with its bytes.
std::map<std::string, std::string> FilesOutsidePlots(const std::string& folder) {
  // The map sorts by relative path, so two snapshots compare equal whatever order the directory
  // iteration delivers.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string relative = fs::relative(entry.path(), folder).string();
    // rfind with position 0 tests for a prefix only. The slash in "plots/" matters: a sibling such
    // as "plots2" or "plots.txt" stays in the snapshot.
    if (relative == "plots" || relative.rfind("plots/", 0) == 0) continue;
    // Folders get a fixed marker in place of bytes, so even an empty folder that was added or
    // removed makes two snapshots differ.
    files[relative] = entry.is_regular_file() ? ReadWholeFile(entry.path().string()) : "<folder>";
  }
  return files;
}

// Each name serves the rendering test as file stem, image reference and section id at once.
// "coefficient_errors" belongs here only because that test passes --errors; the run without the
// option expects no such figure.
const char* const FixtureFigures[] = {
    "table_evaluation",  "gf_table",     "endpoint_recurrence", "gf_recurrence",
    "series_recurrence", "radius_E_all", "radius_E_orbit1",     "radius_v_all",
    "radius_v_orbit1",   "variants_all", "variants_orbit1",     "coefficient_errors"};

TEST(PlotsProgram, MissingProtocolIsOneLineAndStatusTwo) {
  ScratchFolder scratch;
  // No probmain.txt has been written into the scratch folder at this point.
  ProgramOutcome run = RunPlots(scratch.path(), TestPath());
  EXPECT_EQ(run.status, ProtocolMissing);
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_NE(run.errors.find("probmain.txt"), std::string::npos) << run.errors;
  // plots/ must not be created before the protocol has been found, so a mistyped directory is left
  // without an empty folder in it.
  EXPECT_FALSE(FileExists(scratch.path() + "/plots"));

  // A directory that does not exist gets the same status and a single line too, just like one
  // without a protocol.
  ProgramOutcome notFolder = RunPlots(scratch.path() + "/nowhere", TestPath());
  EXPECT_EQ(notFolder.status, ProtocolMissing);
  EXPECT_EQ(LineCount(notFolder.errors), 1);
}

TEST(PlotsProgram, CutProtocolNamesTheSectionAndPlotsTheCompleteOnes) {
  ScratchFolder scratch;
  // The cut falls between two variants: the first is there in full, and yet the section counts as
  // cut off in variant 1.
  WriteWholeFile(scratch.path() + "/probmain.txt",
                 CutBeforeLine(FixtureProtocol(), "  variant    1    2"));
  // PATH is searched from left to right, so the folder put in front wins over a gnuplot installed
  // on the machine.
  std::string bin = FakeGnuplotFolder(scratch, 0);
  ProgramOutcome run = RunPlots(scratch.path(), bin + ":" + TestPath());
  EXPECT_EQ(run.status, ProtocolIncomplete);
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_NE(run.errors.find("variant checks of the zonal series cut off in variant 1 of 36"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("closing lines of the integration missing"), std::string::npos);
  // Only the variant checks are lost from the eight. The closing lines are named as missing above
  // but are not one of the checks counted here.
  EXPECT_NE(run.errors.find("7 of 8 checks plotted"), std::string::npos);

  std::string plots = scratch.path() + "/plots";
  // gnuplot is started once, in plots/, on the script written there
  EXPECT_EQ(ReadWholeFile(bin + "/calls.txt"), fs::canonical(plots).string() + " plots.gp\n");
  std::string script = ReadWholeFile(plots + "/plots.gp");
  EXPECT_NE(script.find("set output \"radius_v_orbit1.svg\""), std::string::npos);
  // An incomplete section loses its figures altogether, even though its first variant could be
  // read; the page says so under "Not plotted".
  EXPECT_EQ(script.find("variants_all"), std::string::npos);
  std::string index = ReadWholeFile(plots + "/index.html");
  EXPECT_NE(index.find("<img src=\"radius_v_all.png\""), std::string::npos);
  EXPECT_EQ(index.find("<img src=\"variants_all.png\""), std::string::npos);
  EXPECT_NE(index.find("Not plotted"), std::string::npos);
}

TEST(PlotsProgram, WithoutArgumentReadsTheCurrentDirectory) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  std::string bin = FakeGnuplotFolder(scratch, 0);
  // The empty first argument stands for a command line without a directory, so the protocol can
  // only be found through the working directory given last.
  ProgramOutcome run = RunPlots("", bin + ":" + TestPath(), scratch.path());
  EXPECT_EQ(run.status, PlotsDone) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(FileExists(scratch.path() + "/plots/index.html"));
  // without --errors the figure is absent, not announced as missing
  std::string index = ReadWholeFile(scratch.path() + "/plots/index.html");
  // Both the figure's id and its title are searched, so neither a section nor a note about it can
  // slip into the page.
  EXPECT_EQ(index.find("coefficient_errors"), std::string::npos);
  EXPECT_EQ(index.find("Coefficient errors"), std::string::npos);
}

TEST(PlotsProgram, GnuplotMissingOrFailingIsStatusThree) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  std::string empty = scratch.path() + "/emptybin";
  fs::create_directory(empty);
  // The empty folder is the whole PATH here, without TestPath(), so that an installed gnuplot
  // cannot be found.
  ProgramOutcome missing = RunPlots(scratch.path(), empty);
  EXPECT_EQ(missing.status, PlottingFailed);
  EXPECT_EQ(LineCount(missing.errors), 1);
  EXPECT_NE(missing.errors.find("gnuplot not found"), std::string::npos) << missing.errors;
  // The script is there although gnuplot never ran: it has to be written before the start is
  // tried.
  EXPECT_TRUE(FileExists(scratch.path() + "/plots/plots.gp"));

  std::string failing = FakeGnuplotFolder(scratch, 1);
  // This second run works in the same scratch folder, over the plots/ that the first one left
  // behind.
  ProgramOutcome failed = RunPlots(scratch.path(), failing + ":" + TestPath());
  EXPECT_EQ(failed.status, PlottingFailed);
  EXPECT_NE(failed.errors.find("gnuplot.log"), std::string::npos) << failed.errors;
}

TEST(PlotsProgram, LeavesTheSeminarsFilesAsTheyWere) {
  ScratchFolder scratch;
  std::string dir = scratch.path();
  // The cut leaves the variant checks incomplete; the expectation about variants_all.png below
  // depends on that.
  WriteWholeFile(dir + "/probmain.txt", CutBeforeLine(FixtureProtocol(), "angle=    5.000000000"));
  WriteWholeFile(dir + "/lect0201.res", "    2   P(2)(z)\r\n    2  terms \r\n");
  WriteWholeFile(dir + "/lect0301.rez", "    2  power of zonal harmonic\r\n");
  fs::create_directory(dir + "/plots");
  // A file in plots/ that is no figure of the program. It has to survive, so old output may not be
  // removed by emptying the folder.
  WriteWholeFile(dir + "/plots/notes.txt", "mine");
  WriteWholeFile(dir + "/plots/variants_all.png", "from an earlier run");
  WriteWholeFile(dir + "/plots/coefficient_errors.svg", "from an earlier run");
  // The snapshot is taken after the setup and before the run. Whatever is put into dir later,
  // outside plots/, counts as a change.
  std::map<std::string, std::string> before = FilesOutsidePlots(dir);
  // The fake gnuplot gets a scratch folder of its own, since its files would otherwise turn up in
  // dir and break the comparison with the snapshot.
  ScratchFolder tools;
  std::string bin = FakeGnuplotFolder(tools, 0);

  ProgramOutcome run = RunPlots(dir, bin + ":" + TestPath());
  EXPECT_EQ(run.status, ProtocolIncomplete);
  // Comparing the maps finds changed bytes as well as added and removed entries.
  EXPECT_EQ(FilesOutsidePlots(dir), before);
  EXPECT_EQ(ReadWholeFile(dir + "/plots/notes.txt"), "mine");
  // a plot of a section that is incomplete now does not survive from before
  EXPECT_FALSE(FileExists(dir + "/plots/variants_all.png"));
  EXPECT_FALSE(FileExists(dir + "/plots/coefficient_errors.svg"));  // no table named this time
}

TEST(PlotsProgram, IndexNamesItsSourcesRelativeToThePage) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  WriteWholeFile(scratch.path() + "/errors.txt", ErrorsFixture());
  std::string bin = FakeGnuplotFolder(scratch, 0);
  // Both paths are given with the full scratch folder in front, so the program has to work out the
  // relative links itself.
  ProgramOutcome run = RunPlots({scratch.path(), "--errors", scratch.path() + "/errors.txt"},
                                bin + ":" + TestPath());
  EXPECT_EQ(run.status, PlotsDone) << run.errors;
  std::string index = ReadWholeFile(scratch.path() + "/plots/index.html");
  // The page lies in plots/, one level below the protocol, hence the "../" in the link.
  EXPECT_NE(index.find("Source: <a href=\"../probmain.txt\">"), std::string::npos) << index;
  EXPECT_NE(index.find("<a href=\"../errors.txt\">"), std::string::npos);
  EXPECT_EQ(index.find(scratch.path()), std::string::npos);  // no absolute path
  EXPECT_NE(index.find("<img src=\"coefficient_errors.png\""), std::string::npos);
  EXPECT_NE(ReadWholeFile(scratch.path() + "/plots/plots.gp").find("coefficient_errors.svg"),
            std::string::npos);
}

TEST(PlotsProgram, MalformedErrorsTableIsStatusOneAndTheRestIsDrawn) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  std::string table = scratch.path() + "/errors.txt";
  WriteWholeFile(table, ErrorsFixture() + "lect0201.res 2 -1\n");
  std::string bin = FakeGnuplotFolder(scratch, 0);
  // the option may stand before the directory
  ProgramOutcome run = RunPlots({"--errors", table, scratch.path()}, bin + ":" + TestPath());
  // The protocol itself is complete here; a malformed errors table alone is enough for this
  // status.
  EXPECT_EQ(run.status, ProtocolIncomplete);
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_NE(run.errors.find(table + ": malformed errors table: line 8 "), std::string::npos)
      << run.errors;
  std::string script = ReadWholeFile(scratch.path() + "/plots/plots.gp");
  EXPECT_NE(script.find("set output \"table_evaluation.png\""), std::string::npos);
  // A malformed table costs only its own figure: the script still draws the table evaluation but
  // does not mention the coefficient errors.
  EXPECT_EQ(script.find("coefficient_errors"), std::string::npos);
  std::string index = ReadWholeFile(scratch.path() + "/plots/index.html");
  EXPECT_NE(index.find("Not plotted: the table of coefficient errors is malformed"),
            std::string::npos);
}

TEST(PlotsProgram, MissingErrorsTableIsStatusTwoAndNothingIsDrawn) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  // Unlike a malformed table, a missing one stops the run before plots/ is created, although the
  // protocol beside it is complete.
  ProgramOutcome run =
      RunPlots({scratch.path(), "--errors", scratch.path() + "/none.txt"}, TestPath());
  EXPECT_EQ(run.status, ProtocolMissing);
  EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
  EXPECT_NE(run.errors.find("none.txt"), std::string::npos);
  EXPECT_FALSE(FileExists(scratch.path() + "/plots"));
}

struct UsageCase {
  // Becomes the last part of the test's name, so it must be unique and consist of letters and
  // digits.
  const char* name;
  std::vector<std::string> arguments;
  std::string line;  // the one line on stderr that names the misuse
};

// Adds nothing to its base; TEST_P needs a class that carries the parameter type.
class PlotsUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(PlotsUsage, Status64TouchesNothing) {
  ScratchFolder scratch;
  // With a complete protocol in place the run could go ahead, so a missing plots/ shows that the
  // arguments were refused first.
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  ProgramOutcome run = RunPlots(GetParam().arguments, TestPath(), scratch.path());
  EXPECT_EQ(run.status, UsageError);
  // Compared in full, with the newline added here; the cases hold the line without it.
  EXPECT_EQ(run.errors, GetParam().line + "\n");
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(FileExists(scratch.path() + "/plots"));
}

// A second directory is refused even when it repeats the first, and --help is refused once a
// directory stands before it, though it is answered when given alone. The function at the end
// turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PlotsUsage,
    testing::Values(
        UsageCase{"TwoDirectories", {".", "."}, "seminar-plots: unexpected argument '.'"},
        UsageCase{"ErrorsWithoutFile",
                  {".", "--errors"},
                  "seminar-plots: '--errors' needs a FILE, the table of coefficient errors"},
        UsageCase{"ErrorsTwice",
                  {"--errors", "a.txt", "--errors", "b.txt"},
                  "seminar-plots: unexpected argument '--errors'"},
        UsageCase{"EmptyErrorsFile",
                  {"--errors", ""},
                  "seminar-plots: bad file name '': FILE names the table of coefficient errors"},
        UsageCase{"UnknownOption", {"--colour"}, "seminar-plots: unknown argument '--colour'"},
        UsageCase{
            "HelpAfterADirectory", {".", "--help"}, "seminar-plots: unexpected argument '--help'"}),
    [](const testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.name); });

// The scratch folder holds no protocol, so these options must be answered before one is looked
// for.
TEST(PlotsProgram, HelpAndVersionAnswerOnStandardOutput) {
  ScratchFolder scratch;
  for (const char* argument : {"--help", "-h"}) {
    ProgramOutcome help = RunPlots(argument, TestPath(), scratch.path());
    EXPECT_EQ(help.status, 0) << argument;
    EXPECT_EQ(help.output.rfind("usage: seminar-plots [DIRECTORY] [--errors FILE]\n", 0), 0u)
        << help.output;
    EXPECT_EQ(help.errors, "");
  }
  ProgramOutcome version = RunPlots("--version", TestPath(), scratch.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "seminar-plots 1.0\n");
  EXPECT_EQ(version.errors, "");
  EXPECT_FALSE(FileExists(scratch.path() + "/plots"));
}

TEST(PlotsProgram, RendersEveryFigureAsPngAndSvg) {
  // This test needs the real gnuplot. Without it the test is reported as skipped, and GTEST_SKIP
  // returns at once.
  if (!GnuplotOnPath()) GTEST_SKIP() << "gnuplot is not on PATH";
  ScratchFolder scratch;
  WriteWholeFile(scratch.path() + "/probmain.txt", FixtureProtocol());
  ProgramOutcome run = RunPlots({scratch.path(), "--errors", ErrorsFixturePath()}, TestPath());
  // Fatal, because without a finished run the files read below would not be there.
  ASSERT_EQ(run.status, PlotsDone) << run.errors;
  std::string plots = scratch.path() + "/plots";
  std::string index = ReadWholeFile(plots + "/index.html");
  for (const char* name : FixtureFigures) {
    std::string png = ReadWholeFile(plots + "/" + name + ".png");
    std::string svg = ReadWholeFile(plots + "/" + name + ".svg");
    // The first four bytes of the PNG signature. The hex escape ends before the P, which is no
    // hexadecimal digit.
    EXPECT_EQ(png.substr(0, 4), "\x89PNG") << name;
    EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
    // The closing tag shows that the SVG was written to its end.
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << name;
    EXPECT_NE(index.find(std::string("<img src=\"") + name + ".png\""), std::string::npos) << name;
    // listed in the contents, linked to its section
    std::string section = std::string("<section id=\"") + name + "\">";
    std::size_t listed = index.find(std::string("<li><a href=\"#") + name + "\">");
    EXPECT_NE(listed, std::string::npos) << name;
    // The entry must stand before the first section of the page, so a link further down does not
    // count as the contents.
    EXPECT_LT(listed, index.find("<section")) << name;
    EXPECT_NE(index.find(section), std::string::npos) << name;
  }
  // The fixture has no checks for a second orbit, so no figure may be made for it.
  EXPECT_FALSE(FileExists(plots + "/radius_E_orbit2.png"));
  EXPECT_EQ(index.find("Not plotted"), std::string::npos);
}

}  // namespace
