// seminar-series refusing what it cannot read: a FIFO, a directory or a file
// beyond the bound in the place of a result file, each named in its message
// on stderr with the program's name (the files it can read are written still)
// and status 2, nothing on stdout; a hostile folder name escaped in the messages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/refused_inputs.h"
#include "results/result_text.h"
#include "series/series_program.h"
#include "series_test_support.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The messages of a run whose folder holds only the refused file: one line
// per result file, each with the program's name, the refused one saying why.
void ExpectRefusal(const ProgramOutcome& run, const std::string& shownFolder, const std::string& why) {
  EXPECT_EQ(run.status, SeriesFileFault) << run.errors;
  EXPECT_EQ(run.output, "");
  const std::vector<std::string> lines = LinesOf(run.errors);
  ASSERT_EQ(lines.size(), 6u) << run.errors;
  EXPECT_EQ(lines[0], "seminar-series: " + shownFolder + "/lect0201.res: " + why);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].rfind("seminar-series: " + shownFolder + "/lect", 0), 0u) << lines[k];
    EXPECT_NE(lines[k].find(": cannot read the file"), std::string::npos) << lines[k];
  }
}

TEST(SeriesRefusal, AnInputTheReadingRuleRefusesIsNamedWithStatusTwo) {
  const RefusedInput cases[] = {
      {"a FIFO", RefusedKind::Fifo, "a FIFO, not a regular file"},
      {"a directory", RefusedKind::Directory, "a directory, not a regular file"},
      {"16 MiB and a byte", RefusedKind::Oversized, "16777217 bytes, more than any run writes (the bound is 16 MiB)"},
  };
  for (const RefusedInput& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    PutRefusedInput(c.kind, scratch.File("lect0201.res"), MaxResultFileBytes + 1);
    ExpectRefusal(RunSeries({scratch.path(), "--output", scratch.File("out")}), scratch.path(), c.why);
  }
}

TEST(SeriesRefusal, AHostileFolderNameIsShownEscapedInTheMessages) {
  ScratchFolder scratch;
  const std::string folder = scratch.File(HostileName);
  PutRefusedInput(RefusedKind::Directory, folder, 0);
  PutRefusedInput(RefusedKind::Fifo, folder + "/lect0201.res", 0);
  ExpectRefusal(RunSeries({folder}), scratch.File(HostileNameShown), "a FIFO, not a regular file");
  ExpectOneMessage(RunSeries({folder + "/none"}), SeriesFileFault, "seminar-series",
                   "no result files: " + scratch.File(HostileNameShown) + "/none is not a directory");
  // A misused command line quotes the argument escaped too.
  ExpectOneMessage(RunSeries({scratch.path(), HostileName}), 64, "seminar-series",
                   "unexpected argument '" + HostileNameShown + "'");
}

}  // namespace
