// Real programs started with fork and exec, their output captured in files of
// a folder of their own, waited for with a timeout; the one run of the
// seminar that a test program may share.
#include "common/program_runs.h"

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/test_files.h"

// Starts a program as a child process and gathers its exit status and captured text for a test.
// StartProgram makes the capture folder and forks; FinishProgram polls for the end through
// WaitUntil, kills a child that runs too long, then reads both captures and deletes their folder.
// ErrorsSoFar therefore belongs between these two calls. RunProgram joins both steps, and
// SeminarRunFolder keeps the folder of one run for later calls.
extern char** environ;

// The groups go first and the user last: once setuid has given up root, the process may no longer
// change its groups.
bool BecomeNobody() {
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNoGroup = 65534;
  return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
}

namespace {

// The test's environment, its PATH replaced when the call names one.
std::vector<std::string> EnvironmentOf(const ProgramCall& call) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (call.path.empty() || std::string(*e).rfind("PATH=", 0) != 0) environment.push_back(*e);
  }
  if (!call.path.empty()) environment.push_back("PATH=" + call.path);
  return environment;
}

// The pointers lead into the strings of `words`, which must stay alive and unchanged until execve
// has used them. The closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 128 + 9 = 137.
int StatusOf(int waited) { return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited); }

}  // namespace

StartedProgram StartProgram(const ProgramCall& call) {
  StartedProgram program;
  program.captureDirectory = MakeTemporaryDirectory("seminar-capture");
  std::string output = program.captureDirectory + "/stdout";
  std::string errors = program.captureDirectory + "/stderr";
  std::vector<std::string> words{call.program};
  words.insert(words.end(), call.arguments.begin(), call.arguments.end());
  std::vector<std::string> environment = EnvironmentOf(call);
  // Made before the fork: the child only opens, changes directory and execs.
  std::vector<char*> argv = Pointers(words);
  std::vector<char*> envp = Pointers(environment);
  program.pid = fork();
  if (program.pid == 0) {
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // test. Status 126 tells of a failed preparation, 127 of a failed execve.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (!call.directory.empty() && chdir(call.directory.c_str()) != 0) _exit(126);
    // The captures are already open here, so they do not depend on what nobody may create.
    if (call.asNobody && geteuid() == 0 && !BecomeNobody()) _exit(126);
    execve(call.program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return program;
}

std::string ErrorsSoFar(const StartedProgram& program) { return ReadWholeFile(program.captureDirectory + "/stderr"); }

ProgramOutcome FinishProgram(StartedProgram& program, int timeoutSeconds) {
  ProgramOutcome outcome{-1, "", ""};
  if (program.pid <= 0) return outcome;
  int waited = 0;
  bool ended = WaitUntil([&] { return waitpid(program.pid, &waited, WNOHANG) == program.pid; }, timeoutSeconds);
  if (ended) {
    outcome.status = StatusOf(waited);
  } else {
    kill(program.pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait only collects the dead child, which would
    // otherwise stay a zombie. The outcome's status remains -1.
    waitpid(program.pid, &waited, 0);
  }
  program.pid = -1;
  outcome.output = ReadWholeFile(program.captureDirectory + "/stdout");
  outcome.errors = ReadWholeFile(program.captureDirectory + "/stderr");
  std::error_code ignored;
  std::filesystem::remove_all(program.captureDirectory, ignored);
  return outcome;
}

ProgramOutcome RunProgram(const ProgramCall& call, int timeoutSeconds) {
  StartedProgram program = StartProgram(call);
  return FinishProgram(program, timeoutSeconds);
}

ProgramOutcome RunProgramIn(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& arguments) {
  ProgramCall call;
  call.program = program;
  call.arguments = arguments;
  call.directory = folder;
  return RunProgram(call);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    // Tested before the clock is read, so even a timeout of 0 tries the condition once.
    if (condition()) return true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - start.tv_sec >= timeoutSeconds) return false;
    usleep(1000);
  }
}

// Both statics are set up by the first call, so a later call with another binary still gets the
// first run's folder. The folder lasts until the test program exits.
const std::string& SeminarRunFolder(const std::string& seminarBinary) {
  static ScratchFolder folder("seminar-run");
  static const std::string path = [&] {
    ProgramCall call;
    call.program = seminarBinary;
    call.directory = folder.path();
    return RunProgram(call).status == 0 ? folder.path() : std::string();
  }();
  return path;
}
