// seminar-verify on the files of real runs of the seminar: they pass, on
// several seeds; a missing file is named; the error table has one row per
// coefficient; and each fault put into a run's files, one at a time, fails the
// check it belongs to and names its line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "verify_test_support.h"

namespace {

class RealRun : public testing::Test {
 protected:
  void SetUp() override {
    if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  }
};

void ExpectAllPass(const ProgramOutcome& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = OutputLines(run.output);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(CheckCount + 1)) << run.output;
  for (int i = 0; i < CheckCount; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("PASS  ", 0), 0u) << lines[i];
  EXPECT_EQ(lines.back(), std::to_string(CheckCount) + " passed, 0 failed");
}

TEST_F(RealRun, FreshRunPassesAndTheFolderStaysAsItWas) {
  ScratchFolder folder;
  CopyRealRun(folder.path());
  std::vector<std::string> before = FolderNames(folder.path());
  ExpectAllPass(RunVerify({folder.path()}));
  EXPECT_EQ(FolderNames(folder.path()), before);
}

TEST_F(RealRun, RunsOnSeveralSeedsPass) {
  // The seed comes from the clock; runs some hundredths apart draw other angles.
  ScratchFolder runs[3];
  std::vector<std::string> protocols;
  for (ScratchFolder& run : runs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(RunSeminarIn(run.path()));
    protocols.push_back(ReadWholeFile(run.File("probmain.txt")));
    ExpectAllPass(RunVerify({run.path()}));
  }
  EXPECT_NE(protocols[0], protocols[1]);
  EXPECT_NE(protocols[1], protocols[2]);
}

TEST_F(RealRun, ErrorTableHasARowPerCoefficientWithinItsTolerance) {
  ScratchFolder folder, elsewhere;
  CopyRealRun(folder.path());
  std::vector<std::string> before = FolderNames(folder.path());
  std::string table = elsewhere.File("errors.txt");
  ExpectAllPass(RunVerify({folder.path(), "--errors", table}));
  EXPECT_EQ(FolderNames(folder.path()), before);
  std::string text = ReadWholeFile(table);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::istringstream in(text);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "# file degree error_over_tolerance");
  std::map<std::string, int> rows;
  for (std::string file; in >> file;) {
    int degree = 0;
    double ratio = -1.0;
    in >> degree >> ratio;
    ASSERT_TRUE(in) << file;
    EXPECT_GE(degree, 1) << file;
    EXPECT_LE(degree, 53) << file;
    EXPECT_GE(ratio, 0.0) << file;
    EXPECT_LE(ratio, 1.0) << file;
    ++rows[file];
  }
  EXPECT_EQ(rows, (std::map<std::string, int>{{"lect0201.res", 754},
                                              {"lect0201.rez", 675},
                                              {"lect0201.rep", 6199},
                                              {"lect0301.res", 12050},
                                              {"lect0301.rez", 8623},
                                              {"lect0302.rez", 4143}}));
}

class MissingFile : public testing::TestWithParam<int> {};

TEST_P(MissingFile, IsNamedInOneLineWithStatusTwo) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  ScratchFolder folder;
  CopyRealRun(folder.path());
  std::string name(ResultFiles[GetParam()].name);
  std::remove(folder.File(name).c_str());
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 2);
  // A message: on stderr with the program's name, the report on stdout not begun.
  EXPECT_EQ(run.errors, "seminar-verify: cannot read " + folder.File(name) + "\n");
  EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingFile, testing::Range(0, 6), [](const testing::TestParamInfo<int>& info) {
  std::string name(ResultFiles[info.param].name);
  return name.substr(0, 8) + "_" + name.substr(9);
});

TEST_F(RealRun, FileThatCannotBeReadIsNamedWithStatusTwo) {
  ScratchFolder folder;
  CopyRealRun(folder.path());
  std::remove(folder.File("lect0301.res").c_str());
  std::filesystem::create_directory(folder.File("lect0301.res"));
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 2);
  // Refused by the shared reading rule before it is opened.
  EXPECT_EQ(run.errors, "seminar-verify: " + folder.File("lect0301.res") + ": a directory, not a regular file\n");
  EXPECT_EQ(run.output, "");
}

