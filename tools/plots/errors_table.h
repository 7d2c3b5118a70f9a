// The table of coefficient errors that seminar-verify writes: per result file
// and degree, the error of a coefficient in units of its tolerance. Read here
// for the figure coefficient_errors; the table's format is checked line by line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "results/errors_table_format.h"
#include "results/result_files.h"

// A run's table has one line per coefficient of the six files, 32 444 lines
// of some 22 bytes (711 733 bytes in the run of the tests); a table of more
// than 8 MiB (eleven times that) is no table of a run and is refused unread,
// by the reading rule.
inline constexpr std::size_t MaxErrorsTableBytes = std::size_t{8} << 20;

struct CoefficientError {
  int file;  // position in ResultFiles
  int degree;
  double errorOverTolerance;  // non-negative
};

// given: a table was named on the command line. complete: every line of it
// follows the format (the header, then file, degree, error, LF after each).
struct ErrorsTable {
  bool given = false;
  bool complete = false;
  int badLine = 0;      // first line that breaks the format, 0 if none
  std::string problem;  // what is wrong with it
  std::vector<CoefficientError> rows;
};

// Fills table (which it first clears) from the text of a table; never fails:
// a malformed line is noted in badLine and problem, the rows before it kept.
void ParseErrorsTable(std::string_view text, ErrorsTable& table);

// "line 3 names no result file of the seminar" for a malformed table.
std::string DescribeErrorsProblem(const ErrorsTable& table);
