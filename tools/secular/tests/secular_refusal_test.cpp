// seminar-secular refusing a series file it cannot read: a FIFO, a directory
// or a file beyond the bound in the place of lect0302.rez (the shipped set's
// degrees need no other), each in one message on stderr with the program's name and status 2,
// nothing on stdout; a hostile folder name escaped in the message.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/refused_inputs.h"
#include "results/result_text.h"
#include "secular_test_support.h"

namespace {

namespace fs = std::filesystem;

void CopySeriesInto(const std::string& folder) {
  for (const char* name : {"lect0301.rez", "lect0302.rez"}) {
    fs::copy_file(fs::path(RealRun()) / name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
  }
}

const std::vector<std::string> Rates = {"--orbit", "a=7000,e=0.01,i=50"};

TEST(SecularRefusal, ASeriesFileTheReadingRuleRefusesIsOneMessageWithStatusTwo) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  struct Case {
    RefusedInput input;
    const char* file;
  };
  const Case cases[] = {
      {{"a FIFO", RefusedKind::Fifo, "a FIFO, not a regular file"}, "lect0302.rez"},
      {{"a directory", RefusedKind::Directory, "a directory, not a regular file"}, "lect0302.rez"},
      {{"16 MiB and a byte", RefusedKind::Oversized, "16777217 bytes, more than any run writes (the bound is 16 MiB)"},
       "lect0302.rez"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.name);
    ScratchFolder scratch;
    CopySeriesInto(scratch.path());
    PutRefusedInput(c.input.kind, scratch.File(c.file), MaxResultFileBytes + 1);
    std::vector<std::string> arguments = {scratch.path()};
    arguments.insert(arguments.end(), Rates.begin(), Rates.end());
    ExpectOneMessage(RunSecular(scratch.path(), arguments), 2, "seminar-secular",
                     scratch.File(c.file) + ": " + c.input.why);
  }
}

TEST(SecularRefusal, AHostileFolderNameIsShownEscapedInTheMessage) {
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  ScratchFolder scratch;
  const std::string folder = scratch.File(HostileName);
  fs::create_directory(folder);
  CopySeriesInto(folder);
  PutRefusedInput(RefusedKind::Fifo, folder + "/lect0302.rez", 0);
  std::vector<std::string> arguments = {folder};
  arguments.insert(arguments.end(), Rates.begin(), Rates.end());
  ExpectOneMessage(RunSecular(scratch.path(), arguments), 2, "seminar-secular",
                   scratch.File(HostileNameShown) + "/lect0302.rez: a FIFO, not a regular file");
  // A misused command line quotes the argument escaped too.
  ExpectOneMessage(RunSecular(scratch.path(), {folder, HostileName}), 64, "seminar-secular",
                   "unexpected argument '" + HostileNameShown + "'");
}

}  // namespace
