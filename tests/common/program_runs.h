// Runs of a real program for the test programs of the seminar and of its
// companions: started in a folder of its choice, with a PATH of its choice or
// as the user nobody, its standard output and standard error kept apart.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramCall {
  std::string program;  // the executable's path
  std::vector<std::string> arguments;
  std::string directory;  // where it runs; empty: the test's current directory
  std::string path;       // the PATH of its environment; empty: the test's own
  bool asNobody = false;  // as the user nobody when the tests run as root, so that permission bits apply
};

struct StartedProgram {
  pid_t pid = -1;
  std::string captureDirectory;  // outside the run's directory: its stdout and stderr
};

struct ProgramOutcome {
  int status;  // exit status, 128 + signal, or -1 when it did not end in time (it is then killed)
  std::string output;
  std::string errors;
};

StartedProgram StartProgram(const ProgramCall& call);
// What the program has written to standard error so far.
std::string ErrorsSoFar(const StartedProgram& program);
ProgramOutcome FinishProgram(StartedProgram& program, int timeoutSeconds = 120);
ProgramOutcome RunProgram(const ProgramCall& call, int timeoutSeconds = 120);
// `program` run with `arguments` in `folder` (empty: the test's current directory).
ProgramOutcome RunProgramIn(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& arguments);

// In a child process run as root: drops to the user nobody; false when that fails.
bool BecomeNobody();

// Polls the condition every millisecond; false when it still fails after the timeout.
bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds = 60);

// The folder of one run of the seminar (the program at seminarBinary, no
// argument), made once per test program; "" when the run did not end with 0.
const std::string& SeminarRunFolder(const std::string& seminarBinary);
