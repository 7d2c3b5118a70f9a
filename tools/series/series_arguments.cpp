// The command line of seminar-series for the shared reading: the usage, the
// two options with the words of their misuse lines, and the record of a
// command line that was accepted.
#include "series_arguments.h"

#include <cstdint>
#include <iterator>

#include "support/message_text.h"

namespace {

constexpr char SeriesUsageText[] =
    "usage: seminar-series [DIRECTORY] [--output FOLDER]\n"
    "       seminar-series --help | --version\n"
    "Writes the series of the seminar's result files in DIRECTORY (default: the\n"
    "current directory) as typeset mathematics and as data, into FOLDER (default:\n"
    "DIRECTORY/series): index.html and a page per file, in MathML; a LaTeX\n"
    "document, a SymPy module and a JSON file per result file.\n"
    "  -h, --help   show this text and exit\n"
    "  --version    show the program's version and exit\n"
    "Exit status: 0 all written; 2 a result file missing or damaged (the others are\n"
    "written); 3 FOLDER not writable; 64 a wrong command line.\n";

// The options in the order of the rules below.
enum SeriesOption : std::uint8_t { OutputOption };

constexpr OptionRule SeriesRules[] = {
    {"--output", ValueKind::Text, "needs a FOLDER, where the forms go", "folder name",
     "FOLDER names where the forms go"},
};
static_assert(std::size(SeriesRules) <= MaxOptions);

}  // namespace

const ProgramSyntax SeriesSyntax = {
    "seminar-series", SeriesUsageText, SeriesRules, static_cast<int>(std::size(SeriesRules)), 1, false, ShownInMessage};

SeriesArguments SeriesArgumentsOf(const ParsedArguments& parsed) {
  SeriesArguments arguments;
  if (parsed.plainCount == 1) arguments.directory = parsed.plain[0];
  if (parsed.value[OutputOption] != nullptr) arguments.output = parsed.value[OutputOption];
  return arguments;
}
