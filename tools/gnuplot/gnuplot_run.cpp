// Running gnuplot as a child process: fork, change to the plots folder,
// redirect the output, exec with the script's file name as the only argument.
#include "gnuplot_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

// Writes a figure's input files into a folder, finds gnuplot on PATH and runs it there, reporting
// the first step that fails. DrawGnuplotFigures drives the others: it writes the files before the
// lookup, so they stay on disk when gnuplot is absent, and then blocks in RunGnuplotScript until
// the child ends. The script and log names are relative to the folder, because the child changes
// directory before it opens either. QuotedForGnuplot stands apart and serves the code that
// composes script text.
std::string FindProgramOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  std::string_view rest = path;
  while (true) {
    std::size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
    struct stat info {};
    // A directory can pass the X_OK test too, so only the regular-file test keeps a folder named
    // like the program from being taken for it.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return "";
}

int RunGnuplotScript(const std::string& gnuplot, const std::string& folder, const char* script, const char* logName) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int log = open(logName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0) _exit(127);
    int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, STDIN_FILENO);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    char* const arguments[] = {const_cast<char*>("gnuplot"), const_cast<char*>(script), nullptr};
    execv(gnuplot.c_str(), arguments);
    // Reached only when execv fails. _exit, unlike exit, leaves the stdio buffers copied from the
    // parent unflushed, so pending output is not written twice.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A signal may interrupt the wait while the child still runs; EINTR therefore waits again.
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string QuotedForGnuplot(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
      quoted += c;
    }
  }
  return quoted + "\"";
}

FigureStatus DrawGnuplotFigures(const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& files, const char* script,
                                const char* logName, const char* drawn, std::string& message) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  for (const auto& [name, text] : files) {
    std::ofstream out(fs::path(folder) / name, std::ios::binary);
    out << text;
    out.close();
    // Buffered text may be written out only at close, so the stream is tested after it. The same
    // test catches a file that could not be opened, for instance because the folder was not
    // created.
    if (!out) {
      message = "cannot write into the folder " + folder;
      return FigureStatus::CannotWrite;
    }
  }
  const std::string gnuplot = FindProgramOnPath("gnuplot");
  if (gnuplot.empty()) {
    message = "gnuplot not found on PATH (Debian package gnuplot-nox): " + (fs::path(folder) / script).string() +
              " is written, " + drawn + " not";
    return FigureStatus::NoGnuplot;
  }
  const int status = RunGnuplotScript(gnuplot, folder, script, logName);
  if (status != 0) {
    message = "gnuplot failed (status " + std::to_string(status) + "); its messages are in " +
              (fs::path(folder) / logName).string();
    return FigureStatus::GnuplotFailed;
  }
  if (fs::file_size(fs::path(folder) / logName, error) == 0) fs::remove(fs::path(folder) / logName, error);
  return FigureStatus::Drawn;
}
