// Runs that share a directory: started at once they take turns through the
// lock on the directory, each whole; a run that must wait says so once; and
// a file that cannot be created is said on standard error, nothing else changes.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "driver/directory_lock.h"
#include "support/seeded_runs.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Tests how runs of the program behave around one directory: several at once, one kept waiting by
// a lock that the test holds, and one that finds a file name already taken. Expected screens and
// files come from LibraryRun for the same seed. The waiting tests follow a fixed order: take the
// lock, start the program, wait for its message on standard error, and only then release the lock
// or send a signal.
std::vector<std::string> SeedArguments(std::uint32_t seed) { return {"--seed", std::to_string(seed)}; }

// The test itself holds the directory's lock, as another run would.
int HoldLock(const std::string& directory) {
  // O_CLOEXEC matters here: flock lasts until every copy of the descriptor is closed, so a copy
  // surviving in the started program would keep the lock after the test's close, and the program
  // would wait for itself.
  int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(descriptor, 0);
  EXPECT_EQ(flock(descriptor, LOCK_EX), 0);
  return descriptor;
}

void ExpectFilesOfRun(const SeededRun& reference) {
  std::string file[kRunFileCount];
  ReadRunFiles(file);
  for (int i = 0; i < kRunFileCount; ++i) EXPECT_TRUE(file[i] == reference.file[i]) << kRunFiles[i] << " differs";
}

TEST(SharedDirectory, RunsAtOnceEachWholeWithTheScreenOfItsSeed) {
  const std::uint32_t seeds[] = {11u, 2222u, 333333u, 4294967295u};
  constexpr int kRuns = 4;
  for (std::uint32_t seed : seeds) ASSERT_EQ(LibraryRun(seed).status, 0);
  ScratchDirectory shared;
  StartedProgram runs[kRuns];
  // All four are started before any is waited for; finishing each in turn would never make them
  // compete.
  for (int i = 0; i < kRuns; ++i) runs[i] = StartProgram(shared.path(), SeedArguments(seeds[i]));
  for (int i = 0; i < kRuns; ++i) {
    SCOPED_TRACE("seed " + std::to_string(seeds[i]));
    ProgramOutcome run = FinishProgram(runs[i]);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.output == LibraryRun(seeds[i]).screen) << "the screen is not that of the seed";
    EXPECT_TRUE(run.errors == "" || run.errors == WaitingForDirectoryLine) << run.errors;
  }
  // The series do not depend on the seed; the protocol is that of the run that came last.
  std::string file[kRunFileCount];
  ReadRunFiles(file);
  for (int i = 0; i < kProtocol; ++i) EXPECT_TRUE(file[i] == LibraryRun(seeds[0]).file[i]) << kRunFiles[i];
  int protocolsMatched = 0;
  // Different seeds give different protocols, so a whole one matches exactly one seed. A mixture
  // of two runs would match none and leave the sum at 0.
  for (std::uint32_t seed : seeds) protocolsMatched += file[kProtocol] == LibraryRun(seed).file[kProtocol] ? 1 : 0;
  EXPECT_EQ(protocolsMatched, 1) << "the protocol is not whole";
}

TEST(SharedDirectory, WaitsForTheLockBeforeAnyFileAndSaysSoOnce) {
  ScratchDirectory scratch;
  int lock = HoldLock(scratch.path());
  StartedProgram program = StartProgram(scratch.path(), SeedArguments(5));
  EXPECT_TRUE(WaitUntil([&] { return ErrorsSoFar(program) == WaitingForDirectoryLine; }, 20));
  // The check comes after the message, when the program is known to be waiting; earlier, an empty
  // folder could just mean that it had not got that far.
  EXPECT_TRUE(fs::is_empty(scratch.path())) << "a file was opened before the lock";
  close(lock);
  ProgramOutcome run = FinishProgram(program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, WaitingForDirectoryLine);
  EXPECT_TRUE(run.output == LibraryRun(5).screen);
  ExpectFilesOfRun(LibraryRun(5));
}

TEST(SharedDirectory, BreakKeyWhileWaitingEndsWith255) {
  ScratchDirectory scratch;
  int lock = HoldLock(scratch.path());
  StartedProgram program = StartProgram(scratch.path(), SeedArguments(5));
  EXPECT_TRUE(WaitUntil([&] { return ErrorsSoFar(program) == WaitingForDirectoryLine; }, 20));
  kill(program.pid, SIGINT);
  // The program is finished while the lock is still held, so it cannot get the directory and run
  // on. The expected 255 is an exit status of its own; death by SIGINT, signal 2, would show as
  // 130.
  ProgramOutcome run = FinishProgram(program);
  close(lock);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

std::string Discarded(const char* name, const char* reason) {
  return std::string("seminar: cannot create ") + name + ": " + reason + "; its text is discarded\n";
}

TEST(FallbackSaid, UncreatableFileNamedOnStderrRunOtherwiseSame) {
  // Neither file is read back by name, so the run ends as a whole run does.
  const std::uint32_t seed = 77;
  const SeededRun& reference = LibraryRun(seed);
  for (const char* name : {"probmain.txt", "lect0302.rez"}) {
    SCOPED_TRACE(name);
    ScratchDirectory scratch;
    // A directory of that name makes creating the file fail even for root, whom permission bits
    // would not stop.
    fs::create_directory(name);
    ProgramOutcome run = RunProgramWith(scratch.path(), SeedArguments(seed));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output == reference.screen) << "the screen changed";
    EXPECT_EQ(run.errors, Discarded(name, "Is a directory"));
    EXPECT_TRUE(fs::is_empty(name));
    for (int i = 0; i < kRunFileCount; ++i) {
      // Building a string makes this compare the characters and not two pointers.
      if (kRunFiles[i] == std::string(name)) continue;
      EXPECT_TRUE(ReadWholeFile(kRunFiles[i]) == reference.file[i]) << kRunFiles[i];
    }
  }
}

TEST(FallbackSaid, UncreatableTableNamedBeforeRunEndsForWantOfIt) {
  ScratchDirectory scratch;
  // Creating a file through this link fails because the target's folder does not exist.
  fs::create_symlink("/nonexistent-seminar-folder/x", "lect0201.res");
  ProgramOutcome run = RunProgramWith(scratch.path(), SeedArguments(77));
  EXPECT_EQ(run.status, 2);
  const std::string message = "Runtime error 002 at 000F:0001.\r\n";
  // Without this, a shorter output would wrap the unsigned subtraction below, and substr would
  // throw.
  ASSERT_GE(run.output.size(), message.size());
  EXPECT_EQ(run.output.substr(run.output.size() - message.size()), message);
  EXPECT_EQ(run.errors, Discarded("lect0201.res", "No such file or directory"));
}

}  // namespace
