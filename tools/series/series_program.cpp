// seminar-series: the result files are read, never written; the output folder
// receives index.html, and a page, a .tex, a .py and a .json per file that
// could be read. Only these files are
// replaced; a file that cannot be read leaves its old forms removed, a note
// on the index page and status 2.
#include "series_program.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "series_arguments.h"
#include "series_json.h"
#include "series_model.h"
#include "series_page.h"
#include "series_sympy.h"
#include "series_tex.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* DefaultFolderName = "series";
constexpr const char* FormSuffixes[] = {".html", ".tex", ".py", ".json"};

void Complain(const std::string& message) { std::fprintf(stderr, "seminar-series: %s\n", message.c_str()); }

bool WriteWholeFile(const fs::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

void RemoveForms(const fs::path& folder, const SeriesKindInfo& info) {
  std::error_code ignored;
  for (const char* suffix : FormSuffixes) fs::remove(folder / (std::string(info.stem) + suffix), ignored);
}

std::string RelativeTo(const fs::path& target, const fs::path& folder) {
  std::error_code error;
  fs::path from = fs::weakly_canonical(folder, error);
  fs::path to = fs::weakly_canonical(target, error);
  return to.lexically_relative(from).generic_string();
}

// The forms of one file; false when one could not be written.
bool WriteForms(const fs::path& folder, const ShownFile& shown) {
  const std::string stem = shown.info.stem;
  return WriteWholeFile(folder / (stem + ".html"), SeriesFilePage(shown)) &&
         WriteWholeFile(folder / (stem + ".tex"), SeriesTexDocument(shown)) &&
         WriteWholeFile(folder / (stem + ".py"), SeriesSympyModule(shown)) &&
         WriteWholeFile(folder / (stem + ".json"), SeriesJson(shown));
}

}  // namespace

int RunSeminarSeries(int argc, const char* const* argv) {
  const ParsedArguments parsed = ParseArguments(SeriesSyntax, argc, argv);
  if (parsed.action != ArgumentsAction::Run) return AnswerArguments(SeriesSyntax, parsed);
  const SeriesArguments arguments = SeriesArgumentsOf(parsed);
  const fs::path directory = arguments.directory;
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    Complain("no result files: " + directory.string() + " is not a directory");
    return SeriesFileFault;
  }
  const bool defaultFolder = arguments.output.empty();
  const fs::path folder = defaultFolder ? directory / DefaultFolderName : fs::path(arguments.output);
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    Complain("cannot create the folder " + folder.string());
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
      Complain(SeriesFaultLine(fault));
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
      Complain("cannot write the forms of " + std::string(info.name) + " into " + folder.string());
      return SeriesOutputFault;
    }
    std::fprintf(stderr,
                 "seminar-series: %s: %zu block%s, %d terms (%d outside their tolerance, %d with fewer exact digits "
                 "than printed)\n",
                 info.name, shown.blocks.size(), shown.blocks.size() == 1 ? "" : "s", shown.terms, shown.marked,
                 shown.inexact);
  }
  std::vector<const ShownFile*> files;
  for (const ShownFile& shown : shownFiles) files.push_back(&shown);
  std::string plots = defaultFolder ? "../plots/index.html" : RelativeTo(directory / "plots" / "index.html", folder);
  if (!WriteWholeFile(folder / "index.html", SeriesIndexPage(files, notes, plots))) {
    Complain("cannot write " + (folder / "index.html").string());
    return SeriesOutputFault;
  }
  return status;
}
