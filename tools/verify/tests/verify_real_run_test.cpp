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

constexpr int CheckCount = 24;

class RealRun : public testing::Test {
 protected:
  void SetUp() override {
    if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  }
};

void ExpectAllPass(const VerifyRun& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = OutputLines(run.output);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(CheckCount + 1)) << run.output;
  for (int i = 0; i < CheckCount; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("PASS  ", 0), 0u) << lines[i];
  EXPECT_EQ(lines.back(), std::to_string(CheckCount) + " passed, 0 failed");
}

TEST_F(RealRun, FreshRunPassesAndTheFolderStaysAsItWas) {
  ScratchFolder folder;
  CopyRealRun(folder.Path());
  std::vector<std::string> before = FolderNames(folder.Path());
  ExpectAllPass(RunVerify({folder.Path()}));
  EXPECT_EQ(FolderNames(folder.Path()), before);
}

TEST_F(RealRun, RunsOnSeveralSeedsPass) {
  // The seed comes from the clock; runs some hundredths apart draw other angles.
  ScratchFolder runs[3];
  std::vector<std::string> protocols;
  for (ScratchFolder& run : runs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(RunSeminarIn(run.Path()));
    protocols.push_back(ReadFileText(run.File("probmain.txt")));
    ExpectAllPass(RunVerify({run.Path()}));
  }
  EXPECT_NE(protocols[0], protocols[1]);
  EXPECT_NE(protocols[1], protocols[2]);
}

TEST_F(RealRun, ErrorTableHasARowPerCoefficientWithinItsTolerance) {
  ScratchFolder folder, elsewhere;
  CopyRealRun(folder.Path());
  std::vector<std::string> before = FolderNames(folder.Path());
  std::string table = elsewhere.File("errors.txt");
  ExpectAllPass(RunVerify({folder.Path(), "--errors", table}));
  EXPECT_EQ(FolderNames(folder.Path()), before);
  std::string text = ReadFileText(table);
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
  EXPECT_EQ(rows, (std::map<std::string, int>{{"lect0201.res", 754},   {"lect0201.rez", 675},
                                               {"lect0201.rep", 6199},  {"lect0301.res", 12050},
                                               {"lect0301.rez", 8623},  {"lect0302.rez", 4143}}));
}

class MissingFile : public testing::TestWithParam<int> {};

TEST_P(MissingFile, IsNamedInOneLineWithStatusTwo) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  ScratchFolder folder;
  CopyRealRun(folder.Path());
  std::string name = ResultFiles[GetParam()];
  std::remove(folder.File(name).c_str());
  VerifyRun run = RunVerify({folder.Path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "cannot read " + folder.File(name) + "\n");
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingFile, testing::Range(0, 6), [](const testing::TestParamInfo<int>& info) {
  std::string name = ResultFiles[info.param];
  return name.substr(0, 8) + "_" + name.substr(9);
});

TEST_F(RealRun, FileThatCannotBeReadIsNamedWithStatusTwo) {
  ScratchFolder folder;
  CopyRealRun(folder.Path());
  std::remove(folder.File("lect0301.res").c_str());
  std::filesystem::create_directory(folder.File("lect0301.res"));
  VerifyRun run = RunVerify({folder.Path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "cannot read " + folder.File("lect0301.res") + "\n");
}

TEST_F(RealRun, ErrorTableThatCannotBeWrittenGivesStatusTwo) {
  ScratchFolder folder;
  CopyRealRun(folder.Path());
  VerifyRun run = RunVerify({folder.Path(), "--errors", folder.File("no-such-folder/errors.txt")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("cannot write " + folder.File("no-such-folder/errors.txt") + "\n"), std::string::npos);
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
  Edit edits[2];      // applied from the second to the first (higher lines first)
  int keepLines;      // > 0: the file is cut after this many lines
  int keepCharacters; // characters of the next line kept without its line end
  const char* check;  // the failing check's title begins so
  int line;           // the line its fault names
};

const Damage Damages[] = {
    {"CoefficientDigit", "lect0201.res", {{12, "-3.7500000000000000", "-3.7500000000100000"}}, 0, 0,
     "lect0201.res coefficients", 12},
    {"LastDigitOfExactTerm", "lect0301.rez", {{5, "0.7500000000000000", "0.7500000000000001"}}, 0, 0,
     "lect0301.rez coefficients", 5},
    {"SignOfCoefficient", "lect0201.rep", {{13, " 0.375000000000000000", "-0.375000000000000000"}}, 0, 0,
     "lect0201.rep coefficients", 13},
    {"ExponentOfE", "lect0301.rez", {{4, "-1    1    0", "-1    2    0"}}, 0, 0, "lect0301.rez blocks", 4},
    {"ExponentOfP", "lect0302.rez", {{5, "    3    -1", "    3    -2"}}, 0, 0, "lect0302.rez blocks", 5},
    {"Multiple", "lect0201.rez", {{10, "    3    1", "    3    5"}}, 0, 0, "lect0201.rez blocks", 10},
    {"LostTerm", "lect0201.rep", {{12, "    6", "    5"}, {15, "", nullptr}}, 0, 0, "lect0201.rep blocks", 15},
    {"ExtraTerm", "lect0301.res", {{6, "    4", "    5"}, {8, nullptr, ""}}, 0, 0, "lect0301.res blocks", 9},
    {"LostZonalTerm", "lect0301.rez", {{2, "    7", "    6"}, {9, "", nullptr}}, 0, 0,
     "lect0301.rez series summed", 1},
    {"Flag", "lect0302.rez", {{3, " Z", " S"}}, 0, 0, "lect0302.rez blocks", 3},
    {"FlagAgainstSource", "lect0302.rez", {{3, " Z", " S"}}, 0, 0, "lect0302.rez terms carried", 3},
    {"UndividedCoefficient", "lect0302.rez", {{7, "0.3750000000000000", "0.7500000000000000"}}, 0, 0,
     "lect0302.rez terms carried", 7},
    {"BlockHeader", "lect0201.res", {{9, "    4   P", "    5   P"}}, 0, 0, "lect0201.res blocks", 9},
    {"CutInsideALine", "lect0301.rez", {}, 99, 20, "lect0301.rez blocks", 100},
    {"CutAtALineEnd", "lect0302.rez", {}, 500, 0, "lect0302.rez blocks", 501},
};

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
  CopyRealRun(folder.Path());
  std::vector<std::string> lines = SplitCrLf(ReadFileText(folder.File(damage.file)));
  Damaged(damage, lines);
  std::string text;
  if (damage.keepLines > 0) {
    std::size_t keep = static_cast<std::size_t>(damage.keepLines);
    text = JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(keep)));
    text += lines[keep].substr(0, static_cast<std::size_t>(damage.keepCharacters));
  } else {
    text = JoinCrLf(lines);
  }
  WriteFileText(folder.File(damage.file), text);

  VerifyRun run = RunVerify({folder.Path()});
  EXPECT_EQ(run.status, 1) << run.output;
  std::vector<std::string> out = OutputLines(run.output);
  FailedCheck found = FindFailedCheck(run.output, damage.check, damage.file, damage.line);
  EXPECT_TRUE(found.failed) << run.output;
  EXPECT_TRUE(found.named) << run.output;
  ASSERT_FALSE(out.empty());
  EXPECT_NE(out.back().find(" failed"), std::string::npos);
  EXPECT_EQ(out.back().find(" 0 failed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(OneFault, DamagedRun, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
