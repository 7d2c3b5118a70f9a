// The libFuzzer entry of one target, chosen when it is built (FUZZ_TARGET_NAME):
// the stage runs in a scratch directory of its own, the screen goes nowhere.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fuzz_harness.h"

namespace {

const fuzzing::TargetEntry* Entry = nullptr;
std::string Directory;

void RemoveDirectory() {
  std::error_code ignored;
  if (chdir("/") == 0) std::filesystem::remove_all(Directory, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Entry = fuzzing::TargetNamed(FUZZ_TARGET_NAME);
  if (Entry == nullptr) std::abort();
  char pattern[] = "/tmp/seminar-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  Directory = pattern;
  std::atexit(RemoveDirectory);
  int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) std::abort();
  BindScreen(nowhere);
  // Written out when its buffer is full rather than at every line end: the
  // same bytes, far fewer system calls.
  Screen.isDevice = false;
  fuzzing::PrepareTargetDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::RunStageOnInput(Entry->target, data, size);
  return 0;
}
