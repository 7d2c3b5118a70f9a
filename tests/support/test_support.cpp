// Test fixtures: scratch directories in the test framework's temporary
// area, screen capture and runs of the program.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include "textio/channel.h"
#include "textio/fatal.h"

std::string TemporaryArea() {
  const char* chosen = std::getenv("TMPDIR");
  if (chosen == nullptr || chosen[0] == 0) return ::testing::TempDir();
  std::string area = chosen;
  if (area.back() != '/') area += '/';
  return area;
}

std::string MakeTemporaryDirectory(const char* prefix) {
  std::string pattern = TemporaryArea() + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

ScratchDirectory::ScratchDirectory() {
  path_ = MakeTemporaryDirectory("seminar-test");
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
  ResetGlobalChannels();
}

ScratchDirectory::~ScratchDirectory() {
  ResetGlobalChannels();
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

ScreenCapture::ScreenCapture() {
  std::string pattern = TemporaryArea() + "seminar-screen-XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) std::abort();
  path_ = pattern;
  BindScreen(fd_);
}

ScreenCapture::~ScreenCapture() {
  FlushChannel(Screen);
  BindScreen(1);
  close(fd_);
  std::remove(path_.c_str());
}

std::string ScreenCapture::Text() {
  FlushChannel(Screen);
  return ReadWholeFile(path_);
}

int FatalNumberOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const FatalErrorSignal& signal) {
    return signal.number;
  }
  return 0;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

bool BecomeNobody() {
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNoGroup = 65534;
  return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
}

StartedProgram StartProgram(const std::string& directory, const std::vector<std::string>& arguments,
                            const ProgramSettings& settings) {
  StartedProgram program;
  const std::string binary = settings.program.empty() ? std::string(SEMINAR_BINARY) : settings.program;
  program.captureDirectory = MakeTemporaryDirectory("seminar-capture");
  std::string output = program.captureDirectory + "/stdout";
  std::string errors = program.captureDirectory + "/stderr";
  std::vector<const char*> argv{binary.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  program.pid = fork();
  if (program.pid == 0) {
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (settings.asNobody && geteuid() == 0 && !BecomeNobody()) _exit(126);
    execv(binary.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  return program;
}

std::string ErrorsSoFar(const StartedProgram& program) { return ReadWholeFile(program.captureDirectory + "/stderr"); }

namespace {

int StatusOf(int waited) { return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited); }

}  // namespace

ProgramOutcome FinishProgram(StartedProgram& program, int timeoutSeconds) {
  ProgramOutcome outcome{-1, "", ""};
  if (program.pid <= 0) return outcome;
  int waited = 0;
  bool ended = WaitUntil([&] { return waitpid(program.pid, &waited, WNOHANG) == program.pid; }, timeoutSeconds);
  if (ended) {
    outcome.status = StatusOf(waited);
  } else {
    kill(program.pid, SIGKILL);
    waitpid(program.pid, &waited, 0);
  }
  program.pid = -1;
  outcome.output = ReadWholeFile(program.captureDirectory + "/stdout");
  outcome.errors = ReadWholeFile(program.captureDirectory + "/stderr");
  std::error_code ignored;
  std::filesystem::remove_all(program.captureDirectory, ignored);
  return outcome;
}

ProgramOutcome RunProgramWith(const std::string& directory, const std::vector<std::string>& arguments,
                              const ProgramSettings& settings) {
  StartedProgram program = StartProgram(directory, arguments, settings);
  return FinishProgram(program);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (condition()) return true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - start.tv_sec >= timeoutSeconds) return false;
    usleep(1000);
  }
}
