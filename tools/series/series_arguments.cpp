// The command line of seminar-series: every word read once, options with their
// values, at most one directory.
#include "series_arguments.h"

#include <string_view>

namespace {

bool Invalid(SeriesArguments& a, std::string problem) {
  if (a.valid) a.problem = std::move(problem);
  a.valid = false;
  return false;
}

// The value after the option at `index`, which it consumes.
bool OptionValue(int argc, const char* const* argv, int& index, bool& given, std::string& value,
                 SeriesArguments& a) {
  std::string_view option = argv[index];
  if (given) return Invalid(a, std::string(option) + " given twice");
  if (index + 1 >= argc || std::string_view(argv[index + 1]).empty()) {
    return Invalid(a, std::string(option) + " needs a value");
  }
  value = argv[++index];
  given = true;
  return true;
}

}  // namespace

SeriesArguments ReadSeriesArguments(int argc, const char* const* argv) {
  SeriesArguments a;
  bool outputGiven = false;
  bool katexGiven = false;
  for (int index = 1; index < argc; ++index) {
    std::string_view word = argv[index];
    if (word == "-h" || word == "--help") {
      a.help = true;
    } else if (word == "--version") {
      a.version = true;
    } else if (word == "--output") {
      OptionValue(argc, argv, index, outputGiven, a.output, a);
    } else if (word == "--katex") {
      OptionValue(argc, argv, index, katexGiven, a.katex, a);
    } else if (word.empty() || word[0] == '-') {
      Invalid(a, "unknown option '" + std::string(word) + "'");
    } else if (a.directoryGiven) {
      Invalid(a, "more than one directory ('" + a.directory + "' and '" + std::string(word) + "')");
    } else {
      a.directory = std::string(word);
      a.directoryGiven = true;
    }
  }
  return a;
}

const char* SeriesUsage() {
  return "usage: seminar-series [DIRECTORY] [--output FOLDER] [--katex DIR]\n"
         "Writes the series of the seminar's result files in DIRECTORY (default: the\n"
         "current directory) as typeset mathematics and as data, into FOLDER (default:\n"
         "DIRECTORY/series): index.html and a page per file, typeset by the KaTeX copied\n"
         "from DIR (default: /usr/share/javascript/katex, Debian package libjs-katex);\n"
         "a LaTeX document, a SymPy module and a JSON file per result file.\n"
         "  -h, --help   this text\n"
         "  --version    the version\n"
         "Exit status: 0 all written; 2 a result file missing or damaged (the others are\n"
         "written); 3 FOLDER not writable or KaTeX missing; 64 a wrong command line.\n";
}
