// seminar-plots: the protocol (and a table of coefficient errors, when one is
// named) is read, never written; its complete sections become figures, and
// plots/ receives the gnuplot script, the PNG and SVG of every figure and index.html. Only this
// program's own files in plots/ are replaced; nothing else in the directory is touched.
#include "plots_program.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "arguments/program_arguments.h"
#include "support/bounded_file.h"
#include "errors_table.h"
#include "gnuplot/gnuplot_run.h"
#include "gnuplot_script.h"
#include "index_page.h"
#include "support/message_text.h"
#include "plot_figures.h"
#include "support/program_messages.h"
#include "protocol_sections.h"
#include "protocol/protocol_walk.h"
#include "support/relative_path.h"
#include "results/result_text.h"
#include "support/written_file.h"

namespace {

namespace fs = std::filesystem;

// The shared reading of the command line answers a misuse itself, with the status every companion
// names.
static_assert(ExitStatus::Usage == MisuseExitStatus);

constexpr const char* ProtocolFileName = "probmain.txt";
constexpr const char* PlotsFolderName = "plots";
// This name and the two below it are also the ones RemoveOwnFiles deletes; a further output file
// needs a line there too, or a stale copy outlives the next run.
constexpr const char* ScriptFileName = "plots.gp";
constexpr const char* IndexFileName = "index.html";
constexpr const char* GnuplotLogName = "gnuplot.log";

constexpr const char* ProgramName = "seminar-plots";

// A path as a message names it: escaped and cut where it is put in, so that
// what the message says of it stays on the line.
std::string Named(const fs::path& path) { return EscapedForMessage(path.string()); }

// The files of an earlier run go first, so that a section missing now leaves no old plot.
void RemoveOwnFiles(const fs::path& folder) {
  // Removing a file that does not exist is no error, and with an error_code the calls do not
  // throw, so a first run with an empty folder passes through here quietly.
  std::error_code ignored;
  // With six orbits FigureCount is 5 + 3 * 7 + 1 = 27, so up to 54 pictures go, including those of
  // figures that this run will not build.
  for (int n = 1; n <= FigureCount; ++n) {
    fs::remove(folder / (FigureName(n) + ".png"), ignored);
    fs::remove(folder / (FigureName(n) + ".svg"), ignored);
  }
  fs::remove(folder / IndexFileName, ignored);
  fs::remove(folder / ScriptFileName, ignored);
  fs::remove(folder / GnuplotLogName, ignored);
}

// Returns an empty string when there is nothing to report, which the caller takes as a whole
// protocol. The order matters: an empty text has no heading either, and would otherwise get the
// less exact second message.
std::string ProtocolProblem(const ProtocolWalk& walk, bool empty) {
  if (empty) return "the protocol is empty";
  if (!AnySectionOpened(walk)) return "not a seminar protocol: none of its heading lines was found";
  return DescribeIncompleteSections(walk);
}

constexpr char PlotsUsageText[] =
    "usage: seminar-plots [DIRECTORY] [--errors FILE]\n"
    "       seminar-plots --help | --version\n"
    "\n"
    "Draws the checks of the seminar's protocol DIRECTORY/probmain.txt (default:\n"
    "the current directory) with gnuplot into DIRECTORY/plots/: a PNG and an SVG\n"
    "of every figure, the script plots.gp and index.html. The protocol is read,\n"
    "never written; in plots/ only this program's own files are replaced.\n"
    "\n"
    "  --errors FILE  draw also the table of coefficient errors that\n"
    "                 seminar-verify --errors FILE writes\n"
    "  -h, --help     show this text and exit\n"
    "  --version      show the program's version and exit\n"
    "\n"
    "Exit status: 0 all drawn; 1 the protocol or the table incomplete (the rest\n"
    "is drawn); 2 no directory, protocol or table to read (nothing drawn); 3\n"
    "plots/ not writable or gnuplot missing or failing; 64 a wrong command line.\n";

constexpr OptionRule PlotsOptions[] = {
    {"--errors", ValueKind::Text, "needs a FILE, the table of coefficient errors", "file name",
     "FILE names the table of coefficient errors"},
};
// Position of --errors in PlotsOptions, used as the index into parsed.value; it has to follow when
// the table is reordered.
constexpr int ErrorsOption = 0;

constexpr ProgramSyntax PlotsSyntax = {"seminar-plots", PlotsUsageText, PlotsOptions, 1, 1,
                                       false,           ShownInMessage};

// target as the page in folder links it: relative to the folder, else by its name.
std::string RelativeToFolder(const fs::path& target, const fs::path& folder) {
  const std::string relative = PathRelativeTo(target.string(), folder.string());
  return relative.empty() ? target.filename().string() : relative;
}

}  // namespace

