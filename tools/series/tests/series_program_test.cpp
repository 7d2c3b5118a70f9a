// The program's command line and exit statuses, and what it writes for a
// folder of hand-made files: a missing or damaged file is named with its
// line, the other files are written, an old form of a file not read is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "series_test_support.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SeriesProgram, HelpVersionAndMisuse) {
  SeriesRun help = RunSeriesProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "usage: seminar-series [DIRECTORY]"));
  EXPECT_EQ(RunSeriesProgram({"-h"}).out, help.out);
  SeriesRun version = RunSeriesProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "seminar-series 1.0\n");
  const std::vector<std::vector<std::string>> misuses = {{"a", "b"}, {"--output"}, {"--bogus"}};
  for (const auto& words : misuses) {
    SeriesRun run = RunSeriesProgram(words);
    EXPECT_EQ(run.status, 64) << words[0];
    EXPECT_EQ(run.out, "");
    // one line, naming what is wrong
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(Contains(run.err, "seminar-series: ")) << run.err;
  }
}

TEST(SeriesProgram, NoDirectoryIsStatusTwo) {
  SeriesScratch scratch;
  SeriesRun run = RunSeriesProgram({scratch.File("absent")});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err, "absent is not a directory")) << run.err;
}

TEST(SeriesProgram, MissingAndDamagedFilesAreNamedTheOthersWritten) {
  SeriesScratch scratch;
  WriteText(scratch.File("lect0301.rez"), ZonalDegreeTwo);
  // a count of 3 terms where 2 follow: the file is cut off at its last line, 4
  WriteText(scratch.File("lect0302.rez"),
            "    2\r\n    3\r\n"
            "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n"
            "    2    -1   1   0     0   1           -0.5000000000000000 S\r\n");
  // an old form of a file that is now missing
  fs::create_directories(scratch.File("series"));
  WriteText(scratch.File("series/lect0201_res.json"), "old");
  SeriesRun run = RunSeriesProgram({scratch.path});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err, "lect0201.res: cannot read the file")) << run.err;
  EXPECT_TRUE(Contains(run.err, "lect0302.rez:4: the file is cut off")) << run.err;
  EXPECT_TRUE(Contains(run.err, "seminar-series: lect0301.rez: 1 block, 7 terms")) << run.err;
  EXPECT_FALSE(fs::exists(scratch.File("series/lect0201_res.json")));
  for (const char* form : {"lect0301_rez.html", "lect0301_rez.tex", "lect0301_rez.py", "lect0301_rez.json",
                           "index.html", "katex/katex.min.js"}) {
    EXPECT_TRUE(fs::exists(scratch.File(std::string("series/") + form))) << form;
  }
  std::string index = ReadText(scratch.File("series/index.html"));
  EXPECT_TRUE(Contains(index, "lect0302.rez is not shown: ")) << index;
  EXPECT_TRUE(Contains(index, "href=\"lect0301_rez.html\""));
  EXPECT_TRUE(Contains(index, "href=\"../plots/index.html\""));
}

TEST(SeriesProgram, NoKatexOrNoOutputFolderIsStatusThree) {
  SeriesScratch scratch;
  WriteText(scratch.File("lect0301.rez"), ZonalDegreeTwo);
  SeriesRun noKatex = RunSeriesProgram({scratch.path, "--katex", scratch.File("nowhere")});
  EXPECT_EQ(noKatex.status, 3);
  EXPECT_TRUE(Contains(noKatex.err, "no KaTeX in " + scratch.File("nowhere"))) << noKatex.err;
  // the forms are written all the same, showing the formulas' LaTeX
  EXPECT_TRUE(fs::exists(scratch.File("series/lect0301_rez.html")));
  WriteText(scratch.File("plain"), "a file, not a folder");
  SeriesRun noFolder = RunSeriesProgram({scratch.path, "--output", scratch.File("plain/series")});
  EXPECT_EQ(noFolder.status, 3);
  EXPECT_TRUE(Contains(noFolder.err, "cannot create the folder")) << noFolder.err;
}

TEST(SeriesProgram, OutputFolderElsewhereLinksThePlotsRelativeToIt) {
  SeriesScratch scratch;
  fs::create_directories(scratch.File("run"));
  WriteText(scratch.File("run/lect0301.rez"), ZonalDegreeTwo);
  RunSeriesProgram({scratch.File("run"), "--output", scratch.File("pages")});
  std::string index = ReadText(scratch.File("pages/index.html"));
  EXPECT_TRUE(Contains(index, "href=\"../run/plots/index.html\"")) << index;
}

TEST(SeriesProgram, APrintedCoefficientOffItsExactValueIsMarkedInEveryForm) {
  SeriesScratch scratch;
  std::string text = ZonalDegreeTwo;
  const std::string printed = "0.3750000000000000\r\n    7";
  text.replace(text.find(printed), 18, "0.3760000000000000");
  WriteText(scratch.File("lect0301.rez"), text);
  SeriesRun run = RunSeriesProgram({scratch.path});
  EXPECT_TRUE(Contains(run.err, "lect0301.rez: 1 block, 7 terms (1 printed coefficients not exact)")) << run.err;
  EXPECT_TRUE(Contains(ReadText(scratch.File("series/lect0301_rez.html")),
                       "class=\"f inexact\" title=\"line 8: printed 0.3760000000000000, the exact value is 3/8\""));
  EXPECT_TRUE(Contains(ReadText(scratch.File("series/lect0301_rez.tex")), "\\underline{0.3760000000000000}"));
  EXPECT_TRUE(Contains(ReadText(scratch.File("series/lect0301_rez.py")), "Rational('0.3760000000000000')*(r0/p)*e"));
  EXPECT_TRUE(Contains(ReadText(scratch.File("series/lect0301_rez.json")),
                       "\"coefficient_text\": \"0.3760000000000000\", \"coefficient\": 0.376, "
                       "\"exact\": {\"numerator\": \"3\", \"denominator\": \"8\"}, \"agrees\": false"));
}

}  // namespace
