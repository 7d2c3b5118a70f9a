// seminar-verify refusing what it cannot read: a FIFO, a directory or a file
// beyond the bound in the place of a result file or of the protocol, each in
// one message on stderr with the program's name and status 2, the report on
// stdout not begun; a hostile folder name escaped in the message.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/refused_inputs.h"
#include "verify_test_support.h"

namespace {

struct Case {
  RefusedInput input;
  const char* file;
};

// The bound of a result file is 16 MiB; one byte more is refused by its size alone.
const Case Cases[] = {
    {{"a FIFO", RefusedKind::Fifo, "a FIFO, not a regular file"}, "lect0301.res"},
    {{"a directory", RefusedKind::Directory, "a directory, not a regular file"}, "probmain.txt"},
    {{"16 MiB and a byte", RefusedKind::Oversized, "16777217 bytes, more than any run writes (the bound is 16 MiB)"},
     "lect0201.rez"},
};

TEST(VerifyRefusal, AnInputTheReadingRuleRefusesIsOneMessageWithStatusTwo) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.input.name);
    ScratchFolder folder;
    CopyRealRun(folder.path());
    PutRefusedInput(c.input.kind, folder.File(c.file), (std::uintmax_t{16} << 20) + 1);
    ExpectOneMessage(RunVerify({folder.path()}), 2, "seminar-verify", folder.File(c.file) + ": " + c.input.why);
  }
}

TEST(VerifyRefusal, AHostileFolderNameIsShownEscapedInTheMessage) {
  if (RealRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  ScratchFolder scratch;
  // A misused command line quotes the argument escaped too.
  ExpectOneMessage(RunVerify({scratch.path(), HostileName}), 64, "seminar-verify",
                   "unexpected argument '" + HostileNameShown + "'");
  const std::string folder = scratch.File(HostileName);
  std::filesystem::create_directory(folder);
  CopyRealRun(folder);
  PutRefusedInput(RefusedKind::Fifo, folder + "/probmain.txt", 0);
  ExpectOneMessage(RunVerify({folder}), 2, "seminar-verify",
                   scratch.File(HostileNameShown) + "/probmain.txt: a FIFO, not a regular file");
  // The table of errors named so that it cannot be written: the message escapes it too.
  std::filesystem::remove(folder + "/probmain.txt");
  CopyRealRun(folder);
  const ProgramOutcome run = RunVerify({folder, "--errors", folder + "/absent/" + HostileName});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "seminar-verify: cannot write the table of errors " + scratch.File(HostileNameShown) +
                            "/absent/" + HostileNameShown + ": No such file or directory\n");
  EXPECT_NE(run.output.find("\ncannot write " + scratch.File(HostileNameShown) + "/absent/" + HostileNameShown + "\n"),
            std::string::npos);
}

}  // namespace