// Inputs are read first, then plots/ is cleared, then the script and page are written, and gnuplot
// runs last. An unreadable input therefore ends the run with an earlier run's plots still in
// place, while an incomplete one only lowers the status and lets the other figures be drawn.
int RunSeminarPlots(int argc, char** argv) {
  ParsedArguments parsed = ParseArguments(PlotsSyntax, argc, argv);
  if (parsed.action != ArgumentsAction::Run) return AnswerArguments(PlotsSyntax, parsed);
  bool directoryGiven = parsed.plainCount == 1;
  bool errorsGiven = parsed.value[ErrorsOption] != nullptr;
  // The null test comes first because a std::string must not be built from a null pointer. A
  // relative FILE is resolved against the current directory, not against DIRECTORY.
  std::string errorsFile = errorsGiven ? parsed.value[ErrorsOption] : "";
  fs::path directory = directoryGiven ? parsed.plain[0] : ".";
  fs::path protocol = directory / ProtocolFileName;
  // Without a DIRECTORY the messages say probmain.txt instead of ./probmain.txt; both name the
  // same file, so this text also serves to open it.
  std::string shown = directoryGiven ? protocol.string() : std::string(ProtocolFileName);
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    Complain(ProgramName, "no protocol: " + Named(directory) + " is not a directory");
    return ProtocolMissing;
  }
  // The protocol through the text reader of the result files, within the same bounds.
  ResultText text;
  if (!ReadResultText(shown, text)) {
    Complain(ProgramName, "no protocol: " + text.refusal);
    return ProtocolMissing;
  }
  // Stays as constructed when --errors is not given, and is still passed to BuildFigure, which
  // reports NoData for an absent table.
  ErrorsTable errors;
  if (errorsGiven) {
    std::string table;
    // A table that cannot be read within the size limit stops the run, even though the protocol
    // was readable; a malformed one is reported later and costs only its own figure.
    const BoundedRead read = ReadWholeFileWithin(errorsFile, MaxErrorsTableBytes, table);
    if (read.status != BoundedReadStatus::Read) {
      Complain(ProgramName, "no errors table: " + read.refusal);
      return ProtocolMissing;
    }
    ParseErrorsTable(table, errors);
  }

  ProtocolWalk walk = WalkProtocol(text);
  std::string problem = ProtocolProblem(walk, text.lines.empty());
  std::string errorsProblem = DescribeErrorsProblem(errors);

  fs::path folder = directory / PlotsFolderName;
  // An existing folder is no failure here, so the test that follows asks whether the folder is
  // there, not whether it was created. That test leaves `error` alone, which keeps the reason from
  // create_directory for the message.
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder)) {
    Complain(ProgramName,
             "cannot create the folder " + Named(folder) + " (" + error.message() + ")");
    return PlottingFailed;
  }
  RemoveOwnFiles(folder);

  Figure figure;
  std::vector<IndexEntry> entries;
  std::string script = ScriptPreamble();
  int built = 0;
  for (int n = 1; n <= FigureCount; ++n) {
    FigureOutcome outcome = BuildFigure(walk, errors, n, figure);
    // Entered before the outcome is tested, so the index page also accounts for figures that were
    // not built; only built ones reach the script.
    entries.push_back(
        IndexEntry{figure.name, figure.pageTitle, figure.explanation, figure.absence, outcome});
    if (outcome != FigureOutcome::Built) continue;
    AppendFigureScript(figure, n, script);
    ++built;
  }
  fs::path seriesPage = directory / "series" / IndexFileName;
  // The page lies in plots/, so its links start there: DIRECTORY/series/index.html becomes
  // ../series/index.html. An empty string stands for a source that was not given or does not
  // exist.
  IndexSources sources{
      RelativeToFolder(protocol, folder), errorsGiven ? RelativeToFolder(errorsFile, folder) : "",
      fs::is_regular_file(seriesPage, error) ? RelativeToFolder(seriesPage, folder) : ""};
  std::vector<std::string> notes;
  if (!problem.empty()) notes.push_back("The protocol is incomplete: " + problem + ".");
  if (!errorsProblem.empty()) {
    notes.push_back("The table of coefficient errors is malformed: " + errorsProblem + ".");
  }
  // Both files are written before gnuplot is looked for, so they remain when it is missing or
  // fails. If the script cannot be written, the page is not attempted.
  if (!WriteWholeFileAnew(folder / ScriptFileName, script) ||
      !WriteWholeFileAnew(folder / IndexFileName, IndexPage(entries, sources, notes))) {
    Complain(ProgramName, "cannot write into the folder " + Named(folder));
    return PlottingFailed;
  }

  // Either problem turns this into ProtocolIncomplete, and with both each gets its own message. A
  // plotting failure further down returns its own status instead.
  int status = PlotsDone;
  if (!problem.empty()) {
    Complain(ProgramName, Named(shown) + ": incomplete protocol: " + problem + " (" +
                              std::to_string(CompleteCheckCount(walk)) + " of " +
                              std::to_string(CheckSectionCount) + " checks plotted)");
    status = ProtocolIncomplete;
  }
  if (!errorsProblem.empty()) {
    Complain(ProgramName, Named(errorsFile) + ": malformed errors table: " + errorsProblem +
                              " (coefficient_errors not plotted)");
    status = ProtocolIncomplete;
  }
  // With no figure built the script holds nothing but its preamble, so gnuplot is not needed and
  // its absence is not reported.
  if (built == 0) return status;

  std::string gnuplot = FindProgramOnPath("gnuplot");
  if (gnuplot.empty()) {
    Complain(ProgramName, "gnuplot not found on PATH (Debian package gnuplot-nox); the script " +
                              Named(folder / ScriptFileName) + " is written, the plots are not");
    return PlottingFailed;
  }
  int result = RunGnuplotScript(gnuplot, folder.string(), ScriptFileName, GnuplotLogName);
  if (result != 0) {
    Complain(ProgramName, "gnuplot failed (status " + std::to_string(result) +
                              "); its messages are in " + Named(folder / GnuplotLogName));
    return PlottingFailed;
  }
  // An empty log is dropped; one with text stays even after success, since gnuplot may have left
  // warnings. If the size cannot be read, file_size returns the largest value, not 0, and the log
  // is kept.
  if (fs::file_size(folder / GnuplotLogName, error) == 0)
    fs::remove(folder / GnuplotLogName, error);
  std::printf("seminar-plots: %d figures as PNG and SVG in %s, see %s\n", built,
              Named(folder).c_str(), Named(folder / IndexFileName).c_str());
  // Still ProtocolIncomplete when an input had a problem, although the figures counted above were
  // drawn.
  return status;
}
