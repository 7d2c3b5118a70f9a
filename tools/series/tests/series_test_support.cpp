// The scratch folders and the runs of seminar-series for its tests.
#include "series_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

SeriesScratch::SeriesScratch() {
  std::string pattern = (fs::path(testing::TempDir()) / "seminar-series-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) path = buffer.data();
}

SeriesScratch::~SeriesScratch() {
  std::error_code ignored;
  if (!path.empty()) fs::remove_all(path, ignored);
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

SeriesRun RunSeriesProgram(const std::vector<std::string>& arguments) {
  SeriesScratch streams;
  std::string command = ShellWord(SEMINAR_SERIES_BINARY);
  for (const std::string& a : arguments) command += " " + ShellWord(a);
  command += " >" + ShellWord(streams.File("out")) + " 2>" + ShellWord(streams.File("err"));
  SeriesRun run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(streams.File("out"));
  run.err = ReadText(streams.File("err"));
  return run;
}