TEST_F(RealRun, ErrorTableThatCannotBeWrittenGivesStatusTwo) {
  ScratchFolder folder;
  CopyRealRun(folder.path());
  ProgramOutcome run = RunVerify({folder.path(), "--errors", folder.File("no-such-folder/errors.txt")});
  EXPECT_EQ(run.status, 2);
  // The last line names the failure; the count of checks, all passed, stands before it.
  std::vector<std::string> lines = OutputLines(run.output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "cannot write " + folder.File("no-such-folder/errors.txt"));
  EXPECT_EQ(lines[lines.size() - 2], std::to_string(CheckCount) + " passed, 0 failed");
  // The message, with its reason, where every message goes.
  EXPECT_EQ(run.errors, "seminar-verify: cannot write the table of errors " + folder.File("no-such-folder/errors.txt") +
                            ": No such file or directory\n");
}

// One edit of a line: `from` replaced by `to` in it; to == nullptr removes the
// line, from == nullptr inserts a copy of it after it. Lines as in the file.
struct Edit {
  int line;
  const char* from;
  const char* to;
};

struct Damage {
  const char* name;
  const char* file;
  Edit edits[2];       // applied from the second to the first (higher lines first)
  int keepLines;       // > 0: the file is cut after this many lines
  int keepCharacters;  // characters of the next line kept without its line end
  const char* check;   // the failing check's title begins so
  int line;            // the line its fault names
};

const Damage Damages[] = {
    {"CoefficientDigit",
     "lect0201.res",
     {{12, "-3.7500000000000000", "-3.7500000000100000"}},
     0,
     0,
     "lect0201.res coefficients",
     12},
    {"LastDigitOfExactTerm",
     "lect0301.rez",
     {{5, "0.7500000000000000", "0.7500000000000001"}},
     0,
     0,
     "lect0301.rez coefficients",
     5},
    {"SignOfCoefficient",
     "lect0201.rep",
     {{13, " 0.375000000000000000", "-0.375000000000000000"}},
     0,
     0,
     "lect0201.rep coefficients",
     13},
    {"ExponentOfE", "lect0301.rez", {{4, "-1    1    0", "-1    2    0"}}, 0, 0, "lect0301.rez blocks", 4},
    {"ExponentOfP", "lect0302.rez", {{5, "    3    -1", "    3    -2"}}, 0, 0, "lect0302.rez blocks", 5},
    {"Multiple", "lect0201.rez", {{10, "    3    1", "    3    5"}}, 0, 0, "lect0201.rez blocks", 10},
    {"LostTerm", "lect0201.rep", {{12, "    6", "    5"}, {15, "", nullptr}}, 0, 0, "lect0201.rep blocks", 15},
    {"ExtraTerm", "lect0301.res", {{6, "    4", "    5"}, {8, nullptr, ""}}, 0, 0, "lect0301.res blocks", 9},
    {"LostZonalTerm", "lect0301.rez", {{2, "    7", "    6"}, {9, "", nullptr}}, 0, 0, "lect0301.rez series summed", 1},
    {"Flag", "lect0302.rez", {{3, " Z", " S"}}, 0, 0, "lect0302.rez blocks", 3},
    {"FlagAgainstSource", "lect0302.rez", {{3, " Z", " S"}}, 0, 0, "lect0302.rez terms carried", 3},
    {"UndividedCoefficient",
     "lect0302.rez",
     {{7, "0.3750000000000000", "0.7500000000000000"}},
     0,
     0,
     "lect0302.rez terms carried",
     7},
    {"BlockHeader", "lect0201.res", {{9, "    4   P", "    5   P"}}, 0, 0, "lect0201.res blocks", 9},
    {"CutInsideALine", "lect0301.rez", {}, 99, 20, "lect0301.rez blocks", 100},
    {"CutAtALineEnd", "lect0302.rez", {}, 500, 0, "lect0302.rez blocks", 501},
    // Texts that no 80-bit value has.
    {"FillerDigit",
     "lect0301.res",
     {{11644, "128500000000000000", "128500000000000100"}},
     0,
     0,
     "lect0301.res blocks",
     11644},
    {"LeadingZero",
     "lect0301.rez",
     {{3, " -0.5000000000000000", "-00.5000000000000000"}},
     0,
     0,
     "lect0301.rez blocks",
     3},
    // Against the arithmetic on the printed inputs: P_2's 0.75 = 1.5 * 0.5 with
    // a change in the 17th decimal; P_12(0) = 231/1024 in degree 12, which no
    // later file takes, five units off; 0.375 / 3 = 0.125 one unit off.
    {"ProductOfPrintedInputs",
     "lect0201.rep",
     {{4, "0.750000000000000000", "0.750000000000000029"}},
     0,
     0,
     "lect0201.rep coefficients as the 80-bit products",
     4},
    {"ZonalTermOfDegreeTwelve",
     "lect0301.rez",
     {{4166, "0.2255859375000000", "0.2255859375000005"}},
     0,
     0,
     "lect0301.rez coefficients as the 80-bit products",
     4166},
    {"QuotientOfPrintedInput",
     "lect0302.rez",
     {{9, "0.1250000000000000", "0.1250000000000001"}},
     0,
     0,
     "lect0302.rez terms carried",
     9},
};

