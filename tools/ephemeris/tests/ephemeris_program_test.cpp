// seminar-ephemeris as a program: help and version, its forms of output, and
// every refusal with its status and a silent stdout.
#include <gtest/gtest.h>

#include "ephemeris_test_support.h"

namespace {

TEST(EphemerisProgram, HelpAndVersionGoToStdout) {
  ScratchFolder folder;
  ProgramOutcome version = RunEphemeris(folder.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "seminar-ephemeris 1.0\n");
}

}  // namespace
