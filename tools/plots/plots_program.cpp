// seminar-plots: the protocol is read (never written), its complete sections
// become figures, and plots/ receives the gnuplot script, the PNG and SVG of
// every figure and index.html. Only this program's own files in plots/ are
// replaced; nothing else in the directory is touched.
#include "plots_program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "gnuplot_run.h"
#include "gnuplot_script.h"
#include "index_page.h"
#include "plot_figures.h"
#include "protocol_parser.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ProtocolFileName = "probmain.txt";
constexpr const char* PlotsFolderName = "plots";
constexpr const char* ScriptFileName = "plots.gp";
constexpr const char* IndexFileName = "index.html";
constexpr const char* GnuplotLogName = "gnuplot.log";

void Complain(const std::string& message) {
  std::fprintf(stderr, "seminar-plots: %s\n", message.c_str());
}

bool ReadWholeFile(const fs::path& path, std::string& text, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) reason = "read error";
  return !failed;
}

bool WriteWholeFile(const fs::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// The files of an earlier run go first, so that a section missing now leaves no old plot.
void RemoveOwnFiles(const fs::path& folder) {
  std::error_code ignored;
  for (int n = 1; n <= FigureCount; ++n) {
    fs::remove(folder / (FigureName(n) + ".png"), ignored);
    fs::remove(folder / (FigureName(n) + ".svg"), ignored);
  }
  fs::remove(folder / IndexFileName, ignored);
  fs::remove(folder / ScriptFileName, ignored);
  fs::remove(folder / GnuplotLogName, ignored);
}

std::string ProtocolProblem(const ProtocolRecord& record, bool empty) {
  if (empty) return "the protocol is empty";
  if (!record.anyHeading) return "not a seminar protocol: none of its heading lines was found";
  return DescribeIncompleteSections(record);
}

}  // namespace

int RunSeminarPlots(int argc, char** argv) {
  if (argc > 2) {
    Complain("usage: seminar-plots [directory that holds probmain.txt]");
    return UsageError;
  }
  fs::path directory = argc == 2 ? fs::path(argv[1]) : fs::path(".");
  fs::path protocol = directory / ProtocolFileName;
  std::string shown = argc == 2 ? protocol.string() : std::string(ProtocolFileName);
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    Complain("no protocol: " + directory.string() + " is not a directory");
    return ProtocolMissing;
  }
  std::string text;
  std::string reason;
  if (!ReadWholeFile(protocol, text, reason)) {
    Complain("no protocol: cannot read " + shown + " (" + reason + ")");
    return ProtocolMissing;
  }

  auto record = std::make_unique<ProtocolRecord>();
  ParseProtocol(text, *record);
  std::string problem = ProtocolProblem(*record, text.empty());

  fs::path folder = directory / PlotsFolderName;
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder)) {
    Complain("cannot create the folder " + folder.string() + " (" + error.message() + ")");
    return PlottingFailed;
  }
  RemoveOwnFiles(folder);

  auto figure = std::make_unique<Figure>();
  auto entries = std::make_unique<IndexEntry[]>(FigureCount + 1);
  std::string script = ScriptPreamble();
  int built = 0;
  for (int n = 1; n <= FigureCount; ++n) {
    FigureOutcome outcome = BuildFigure(*record, n, *figure);
    entries[n] = IndexEntry{figure->name, figure->pageTitle, figure->explanation, outcome};
    if (outcome != FigureOutcome::Built) continue;
    AppendFigureScript(*figure, n, script);
    ++built;
  }
  if (!WriteWholeFile(folder / ScriptFileName, script) ||
      !WriteWholeFile(folder / IndexFileName,
                      IndexPage(entries.get(), FigureCount, shown, problem))) {
    Complain("cannot write into the folder " + folder.string());
    return PlottingFailed;
  }

  int status = PlotsDone;
  if (!problem.empty()) {
    Complain(shown + ": incomplete protocol: " + problem + " (" +
             std::to_string(CompleteCheckCount(*record)) + " of 8 checks plotted)");
    status = ProtocolIncomplete;
  }
  if (built == 0) return status;

  std::string gnuplot = FindProgramOnPath("gnuplot");
  if (gnuplot.empty()) {
    Complain("gnuplot not found on PATH (Debian package gnuplot-nox); the script " +
             (folder / ScriptFileName).string() + " is written, the plots are not");
    return PlottingFailed;
  }
  int result = RunGnuplotScript(gnuplot, folder.string(), ScriptFileName, GnuplotLogName);
  if (result != 0) {
    Complain("gnuplot failed (status " + std::to_string(result) + "); its messages are in " +
             (folder / GnuplotLogName).string());
    return PlottingFailed;
  }
  if (fs::file_size(folder / GnuplotLogName, error) == 0) fs::remove(folder / GnuplotLogName, error);
  std::printf("seminar-plots: %d figures as PNG and SVG in %s, see %s\n", built,
              folder.string().c_str(), (folder / IndexFileName).string().c_str());
  return status;
}
