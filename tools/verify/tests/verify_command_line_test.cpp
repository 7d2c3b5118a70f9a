// seminar-verify's command line: --help and --version answer on standard
// output with status 0, and each misuse is one line on standard error with
// status 64; none of them reads or writes a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verify_test_support.h"

namespace {

TEST(VerifyCommandLine, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* argument : {"--help", "-h"}) {
    ProgramOutcome help = RunVerify({argument});
    EXPECT_EQ(help.status, 0) << argument;
    // rfind from position 0 can match only at the very start, so the help text after the usage
    // line may change freely, while the version output below is compared whole.
    EXPECT_EQ(help.output.rfind("usage: seminar-verify [DIRECTORY] [--errors FILE] [--seed N]\n", 0), 0u)
        << help.output;
    EXPECT_EQ(help.errors, "");
  }
  ProgramOutcome version = RunVerify({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "seminar-verify 1.0\n");
  EXPECT_EQ(version.errors, "");
}

TEST(VerifyCommandLine, EachMisuseIsOneLineAndStatus64) {
  // Shared by all cases: its path serves as the directory argument, and the files a and b are only
  // named, not created here.
  ScratchFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  // Position and repetition count: --version passes alone but is unexpected after a directory, and
  // a second --errors is refused rather than replacing the first.
  const Case cases[] = {
      {{folder.path(), folder.path()}, "seminar-verify: unexpected argument '" + folder.path() + "'"},
      {{folder.path(), "--errors"}, "seminar-verify: '--errors' needs a FILE, the table of coefficient errors"},
      {{"--errors", folder.File("a"), "--errors", folder.File("b")}, "seminar-verify: unexpected argument '--errors'"},
      {{"--errors", ""}, "seminar-verify: bad file name '': FILE names the table of coefficient errors"},
      {{"--fast"}, "seminar-verify: unknown argument '--fast'"},
      {{folder.path(), "--version"}, "seminar-verify: unexpected argument '--version'"},
  };
  for (const Case& c : cases) {
    ProgramOutcome run = RunVerify(c.arguments);
    EXPECT_EQ(run.status, 64) << c.line;
    // Equality with the line plus one newline also fails on a second message or a usage hint.
    EXPECT_EQ(run.errors, c.line + "\n");
    EXPECT_EQ(run.output, "");
  }
  // Runs after the loop, so a file left by any case shows up, though not which case wrote it.
  EXPECT_TRUE(FolderNames(folder.path()).empty());
}

}  // namespace
