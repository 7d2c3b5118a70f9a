// Scratch folders, the real run of the seminar and the runs of seminar-secular.
#include "secular_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

SecularScratch::SecularScratch() {
  std::string pattern = (fs::path(testing::TempDir()) / "seminar-secular-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

SecularScratch::~SecularScratch() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

const std::string& RealRun() {
  static SecularScratch folder;
#ifdef SEMINAR_BINARY
  static const std::string path = [] {
    const std::string command =
        "cd " + Quoted(folder.Path()) + " && " + Quoted(SEMINAR_BINARY) + " --seed 7 > screen.out";
    return StatusOf(std::system(command.c_str())) == 0 ? folder.Path() : std::string();
  }();
#else
  static const std::string path;
#endif
  return path;
}

const std::vector<AveragedDegree>& RealAveragedSeries() {
  static const std::vector<AveragedDegree> degrees = [] {
    std::vector<AveragedDegree> read;
    SeriesFault fault;
    if (!RealRun().empty()) ReadAveragedSeries(RealRun(), 13, read, fault);
    return read;
  }();
  return degrees;
}

ZonalSet ShippedSet() {
  ZonalSet set;
  std::string error;
  ReadZonalSet(SEMINAR_SECULAR_ZONALS, set, error);
  return set;
}

SecularRun RunSecular(const std::string& folder, const std::vector<std::string>& arguments) {
  SecularRun run;
  const std::string out = folder + "/secular.out", err = folder + "/secular.err";
  std::string command = "cd ";
  command.append(Quoted(folder)).append(" && ").append(Quoted(SEMINAR_SECULAR_BINARY));
  for (const std::string& argument : arguments) command.append(" ").append(Quoted(argument));
  command.append(" > ").append(Quoted(out)).append(" 2> ").append(Quoted(err));
  run.status = StatusOf(std::system(command.c_str()));
  run.out = ReadText(out);
  run.err = ReadText(err);
  std::error_code ignored;
  fs::remove(out, ignored);
  fs::remove(err, ignored);
  return run;
}
