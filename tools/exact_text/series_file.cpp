// Reading a result file's blocks of terms, with the line of every fault.
#include "series_file.h"

#include <string_view>

#include "exact_fields.h"
#include "results/result_files.h"

// Turns the lines of a result file into blocks of exact terms, or into one fault that names the
// path and the line. ReadSeriesFile walks the lines with a single counter, taking a header, a
// count and then that many term lines, and repeats until the lines run out. ReadTermLine fills one
// term, and the first line that does not read ends the whole read. The field count that a caller
// passes in must suit the file's layout, which SeriesIntegerFields looks up by name.
int SeriesIntegerFields(const std::string& name) {
  int file = FindResultFile(name);
  return file < 0 ? 0 : ResultFiles[file].integerFields;
}

std::string SeriesFaultLine(const SeriesFault& fault) {
  if (fault.line == 0) return fault.path + ": " + fault.what;
  return fault.path + ":" + std::to_string(fault.line) + ": " + fault.what;
}

namespace {

constexpr int MostTermsInBlock = 1000000;

SeriesReadStatus Damaged(SeriesFault& fault, const std::string& path, int line, std::string what) {
  fault = SeriesFault{path, line, std::move(what)};
  return SeriesReadStatus::Damaged;
}

// The text after the coefficient token of a term line, without its blanks.
std::string TailAfter(std::string_view line, std::string_view coefficient) {
  // The offset comes from subtracting pointers, so the coefficient must be a view into this same
  // line, not a copy. In "1 0.5 Z" the coefficient starts at 2 with length 3, so the tail is cut
  // from 5 and trims to "Z".
  std::size_t start = static_cast<std::size_t>(coefficient.data() + coefficient.size() - line.data());
  std::string_view tail = line.substr(start);
  std::size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = tail.find_last_not_of(' ');
  return std::string(tail.substr(first, last - first + 1));
}

// Fills the term as it goes, so a refused line leaves it partly filled. The integer count must
// already be within the array's size, which ReadSeriesFile checks first.
bool ReadTermLine(std::string_view line, int integerFields, SeriesTerm& term) {
  std::vector<std::string_view> tokens = Tokens(line);
  if (tokens.size() < static_cast<std::size_t>(integerFields) + 1) return false;
  for (int f = 0; f < integerFields; ++f) {
    if (!ReadIntegerToken(tokens[f], term.integers[f])) return false;
  }
  term.integerCount = integerFields;
  std::string_view coefficient = tokens[integerFields];
  if (!ReadDecimalToken(coefficient, term.coefficient)) return false;
  term.coefficientText = std::string(coefficient);
  term.tail = TailAfter(line, coefficient);
  return true;
}

bool FirstInteger(std::string_view line, int& value) {
  std::vector<std::string_view> tokens = Tokens(line);
  return !tokens.empty() && ReadIntegerToken(tokens[0], value);
}

}  // namespace

SeriesReadStatus ReadSeriesFile(const std::string& path, int integerFields, SeriesFile& file, SeriesFault& fault) {
  // The result is reset first and grows block by block, so after damage it still holds the whole
  // blocks before the fault.
  file = SeriesFile{path, {}};
  // This keeps ReadTermLine inside the term's fixed array, and it also refuses the 0 that
  // SeriesIntegerFields gives for an unknown name.
  if (integerFields < 1 || integerFields > SeriesMostIntegerFields) {
    return Damaged(fault, path, 0, "no layout of term lines with " + std::to_string(integerFields) + " integers");
  }
  ResultText text;
  if (!ReadResultText(path, text)) {
    fault = SeriesFault{path, 0, text.why};
    return SeriesReadStatus::CannotRead;
  }
  const int lines = static_cast<int>(text.lines.size());
  if (lines == 0) return Damaged(fault, path, 0, "the file is empty");
  if (text.cutOff) return Damaged(fault, path, lines, "the file is cut off: its last line has no CR LF");
  int n = 0;  // lines used, so line n + 1 is next
  while (n < lines) {
    SeriesBlock block;
    block.headerLine = n + 1;
    block.header = text.lines[n];
    if (!FirstInteger(block.header, block.degree)) {
      return Damaged(fault, path, n + 1, "a block's header does not start with its number");
    }
    ++n;
    int count = 0;
    if (n == lines) return Damaged(fault, path, n, "the file is cut off after a block's header");
    if (!FirstInteger(text.lines[n], count) || count < 0 || count > MostTermsInBlock) {
      return Damaged(fault, path, n + 1, "a block's count of terms is not a number of terms");
    }
    ++n;
    if (count > lines - n) {
      return Damaged(fault, path, lines,
                     "the file is cut off: the block of line " + std::to_string(block.headerLine) + " lacks " +
                         std::to_string(count - (lines - n)) + " of its terms");
    }
    block.terms.resize(static_cast<std::size_t>(count));
    for (SeriesTerm& term : block.terms) {
      term.line = n + 1;
      if (!ReadTermLine(text.lines[n], integerFields, term)) {
        return Damaged(fault, path, n + 1, "a term line whose fields do not read");
      }
      ++n;
    }
    file.blocks.push_back(std::move(block));
  }
  return SeriesReadStatus::Read;
}
