// Helpers of the seminar-plots tests.
#include "plots_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "gnuplot_run.h"
#include "protocol_parser.h"

extern char** environ;

namespace fs = std::filesystem;

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool PathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::string FixtureProtocol() {
  return ReadFileText(std::string(SEMINAR_PLOTS_TEST_DATA) + "/probmain_fixture.txt");
}

std::string ErrorsFixturePath() {
  return std::string(SEMINAR_PLOTS_TEST_DATA) + "/coefficient_errors.txt";
}

std::string ErrorsFixture() { return ReadFileText(ErrorsFixturePath()); }

static std::size_t LineStart(const std::string& text, const std::string& marker,
                             std::size_t from = 0) {
  std::size_t at = text.find(marker, from);
  if (at == std::string::npos) return std::string::npos;
  std::size_t start = text.rfind('\n', at);
  return start == std::string::npos ? 0 : start + 1;
}

std::string CutBeforeLine(const std::string& text, const std::string& marker, std::size_t keep) {
  std::size_t start = LineStart(text, marker);
  return start == std::string::npos ? text : text.substr(0, start + keep);
}

std::string WithoutLines(const std::string& text, const std::string& from, const std::string& to) {
  std::size_t start = LineStart(text, from);
  std::size_t end = LineStart(text, to, text.find(from) + from.size());
  if (start == std::string::npos || end == std::string::npos) return text;
  return text.substr(0, start) + text.substr(end);
}

std::string WithLineReplaced(const std::string& text, const std::string& marker,
                             const std::string& replacement) {
  std::size_t start = LineStart(text, marker);
  if (start == std::string::npos) return text;
  std::size_t end = text.find("\r\n", start);
  return text.substr(0, start) + replacement + text.substr(end);
}

int LineNumberOf(const std::string& text, const std::string& marker) {
  std::size_t start = LineStart(text, marker);
  int number = 1;
  for (std::size_t i = 0; i < start && start != std::string::npos; ++i) {
    if (text[i] == '\n') ++number;
  }
  return number;
}

std::unique_ptr<ProtocolRecord> Parsed(const std::string& text) {
  auto record = std::make_unique<ProtocolRecord>();
  ParseProtocol(text, *record);
  return record;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "seminar-plots-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  char* made = mkdtemp(name.data());
  path_ = made != nullptr ? made : "";
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::string FakeGnuplotFolder(const ScratchFolder& scratch, int status) {
  std::string folder = scratch.path() + "/fakebin";
  fs::create_directory(folder);
  std::string script = "#!/bin/sh\necho \"$PWD $*\" >> \"" + folder + "/calls.txt\"\nexit " +
                       std::to_string(status) + "\n";
  WriteFileText(folder + "/gnuplot", script);
  fs::permissions(folder + "/gnuplot", fs::perms::owner_all);
  return folder;
}

PlotsRun RunPlots(const std::string& argument, const std::string& path,
                  const std::string& workingFolder) {
  std::vector<std::string> arguments;
  if (!argument.empty()) arguments.push_back(argument);
  return RunPlots(arguments, path, workingFolder);
}

PlotsRun RunPlots(const std::vector<std::string>& arguments, const std::string& path,
                  const std::string& workingFolder) {
  ScratchFolder capture;
  std::string outPath = capture.path() + "/out.txt";
  std::string errPath = capture.path() + "/err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  }
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("PATH=", 0) != 0) environment.push_back(*e);
  }
  environment.push_back("PATH=" + path);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = SEMINAR_PLOTS_BINARY;
  std::vector<std::string> words = arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int raw = 0;
    waitpid(child, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return PlotsRun{status, ReadFileText(outPath), ReadFileText(errPath)};
}

std::string TestPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

bool GnuplotOnPath() { return !FindProgramOnPath("gnuplot").empty(); }
