// seminar-series: the result files are read, never written; the output folder
// receives index.html, and a page, a .tex, a .py and a .json per file that
// could be read. Only these files are
// replaced; a file that cannot be read leaves its old forms removed, a note
// on the index page and status 2.
#include "series_program.h"

#include <filesystem>
#include <string>
#include <vector>

#include "support/message_text.h"
#include "support/program_messages.h"
#include "support/relative_path.h"
#include "series_arguments.h"
#include "series_json.h"
#include "series_model.h"
#include "series_page.h"
#include "series_sympy.h"
#include "series_tex.h"
#include "support/written_file.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole conversion: the arguments are parsed, the input directory and the output folder
// are checked, then each kind in SeriesKinds() is read, modelled and written in its four forms
// before the next one is touched. The models and notes gathered in that loop feed the index page,
// which is written after it, and KaTeX is copied last. A result file that cannot be read costs
// only its own forms and sets the status, whereas a failed write ends the run at once.
constexpr const char* DefaultFolderName = "series";
// Must hold every suffix that WriteForms writes: a form missing here would survive from an earlier
// run when its result file can no longer be read.
constexpr const char* FormSuffixes[] = {".html", ".tex", ".py", ".json"};

constexpr const char* ProgramName = "seminar-series";

// A path as a message names it: escaped and cut where it is put in.
std::string Named(const fs::path& path) { return EscapedForMessage(path.string()); }

// A form that does not exist is no error for fs::remove, and the error code keeps any other
// failure from throwing.
void RemoveForms(const fs::path& folder, const SeriesKindInfo& info) {
  std::error_code ignored;
  for (const char* suffix : FormSuffixes) fs::remove(folder / (std::string(info.stem) + suffix), ignored);
}

// The forms of one file; false when one could not be written.
bool WriteForms(const fs::path& folder, const ShownFile& shown) {
  const std::string stem = shown.info.stem;
  return WriteWholeFileAnew(folder / (stem + ".html"), SeriesFilePage(shown)) &&
         WriteWholeFileAnew(folder / (stem + ".tex"), SeriesTexDocument(shown)) &&
         WriteWholeFileAnew(folder / (stem + ".py"), SeriesSympyModule(shown)) &&
         WriteWholeFileAnew(folder / (stem + ".json"), SeriesJson(shown));
}

}  // namespace

int RunSeminarSeries(int argc, const char* const* argv) {
  const ParsedArguments parsed = ParseArguments(SeriesSyntax, argc, argv);
  if (parsed.action != ArgumentsAction::Run) return AnswerArguments(SeriesSyntax, parsed);
  const SeriesArguments arguments = SeriesArgumentsOf(parsed);
  const fs::path directory = arguments.directory;
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    Complain(ProgramName, "no result files: " + Named(directory) + " is not a directory");
    return SeriesFileFault;
  }
  const bool defaultFolder = arguments.output.empty();
  const fs::path folder = defaultFolder ? directory / DefaultFolderName : fs::path(arguments.output);
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    Complain(ProgramName, "cannot create the folder " + Named(folder));
    return SeriesOutputFault;
  }

  int status = SeriesWritten;
  std::vector<ShownFile> shownFiles;
  shownFiles.reserve(SeriesKinds().size());
  std::vector<std::string> notes;
  for (const SeriesKindInfo& info : SeriesKinds()) {
    RemoveForms(folder, info);
    const std::string path = (directory / info.name).string();
    SeriesFile file;
    SeriesFault fault;
    SeriesReadStatus read = ReadSeriesFile(path, SeriesIntegerFields(info.name), file, fault);
    if (read != SeriesReadStatus::Read) {
      Complain(ProgramName, SeriesFaultLine(fault));
      // the page names the file as the run's folder holds it, not the path it was read by
      SeriesFault onPage = fault;
      onPage.path = info.name;
      notes.push_back(std::string(info.name) + " is not shown: " + SeriesFaultLine(onPage) + ".");
      status = SeriesFileFault;
      continue;
    }
    shownFiles.push_back(ShowSeriesFile(info, std::move(file)));
    const ShownFile& shown = shownFiles.back();
    if (!WriteForms(folder, shown)) {
      Complain(ProgramName, "cannot write the forms of " + std::string(info.name) + " into " + Named(folder));
      return SeriesOutputFault;
    }
    // Progress goes where the messages go, in the same line.
    Complain(ProgramName, std::string(info.name) + ": " + std::to_string(shown.blocks.size()) + " block" +
                              (shown.blocks.size() == 1 ? "" : "s") + ", " + std::to_string(shown.terms) + " terms (" +
                              std::to_string(shown.marked) + " outside their tolerance, " +
                              std::to_string(shown.inexact) + " with fewer exact digits than printed)");
  }
  std::vector<const ShownFile*> files;
  for (const ShownFile& shown : shownFiles) files.push_back(&shown);
  std::string plots = defaultFolder ? "../plots/index.html"
                                    : PathRelativeTo((directory / "plots" / "index.html").string(), folder.string());
  if (!WriteWholeFileAnew(folder / "index.html", SeriesIndexPage(files, notes, plots))) {
    Complain(ProgramName, "cannot write " + Named(folder / "index.html"));
    return SeriesOutputFault;
  }
  return status;
}
