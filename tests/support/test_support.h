// The seminar's own test fixtures, on top of the shared ones of tests/common:
// a scratch directory that the test works in, the screen captured into a
// file, fatal errors observed without ending the test, runs of this build's
// program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program_runs.h"
#include "common/test_files.h"

// Creates a fresh directory, makes it the current directory and resets the
// global channels; on destruction returns to the old directory and removes it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
  std::string previous_;
};

// Sends the screen to a file for the lifetime of the object.
class ScreenCapture {
 public:
  ScreenCapture();
  ~ScreenCapture();
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;
  std::string Text();  // everything written so far

 private:
  int fd_;
  std::string path_;
};

// Runs body; returns the error number of a FatalError it raised, or 0.
int FatalNumberOf(const std::function<void()>& body);

// A run of the real program with arguments, started in a directory. With a
// program path the run uses that copy of the program; asNobody runs it as the
// user nobody, so that permission bits apply also when the tests run as root.
struct ProgramSettings {
  std::string program;  // empty: the program of this build
  bool asNobody = false;
};
StartedProgram StartProgram(const std::string& directory, const std::vector<std::string>& arguments,
                            const ProgramSettings& settings = {});
ProgramOutcome RunProgramWith(const std::string& directory, const std::vector<std::string>& arguments = {},
                              const ProgramSettings& settings = {});
