// Replays every file of the fuzz corpus through the harness of its target:
// each stage ends normally, through its runtime error or at a floating-point
// fault, and a file named "<what>.end-NNN" ends with exactly the number NNN
// (0: a normal end).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "../fuzz/fuzz_harness.h"
#include "support/test_support.h"

namespace fuzzing {

// Test names and messages show the target by its name.
void PrintTo(const TargetEntry& entry, std::ostream* out) { *out << entry.name; }

}  // namespace fuzzing

namespace {

namespace fs = std::filesystem;

const fs::path CorpusRoot = fs::path(SEMINAR_TEST_DATA) / ".." / ".." / "fuzz" / "corpus";

// The runtime errors that a file's contents may cause: a bad token and a
// number that is out of its table. Anything else (a read on a closed channel,
// a missing file) would be a fault of the stage.
bool IsErrorOfTheInput(int number) { return number == BadNumberToken || number == RangeError; }

bool IsFloatingPointFault(int number) {
  return number == InvalidOperation || number == DivisionByZero || number == FloatOverflow;
}

// -1 when the name states no outcome.
int StatedEnd(const std::string& name) {
  std::size_t at = name.rfind(".end-");
  if (at == std::string::npos) return -1;
  return std::atoi(name.c_str() + at + 5);
}

std::vector<fs::path> CorpusFiles(const char* target) {
  std::vector<fs::path> files;
  fs::path folder = CorpusRoot / target;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Corpus : public ::testing::TestWithParam<fuzzing::TargetEntry> {};

TEST_P(Corpus, EndsNormallyOrByItsRuntimeError) {
  const fuzzing::TargetEntry& entry = GetParam();
  std::vector<fs::path> files = CorpusFiles(entry.name);
  ASSERT_FALSE(files.empty()) << "no corpus for " << entry.name;
  ScratchDirectory scratch;
  int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  BindScreen(nowhere);
  fuzzing::PrepareTargetDirectory();
  for (const fs::path& file : files) {
    std::string bytes = ReadWholeFile(file.string());
    fuzzing::RunOutcome outcome =
        fuzzing::RunStageOnInput(entry.target, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::string name = file.filename().string();
    switch (outcome.end) {
      case fuzzing::RunEnd::Normal: break;
      case fuzzing::RunEnd::FatalError:
        EXPECT_TRUE(IsErrorOfTheInput(outcome.number)) << name << ": error " << outcome.number;
        break;
      case fuzzing::RunEnd::FloatingPointFault: EXPECT_TRUE(IsFloatingPointFault(outcome.number)) << name; break;
    }
    int stated = StatedEnd(name);
    if (stated >= 0) {
      EXPECT_EQ(outcome.number, stated) << name;
    }
  }
  BindScreen(1);
  close(nowhere);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus, ::testing::ValuesIn(fuzzing::Targets),
                         [](const ::testing::TestParamInfo<fuzzing::TargetEntry>& target) {
                           return std::string(target.param.name);
                         });

}  // namespace
