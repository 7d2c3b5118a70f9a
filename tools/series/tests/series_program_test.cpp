// The program's command line and exit statuses, and what it writes for a
// folder of hand-made files: a missing or damaged file is named with its
// line, the other files are written, an old form of a file not read is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arguments/program_arguments.h"
#include "series_test_support.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SeriesProgram, HelpAndVersionAnswerOnStandardOutput) {
  ScratchFolder scratch;
  for (const char* argument : {"--help", "-h"}) {
    ProgramOutcome help = RunSeries({argument}, scratch.path());
    EXPECT_EQ(help.status, 0) << argument;
    EXPECT_EQ(help.output.rfind("usage: seminar-series [DIRECTORY] [--output FOLDER]\n", 0), 0u) << help.output;
    EXPECT_EQ(help.errors, "");
  }
  ProgramOutcome version = RunSeries({"--version"}, scratch.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "seminar-series 1.0\n");
  EXPECT_EQ(version.errors, "");
  EXPECT_FALSE(FileExists(scratch.File("series")));
}

struct Misuse {
  std::vector<std::string> arguments;
  std::string line;  // the one line on stderr that names it
};

// Refused before anything is read or written, in a folder that holds a result file.
TEST(SeriesProgram, AMisusedCommandLineIsNamedInOneLineWithStatus64) {
  const Misuse misuses[] = {
      {{"a", "b"}, "seminar-series: unexpected argument 'b'"},
      {{"--output"}, "seminar-series: '--output' needs a FOLDER, where the forms go"},
      {{".", "--output"}, "seminar-series: '--output' needs a FOLDER, where the forms go"},
      {{"--output", ""}, "seminar-series: bad folder name '': FOLDER names where the forms go"},
      // the pages no longer need a folder of scripts
      {{"--katex", "x"}, "seminar-series: unknown argument '--katex'"},
      {{"--output", "x", "--output", "y"}, "seminar-series: unexpected argument '--output'"},
      {{"--bogus"}, "seminar-series: unknown argument '--bogus'"},
      {{".", "--help"}, "seminar-series: unexpected argument '--help'"},
  };
  for (const Misuse& misuse : misuses) {
    ScratchFolder scratch;
    WriteWholeFile(scratch.File("lect0301.rez"), ZonalDegreeTwo);
    ProgramOutcome run = RunSeries(misuse.arguments, scratch.path());
    EXPECT_EQ(run.status, MisuseExitStatus) << misuse.line;
    EXPECT_EQ(run.errors, misuse.line + "\n");
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(FileExists(scratch.File("series"))) << misuse.line;
  }
}

TEST(SeriesProgram, NoDirectoryIsStatusTwo) {
  ScratchFolder scratch;
  // The path is named but never created. No working folder is passed, so the run starts in the
  // test's own current directory and depends on the path alone.
  ProgramOutcome run = RunSeries({scratch.File("absent")});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.errors, "absent is not a directory")) << run.errors;
}

TEST(SeriesProgram, MissingAndDamagedFilesAreNamedTheOthersWritten) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.File("lect0301.rez"), ZonalDegreeTwo);
  // a count of 3 terms where 2 follow: the file is cut off at its last line, 4
  WriteWholeFile(scratch.File("lect0302.rez"),
                 "    2\r\n    3\r\n"
                 "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n"
                 "    2    -1   1   0     0   1           -0.5000000000000000 S\r\n");
  // an old form of a file that is now missing
  fs::create_directories(scratch.File("series"));
  WriteWholeFile(scratch.File("series/lect0201_res.json"), "old");
  ProgramOutcome run = RunSeries({scratch.path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.errors, "lect0201.res: cannot read the file")) << run.errors;
  EXPECT_TRUE(Contains(run.errors, "lect0302.rez:4: the file is cut off")) << run.errors;
  EXPECT_TRUE(Contains(run.errors, "seminar-series: lect0301.rez: 1 block, 7 terms")) << run.errors;
  EXPECT_FALSE(FileExists(scratch.File("series/lect0201_res.json")));
  for (const char* form :
       {"lect0301_rez.html", "lect0301_rez.tex", "lect0301_rez.py", "lect0301_rez.json", "index.html"}) {
    EXPECT_TRUE(FileExists(scratch.File(std::string("series/") + form))) << form;
  }
  std::string index = ReadWholeFile(scratch.File("series/index.html"));
  EXPECT_TRUE(Contains(index, "lect0302.rez is not shown: ")) << index;
  EXPECT_TRUE(Contains(index, "href=\"lect0301_rez.html\""));
  EXPECT_TRUE(Contains(index, "href=\"../plots/index.html\""));
}

