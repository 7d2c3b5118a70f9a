// Helpers of the seminar-plots tests.
#include "plots_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "gnuplot/gnuplot_run.h"
#include "results/result_text.h"

namespace fs = std::filesystem;

// Supplies the plots tests with protocol texts and program runs. A test reads a fixture, damages
// it with the text helpers, which find their place by a marker and return a changed copy, and then
// either walks the result through Parsed or runs the real binary through RunPlots. A folder from
// FakeGnuplotFolder, put on the PATH of such a run, stands in for gnuplot.
std::string FixtureProtocol() {
  return ReadWholeFile(std::string(SEMINAR_PLOTS_TEST_DATA) + "/probmain_fixture.txt");
}

std::string ErrorsFixturePath() {
  return std::string(SEMINAR_PLOTS_TEST_DATA) + "/coefficient_errors.txt";
}

std::string ErrorsFixture() { return ReadWholeFile(ErrorsFixturePath()); }

// Steps back from the match to just after the previous line feed, or to 0 on the first line; npos
// means that the marker is absent.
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
  // The search for `to` begins behind the match of `from`, so an earlier line containing `to`
  // cannot end the cut.
  std::size_t end = LineStart(text, to, text.find(from) + from.size());
  if (start == std::string::npos || end == std::string::npos) return text;
  return text.substr(0, start) + text.substr(end);
}

std::string WithLineReplaced(const std::string& text, const std::string& marker,
                             const std::string& replacement) {
  std::size_t start = LineStart(text, marker);
  if (start == std::string::npos) return text;
  std::size_t end = text.find("\r\n", start);
  // The old line's CR LF is kept, so the replacement comes without a line end and later line
  // numbers stay the same.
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

std::unique_ptr<ProtocolWalk> Parsed(const std::string& text) {
  ScratchFolder folder("seminar-plots-test");
  WriteWholeFile(folder.File("probmain.txt"), text);
  ResultText lines;
  ReadResultText(folder.File("probmain.txt"), lines);
  // Without the two result files, the walk passes over the zonal and integration lines unchecked.
  return std::make_unique<ProtocolWalk>(WalkProtocol(lines));
}

std::string FakeGnuplotFolder(const ScratchFolder& scratch, int status) {
  std::string folder = scratch.path() + "/fakebin";
  fs::create_directory(folder);
  // The shell expands $PWD and $* at each call, and >> adds one line per call.
  std::string script = "#!/bin/sh\necho \"$PWD $*\" >> \"" + folder + "/calls.txt\"\nexit " +
                       std::to_string(status) + "\n";
  WriteWholeFile(folder + "/gnuplot", script);
  fs::permissions(folder + "/gnuplot", fs::perms::owner_all);
  return folder;
}

ProgramOutcome RunPlots(const std::string& argument, const std::string& path,
                        const std::string& workingFolder) {
  std::vector<std::string> arguments;
  // An empty string means no argument at all, not an empty one.
  if (!argument.empty()) arguments.push_back(argument);
  return RunPlots(arguments, path, workingFolder);
}

ProgramOutcome RunPlots(const std::vector<std::string>& arguments, const std::string& path,
                        const std::string& workingFolder) {
  ProgramCall call;
  call.program = SEMINAR_PLOTS_BINARY;
  call.arguments = arguments;
  call.directory = workingFolder;
  call.path = path;
  return RunProgram(call);
}

std::string TestPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

bool GnuplotOnPath() { return !FindProgramOnPath("gnuplot").empty(); }
