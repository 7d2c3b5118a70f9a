// Shared test fixtures: a scratch directory that the test works in, the
// screen captured into a file, fatal errors observed without ending the test.
#pragma once

#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <string>
#include <vector>

// Creates a fresh directory, makes it the current directory and resets the
// global channels; on destruction returns to the old directory and removes it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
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

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// The lines of a text with CR LF line ends (without the line ends).
std::vector<std::string> SplitCrLfLines(const std::string& text);
bool FileExists(const std::string& path);

// The folder for temporary files, with a final "/": $TMPDIR, or else the
// test framework's own.
std::string TemporaryArea();
// A directory made afresh there from a prefix such as "seminar-test".
std::string MakeTemporaryDirectory(const char* prefix);

// A run of the real program with arguments, started in a directory; its
// standard output and standard error go to files outside that directory.
// With a program path the run uses that copy of the program; asNobody runs it
// as the user nobody, so that permission bits apply also when the tests run
// as root.
// In a child process run as root: drops to the user nobody; false when that fails.
bool BecomeNobody();
struct ProgramSettings {
  std::string program;  // empty: the program of this build
  bool asNobody = false;
};
struct StartedProgram {
  pid_t pid = -1;
  std::string captureDirectory;
};
StartedProgram StartProgram(const std::string& directory, const std::vector<std::string>& arguments,
                            const ProgramSettings& settings = {});
// What the program has written to standard error so far.
std::string ErrorsSoFar(const StartedProgram& program);

struct ProgramOutcome {
  int status;  // exit status, 128 + signal, or -1 when it did not end in time (it is then killed)
  std::string output;
  std::string errors;
};
ProgramOutcome FinishProgram(StartedProgram& program, int timeoutSeconds = 120);
ProgramOutcome RunProgramWith(const std::string& directory, const std::vector<std::string>& arguments = {},
                              const ProgramSettings& settings = {});

// Polls the condition every millisecond; false when it still fails after the timeout.
bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds = 60);