TEST(SeriesProgram, NoOutputFolderIsStatusThree) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.File("lect0301.rez"), ZonalDegreeTwo);
  WriteWholeFile(scratch.File("plain"), "a file, not a folder");
  ProgramOutcome noFolder = RunSeries({scratch.path(), "--output", scratch.File("plain/series")});
  EXPECT_EQ(noFolder.status, 3);
  EXPECT_TRUE(Contains(noFolder.errors, "cannot create the folder")) << noFolder.errors;
}

TEST(SeriesProgram, OutputFolderElsewhereLinksThePlotsRelativeToIt) {
  ScratchFolder scratch;
  fs::create_directories(scratch.File("run"));
  WriteWholeFile(scratch.File("run/lect0301.rez"), ZonalDegreeTwo);
  // The outcome is not examined: run holds a single result file, so complaints about the others
  // are expected, and only the index matters here.
  RunSeries({scratch.File("run"), "--output", scratch.File("pages")});
  std::string index = ReadWholeFile(scratch.File("pages/index.html"));
  // From pages the link climbs one level and goes down into run. A fixed "../plots" would fit only
  // an output folder that lies directly inside the run's directory.
  EXPECT_TRUE(Contains(index, "href=\"../run/plots/index.html\"")) << index;
}

TEST(SeriesProgram, APrintedCoefficientOffItsExactValueIsMarkedInEveryForm) {
  ScratchFolder scratch;
  std::string text = ZonalDegreeTwo;
  const std::string printed = "0.3750000000000000\r\n    7";
  text.replace(text.find(printed), 18, "0.3760000000000000");
  WriteWholeFile(scratch.File("lect0301.rez"), text);
  ProgramOutcome run = RunSeries({scratch.path()});
  EXPECT_TRUE(Contains(run.errors,
                       "lect0301.rez: 1 block, 7 terms (1 outside their tolerance, 1 with fewer exact digits than "
                       "printed)"))
      << run.errors;
  // 0.376 against 3/8: an error of 1e-3, within half a unit of the second digit only
  const std::string note = "line 8: printed 0.3760000000000000, 2 of 16 digits exact";
  std::string page = ReadWholeFile(scratch.File("series/lect0301_rez.html"));
  EXPECT_TRUE(Contains(page, "<mrow class=\"inexact\"><mn class=\"printed\">0.3760000000000000</mn></mrow>")) << page;
  EXPECT_TRUE(Contains(page, note + "; outside its tolerance, the exact value is 3/8</span>")) << page;
  std::string tex = ReadWholeFile(scratch.File("series/lect0301_rez.tex"));
  EXPECT_TRUE(Contains(tex, "\\underline{0.3760000000000000}")) << tex;
  EXPECT_TRUE(Contains(tex, note + "; outside its tolerance, the exact value is $\\frac{3}{8}$]")) << tex;
  EXPECT_TRUE(
      Contains(ReadWholeFile(scratch.File("series/lect0301_rez.py")), "Rational('0.3760000000000000')*(r0/p)*e"));
  EXPECT_TRUE(Contains(ReadWholeFile(scratch.File("series/lect0301_rez.json")),
                       "\"coefficient_text\":\"0.3760000000000000\",\"coefficient\":0.376,"
                       "\"exact\":{\"numerator\":\"3\",\"denominator\":\"8\"},\"agrees\":false,"
                       "\"printed_digits\":16,\"exact_digits\":2"));
}

// The pages name the result file, never the folder it was read from.
TEST(SeriesProgram, PagesHoldNoPathOfTheRun) {
  ScratchFolder scratch;
  WriteWholeFile(scratch.File("lect0301.rez"), ZonalDegreeTwo);
  ASSERT_EQ(RunSeries({scratch.path()}).status, 2);  // the other five files are missing
  for (const char* page : {"series/index.html", "series/lect0301_rez.html", "series/lect0301_rez.tex"}) {
    std::string text = ReadWholeFile(scratch.File(page));
    EXPECT_FALSE(Contains(text, scratch.path())) << page;
  }
  EXPECT_TRUE(Contains(ReadWholeFile(scratch.File("series/lect0301_rez.html")), "from lect0301.rez of the run"));
}

// A header line that is not UTF-8 still gives valid JSON, the byte replaced.
TEST(SeriesProgram, JsonOfAHeaderThatIsNotUtf8IsValid) {
  ScratchFolder scratch;
  std::string text = ZonalDegreeTwo;
  text.insert(text.find("\r\n"), " \xff\xfe");
  WriteWholeFile(scratch.File("lect0301.rez"), text);
  RunSeries({scratch.path()});
  std::string json = ReadWholeFile(scratch.File("series/lect0301_rez.json"));
  EXPECT_TRUE(Contains(json, "\\ufffd")) << json.substr(0, 400);
  EXPECT_FALSE(Contains(json, "\xff"));
}

}  // namespace
