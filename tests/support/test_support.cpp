// Test fixtures of the seminar: its scratch directory as the current one,
// screen capture, fatal errors caught, and runs of the program of this build.
#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "textio/channel.h"
#include "textio/fatal.h"

// Ties the test's surroundings to the lifetime of objects: one swaps the current directory and
// resets the global channels on both sides, the other binds the screen to a temporary file. Fatal
// errors become plain numbers, and program runs are settings copied into a ProgramCall.
ScratchDirectory::ScratchDirectory() {
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(folder_.path());
  ResetGlobalChannels();
}

ScratchDirectory::~ScratchDirectory() {
  ResetGlobalChannels();
  // The directory is left here, before the member folder_ is destroyed after this body.
  std::filesystem::current_path(previous_);
}

ScreenCapture::ScreenCapture() {
  std::string pattern = TemporaryArea() + "seminar-screen-XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) std::abort();
  // mkstemp has replaced the X's in place, so pattern now holds the real path.
  path_ = pattern;
  BindScreen(fd_);
}

ScreenCapture::~ScreenCapture() {
  // Buffered text belongs to the file, so it is flushed before the screen is bound elsewhere.
  FlushChannel(Screen);
  BindScreen(1);
  close(fd_);
  std::remove(path_.c_str());
}

std::string ScreenCapture::Text() {
  FlushChannel(Screen);
  return ReadWholeFile(path_);
}

// Catches FatalErrorSignal only; another exception passes through to the caller.
int FatalNumberOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const FatalErrorSignal& signal) {
    return signal.number;
  }
  return 0;
}

StartedProgram StartProgram(const std::string& directory, const std::vector<std::string>& arguments,
                            const ProgramSettings& settings) {
  ProgramCall call;
  call.program = settings.program.empty() ? std::string(SEMINAR_BINARY) : settings.program;
  call.arguments = arguments;
  call.directory = directory;
  call.asNobody = settings.asNobody;
  return StartProgram(call);
}

ProgramOutcome RunProgramWith(const std::string& directory, const std::vector<std::string>& arguments,
                              const ProgramSettings& settings) {
  StartedProgram program = StartProgram(directory, arguments, settings);
  return FinishProgram(program);
}