// The run fails, and a failing check whose title begins with `check` names
// the file's line among the faults it shows.
void ExpectFailureNaming(const ProgramOutcome& run, const std::string& check, const std::string& file, int line) {
  EXPECT_EQ(run.status, 1) << run.output;
  std::vector<std::string> out = OutputLines(run.output);
  FailedCheck found = FindFailedCheck(run.output, check, file, line);
  EXPECT_TRUE(found.failed) << run.output;
  EXPECT_TRUE(found.named) << run.output;
  ASSERT_FALSE(out.empty());
  EXPECT_NE(out.back().find(" failed"), std::string::npos);
  EXPECT_EQ(out.back().find(" 0 failed"), std::string::npos);
}

class DamagedRun : public testing::TestWithParam<Damage> {};

void Damaged(const Damage& damage, std::vector<std::string>& lines) {
  for (int e = 1; e >= 0; --e) {
    const Edit& edit = damage.edits[e];
    if (edit.line == 0) continue;
    std::size_t at = static_cast<std::size_t>(edit.line - 1);
    ASSERT_LT(at, lines.size());
    if (edit.to == nullptr) {
      lines.erase(lines.begin() + static_cast<long>(at));
    } else if (edit.from == nullptr) {
      lines.insert(lines.begin() + static_cast<long>(at) + 1, lines[at]);
    } else {
      std::size_t found = lines[at].find(edit.from);
      ASSERT_NE(found, std::string::npos) << lines[at];
      lines[at].replace(found, std::string(edit.from).size(), edit.to);
    }
  }
}

TEST_P(DamagedRun, FailsAndNamesLine) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const Damage& damage = GetParam();
  ScratchFolder folder;
  CopyRealRun(folder.path());
  std::vector<std::string> lines = SplitCrLfLines(ReadWholeFile(folder.File(damage.file)));
  Damaged(damage, lines);
  std::string text;
  if (damage.keepLines > 0) {
    std::size_t keep = static_cast<std::size_t>(damage.keepLines);
    text = JoinCrLfLines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(keep)));
    text += lines[keep].substr(0, static_cast<std::size_t>(damage.keepCharacters));
  } else {
    text = JoinCrLfLines(lines);
  }
  WriteWholeFile(folder.File(damage.file), text);

  ExpectFailureNaming(RunVerify({folder.path()}), damage.check, damage.file, damage.line);
}

