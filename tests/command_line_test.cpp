// The command line: what each argument list means, --seed N against the
// library's seeded run, and --help, --version and misuses leaving the
// directory exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "driver/command_line.h"
#include "support/seeded_runs.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Tests the program's arguments at three levels. Parse feeds argument lists straight to
// ParseCommandLine; the seed tests run the real program and compare its screen and files with
// LibraryRun for the same seed; the quiet cases run it while the test holds the directory's lock
// and compare the directory before and after. Files are read and written by bare name, so a
// ScratchDirectory has to be alive and current before the old results are placed or a run's files
// are read.
struct ParseCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  ArgumentsAction action;
  bool hasSeed;
  std::uint32_t seed;
  MisuseKind misuse;
  const char* named;  // the argument that a misuse names
};

// Builds an array as main receives it: the name first and a null pointer last, which the count
// leaves out. {"--seed", "0"} becomes four entries with a count of 3.
ParsedArguments Parse(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv{"seminar"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(CommandLine, EachArgumentListMeansOneThing) {
  using A = ArgumentsAction;
  using M = MisuseKind;
  // The seed's range ends at 2^32 - 1 = 4294967295, so that value and the one after it mark both
  // sides of the limit. Length alone is no error: fifteen digits with leading zeros still give 42.
  // Reading goes from left to right and ends at the first misuse, so "x" is reported and "more" is
  // not.
  const ParseCase cases[] = {
      {"none", {}, A::Run, false, 0, M::None, nullptr},
      {"help", {"--help"}, A::Help, false, 0, M::None, nullptr},
      {"short help", {"-h"}, A::Help, false, 0, M::None, nullptr},
      {"version", {"--version"}, A::Version, false, 0, M::None, nullptr},
      {"seed 0", {"--seed", "0"}, A::Run, true, 0, M::None, nullptr},
      {"largest seed", {"--seed", "4294967295"}, A::Run, true, 4294967295u, M::None, nullptr},
      {"leading zeros", {"--seed", "000000000000042"}, A::Run, true, 42, M::None, nullptr},
      {"2^32", {"--seed", "4294967296"}, A::Misuse, false, 0, M::BadValue, "4294967296"},
      // 2^64 + 1 would wrap a 64-bit accumulator to 1.
      {"2^64 + 1", {"--seed", "18446744073709551617"}, A::Misuse, false, 0, M::BadValue, "18446744073709551617"},
      {"minus sign", {"--seed", "-1"}, A::Misuse, false, 0, M::BadValue, "-1"},
      {"plus sign", {"--seed", "+1"}, A::Misuse, false, 0, M::BadValue, "+1"},
      {"hexadecimal", {"--seed", "0x10"}, A::Misuse, false, 0, M::BadValue, "0x10"},
      {"exponent", {"--seed", "1e3"}, A::Misuse, false, 0, M::BadValue, "1e3"},
      {"trailing blank", {"--seed", "12 "}, A::Misuse, false, 0, M::BadValue, "12 "},
      {"leading blank", {"--seed", " 12"}, A::Misuse, false, 0, M::BadValue, " 12"},
      {"empty seed", {"--seed", ""}, A::Misuse, false, 0, M::BadValue, ""},
      {"a bad seed before more", {"--seed", "x", "more"}, A::Misuse, false, 0, M::BadValue, "x"},
      {"no seed", {"--seed"}, A::Misuse, false, 0, M::MissingValue, "--seed"},
      {"seed with equals", {"--seed=5"}, A::Misuse, false, 0, M::UnknownArgument, "--seed=5"},
      {"stray word", {"results"}, A::Misuse, false, 0, M::UnknownArgument, "results"},
      {"empty word", {""}, A::Misuse, false, 0, M::UnknownArgument, ""},
      {"help in capitals", {"--HELP"}, A::Misuse, false, 0, M::UnknownArgument, "--HELP"},
      {"help then a word", {"--help", "me"}, A::Misuse, false, 0, M::ExtraArgument, "me"},
      {"version then help", {"--version", "--help"}, A::Misuse, false, 0, M::ExtraArgument, "--help"},
      {"seed then help", {"--seed", "1", "--help"}, A::Misuse, false, 0, M::ExtraArgument, "--help"},
      {"seed then a word", {"--seed", "1", "2"}, A::Misuse, false, 0, M::ExtraArgument, "2"},
      {"seed then an unknown option", {"--seed", "1", "--fast"}, A::Misuse, false, 0, M::ExtraArgument, "--fast"},
      {"two seeds", {"--seed", "1", "--seed", "2"}, A::Misuse, false, 0, M::ExtraArgument, "--seed"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedArguments command = Parse(c.arguments);
    EXPECT_EQ(command.action, c.action);
    // A misuse leaves no seed behind, even one already read: {"--seed", "1", "--help"} must come
    // back with a null value. The number is compared only where a seed is expected.
    EXPECT_EQ(command.value[SeedOption] != nullptr, c.hasSeed);
    if (c.hasSeed) {
      EXPECT_EQ(command.number[SeedOption], c.seed);
    }
    EXPECT_EQ(command.misuse, c.misuse);
    if (c.named == nullptr) {
      EXPECT_EQ(command.argument, nullptr);
    } else {
      ASSERT_NE(command.argument, nullptr);
      EXPECT_STREQ(command.argument, c.named);
    }
  }
}

TEST(SeedOption, FilesAndScreenEqualTheLibrarysSeededRun) {
  for (std::uint32_t seed : {0u, 1u, 20261222u, 4294967295u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const SeededRun& reference = LibraryRun(seed);
    ASSERT_EQ(reference.status, 0);
    ScratchDirectory scratch;
    ProgramOutcome run = RunProgramWith(scratch.path(), {"--seed", std::to_string(seed)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(run.output == reference.screen) << "the screen differs";
    std::string file[kRunFileCount];
    ReadRunFiles(file);
    for (int i = 0; i < kRunFileCount; ++i) {
      // ReadWholeFile gives "" for a file it cannot read, so without this check a file missing
      // from both runs would pass as equal.
      EXPECT_FALSE(file[i].empty()) << kRunFiles[i];
      EXPECT_TRUE(file[i] == reference.file[i]) << kRunFiles[i] << " differs";
    }
  }
}

TEST(SeedOption, SeedsChangeTheAnglesNotTheSeries) {
  // A check that the seed reaches the generator at all: the protocol shows
  // the drawn angles, the series do not depend on them.
  const SeededRun& first = LibraryRun(0);
  const SeededRun& last = LibraryRun(4294967295u);
  EXPECT_FALSE(first.file[kProtocol] == last.file[kProtocol]);
  EXPECT_FALSE(first.screen == last.screen);
  // The loop stops before kProtocol because the files ahead of it hold the series, which must be
  // equal for both seeds; the protocol itself was just required to differ.
  for (int i = 0; i < kProtocol; ++i) EXPECT_TRUE(first.file[i] == last.file[i]) << kRunFiles[i];
}

// Everything a directory holds, with bytes and times of modification.
struct DirectoryState {
  std::vector<std::string> entries;  // "name|bytes|seconds.nanoseconds"
  timespec directoryTime{};
};

// The nanoseconds are not padded, so 1 s and 5 ns gives "1.5". That is unique enough to test for
// equality, but it is not a decimal fraction and does not sort by time.
std::string TimeText(const timespec& t) { return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec); }

// The iterator promises no order, so the entries are sorted to make two states comparable. lstat
// describes a symbolic link itself and not its target. The directory's own time is kept as well
// because it also shows a file that was created and removed again, which the list of entries would
// miss.
DirectoryState StateOf(const std::string& directory) {
  DirectoryState state;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    struct stat info;
    lstat(entry.path().c_str(), &info);
    state.entries.push_back(entry.path().filename().string() + "|" + ReadWholeFile(entry.path().string()) + "|" +
                            TimeText(info.st_mtim));
  }
  std::sort(state.entries.begin(), state.entries.end());
  struct stat info;
  stat(directory.c_str(), &info);
  state.directoryTime = info.st_mtim;
  return state;
}

// Results of an earlier run, dated a year before, so that any rewrite shows.
void PlaceOldResults() {
  for (const char* name : kRunFiles) {
    WriteWholeFile(name, std::string("an earlier run's ") + name + "\r\n");
    // The first pair is the time of access, the second that of modification. The odd nanoseconds
    // make the mark exact: a file rewritten with the same bytes still gets another time.
    const timespec times[2] = {{1700000000, 0}, {1700000000, 123456789}};
    utimensat(AT_FDCWD, name, times, 0);
  }
}

struct QuietCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string output;
  std::string errors;
};

std::string Refusal(const std::string& line) { return line + "\n" + UsageText; }

TEST(QuietArguments, AnswerWithoutTouchingTheDirectory) {
  const QuietCase cases[] = {
      {"--help", {"--help"}, 0, UsageText, ""},
      {"-h", {"-h"}, 0, UsageText, ""},
      {"--version", {"--version"}, 0, "seminar 1.0\n", ""},
      {"a stray word", {"results"}, MisuseExitStatus, "", Refusal("seminar: unknown argument 'results'")},
      {"--help and more", {"--help", "now"}, MisuseExitStatus, "", Refusal("seminar: unexpected argument 'now'")},
      {"a signed seed",
       {"--seed", "-1"},
       MisuseExitStatus,
       "",
       Refusal("seminar: bad seed '-1': N is a decimal number from 0 to 4294967295")},
      {"a seed beyond 32 bits",
       {"--seed", "4294967296"},
       MisuseExitStatus,
       "",
       Refusal("seminar: bad seed '4294967296': N is a decimal number from 0 to 4294967295")},
      {"--seed alone",
       {"--seed"},
       MisuseExitStatus,
       "",
       Refusal("seminar: '--seed' needs a number N from 0 to 4294967295")},
  };
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
  // ties the constant to a fixed wording, since the cases compare the program with UsageText
  // itself.
  ASSERT_EQ(std::string(UsageText).rfind("usage: seminar [--seed N]\n", 0), 0u);
  for (bool withOldResults : {false, true}) {
    for (const QuietCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withOldResults ? ", old results" : ", empty directory"));
      ScratchDirectory scratch;
      if (withOldResults) PlaceOldResults();
      // The state is taken after the old results are placed; the other way round, the test's own
      // writing would count as a change.
      DirectoryState before = StateOf(scratch.path());
      // The directory stays locked meanwhile: an answer that took the lock
      // would wait, say so and time out.
      int lock = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_EQ(flock(lock, LOCK_EX), 0);
      StartedProgram program = StartProgram(scratch.path(), c.arguments);
      // After 20 seconds the program is killed and the status is -1, which matches no case, so a
      // program stuck on the lock fails here instead of hanging the test.
      ProgramOutcome run = FinishProgram(program, 20);
      close(lock);
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.output, c.output);
      EXPECT_EQ(run.errors, c.errors);
      DirectoryState after = StateOf(scratch.path());
      // Equal states could both be empty by mistake; the count confirms that the seven old files
      // were really there.
      EXPECT_EQ(after.entries.size(), withOldResults ? 7u : 0u);
      EXPECT_TRUE(after.entries == before.entries) << "a file was created, changed or touched";
      EXPECT_EQ(TimeText(after.directoryTime), TimeText(before.directoryTime));
    }
  }
}

}  // namespace
