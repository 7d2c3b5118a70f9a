// Test fixtures: scratch directories, screen capture and runs of the program.
#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "textio/channel.h"
#include "textio/fatal.h"

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/seminar-test-XXXXXX";
  char* made = mkdtemp(pattern);
  if (made == nullptr) std::abort();
  path_ = made;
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
  char pattern[] = "/tmp/seminar-screen-XXXXXX";
  fd_ = mkstemp(pattern);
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

ProgramRun RunProgramIn(const std::string& directory) {
  std::string command = "cd '" + directory + "' && '" SEMINAR_BINARY "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ProgramRun run{-1, ""};
  if (pipe == nullptr) return run;
  char chunk[4096];
  std::size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}