INSTANTIATE_TEST_SUITE_P(OneFault, DamagedRun, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Changes to more than one file, or to an input that leaves a file built from
// it inconsistent: each edit replaces `from` by `to` in its line.
struct FileEdit {
  const char* file;
  int line;
  const char* from;
  const char* to;
};

struct SpreadDamage {
  const char* name;
  FileEdit edits[3];
  const char* check;  // the failing check's title begins so
  const char* file;   // the file its fault names
  int line;           // and the line
};

const SpreadDamage SpreadDamages[] = {
    // P_2's -0.5 written as -0.4999999999999999 in the zonal series and in its
    // integrated form alike: the two agree, the product of the printed inputs does not.
    {"ZonalAndIntegratedTogether",
     {{"lect0301.rez", 3, "-0.5000000000000000", "-0.4999999999999999"},
      {"lect0302.rez", 3, "-0.5000000000000000", "-0.4999999999999999"}},
     "lect0301.rez coefficients as the 80-bit products",
     "lect0301.rez",
     3},
    // P_2's 1.5 one unit up, and the two terms of P_2(p cos A) built from it
    // with it: the products agree, the table does not.
    {"TableAndLegendreTogether",
     {{"lect0201.res", 4, "1.5000000000000000", "1.5000000000000001"},
      {"lect0201.rep", 4, "0.750000000000000000", "0.750000000000000050"},
      {"lect0201.rep", 5, "0.750000000000000000", "0.750000000000000050"}},
     "lect0201.res coefficients",
     "lect0201.res",
     4},
    // One unit in the 18th digit of P_50's coefficient of z^24 alone: the terms
    // of P_50(p cos A) printed from the old value no longer follow from it.
    {"TableAlone",
     {{"lect0201.res", 759, "54.9600000000000000", "54.9700000000000000"}},
     "lect0201.rep coefficients as the 80-bit products",
     "lect0201.rep",
     6025},
};

class SpreadRun : public testing::TestWithParam<SpreadDamage> {};

TEST_P(SpreadRun, FailsAndNamesLine) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const SpreadDamage& damage = GetParam();
  ScratchFolder folder;
  CopyRealRun(folder.path());
  for (const FileEdit& edit : damage.edits) {
    if (edit.file == nullptr) continue;
    std::vector<std::string> lines = SplitCrLfLines(ReadWholeFile(folder.File(edit.file)));
    std::string& line = lines.at(static_cast<std::size_t>(edit.line - 1));
    std::size_t found = line.find(edit.from);
    ASSERT_NE(found, std::string::npos) << line;
    line.replace(found, std::string(edit.from).size(), edit.to);
    WriteWholeFile(folder.File(edit.file), JoinCrLfLines(lines));
  }
  ExpectFailureNaming(RunVerify({folder.path()}), damage.check, damage.file, damage.line);
}

INSTANTIATE_TEST_SUITE_P(Spread, SpreadRun, testing::ValuesIn(SpreadDamages),
                         [](const testing::TestParamInfo<SpreadDamage>& info) { return std::string(info.param.name); });

// A sparse file of 1 GB in place of a result file: refused unread, in one line.
TEST_F(RealRun, FileFarLargerThanAnyRunIsRefusedWithStatusTwo) {
  ScratchFolder folder;
  CopyRealRun(folder.path());
  std::filesystem::resize_file(folder.File("lect0301.res"), std::uintmax_t{1} << 30);
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "seminar-verify: " + folder.File("lect0301.res") +
                            ": 1073741824 bytes, more than any run writes (the bound is 16 MiB)\n");
  EXPECT_EQ(run.output, "");
}

// A header replaced by 100000 bytes of control characters and text: its fault
// line quotes 80 printable bytes of it and says how long it was.
TEST_F(RealRun, LongLineOfControlBytesIsQuotedShortAndPrintable) {
  ScratchFolder folder;
  CopyRealRun(folder.path());
  std::vector<std::string> lines = SplitCrLfLines(ReadWholeFile(folder.File("lect0201.rez")));
  std::string garbage;
  for (int i = 0; i < 100000; ++i) garbage += static_cast<char>(i % 40);
  lines[0] = garbage;
  WriteWholeFile(folder.File("lect0201.rez"), JoinCrLfLines(lines));
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 1);
  for (const std::string& line : OutputLines(run.output)) {
    EXPECT_LT(line.size(), 1000u);
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
  }
  EXPECT_NE(run.output.find("lect0201.rez line 1: header \"\\x00\\x01"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"... (100000 bytes)"), std::string::npos);
}

}  // namespace
