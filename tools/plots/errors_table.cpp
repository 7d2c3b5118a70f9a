// Reading the table of coefficient errors: LF line ends, a fixed header, then
// three blank-separated fields per line, each checked for its own form.
#include "errors_table.h"

#include <string>

#include "support/whole_number.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fields separated by single or repeated blanks, no blank before the first.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    fields.push_back(line.substr(start, i - start));
    while (i < line.size() && line[i] == ' ') ++i;
  }
  return fields;
}

// Digits only, at most five of them (the seminar's degrees stay below 256).
bool ReadDegree(std::string_view token, int& degree) {
  if (token.empty() || token.size() > 5) return false;
  degree = 0;
  for (char c : token) {
    if (!IsDigit(c)) return false;
    degree = degree * 10 + (c - '0');
  }
  return true;
}

// A non-negative decimal: digits, an optional point with digits, an optional
// exponent; no sign, no hexadecimal, no infinity.
bool ReadRatio(std::string_view token, double& value) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponentStart = i;
    while (i < token.size() && IsDigit(token[i])) ++i;
    if (i == exponentStart) return false;
  }
  return i == token.size() && token.size() <= 64 && ReadWholeNumber(token, value);
}

void NoteProblem(ErrorsTable& table, int line, const std::string& problem) {
  table.badLine = line;
  table.problem = problem;
}

// One line after the header; false (and the problem noted) when it breaks the format.
bool ReadRow(ErrorsTable& table, int lineNumber, std::string_view line) {
  if (line.find('\r') != std::string_view::npos) {
    NoteProblem(table, lineNumber, "has a carriage return (the table's lines end in LF)");
    return false;
  }
  std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != ErrorsTableColumns) {
    NoteProblem(table, lineNumber, "is no line of a file, a degree and an error");
    return false;
  }
  CoefficientError row{};
  row.file = FindResultFile(fields[0]);
  if (row.file < 0) {
    NoteProblem(table, lineNumber, "names no result file of the seminar");
    return false;
  }
  if (!ReadDegree(fields[1], row.degree)) {
    NoteProblem(table, lineNumber, "has no whole degree");
    return false;
  }
  if (!ReadRatio(fields[2], row.errorOverTolerance)) {
    NoteProblem(table, lineNumber, "has no non-negative decimal error");
    return false;
  }
  table.rows.push_back(row);
  return true;
}

}  // namespace

void ParseErrorsTable(std::string_view text, ErrorsTable& table) {
  table = ErrorsTable{};
  table.given = true;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      NoteProblem(table, lineNumber, "ends without its line end (the table is cut off)");
      return;
    }
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (lineNumber == 1) {
      if (line != ErrorsTableHeader) {
        NoteProblem(table, 1, "is not the header \"" + std::string(ErrorsTableHeader) + "\"");
        return;
      }
      continue;
    }
    if (!ReadRow(table, lineNumber, line)) return;
  }
  if (lineNumber == 0) {
    NoteProblem(table, 1, "is missing: the table is empty");
    return;
  }
  table.complete = true;
}

std::string DescribeErrorsProblem(const ErrorsTable& table) {
  if (!table.given || table.complete) return "";
  return "line " + std::to_string(table.badLine) + " " + table.problem;
}
