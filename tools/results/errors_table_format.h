// The table of coefficient errors, as seminar-verify writes it and
// seminar-plots reads it: a header line, then one line per coefficient of a
// result file name, a degree and the error over its tolerance, LF after each.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The first line of every table (without its LF).
inline constexpr std::string_view ErrorsTableHeader = "# file degree error_over_tolerance";

// The columns of a row, blank-separated: a name of ResultFiles, the degree
// (digits only) and the non-negative ratio printed "%.4g".
inline constexpr int ErrorsTableColumns = 3;

// One row with its LF.
inline std::string ErrorsTableRow(std::string_view file, int degree, double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", ratio);
  return std::string(file) + ' ' + std::to_string(degree) + ' ' + text + '\n';
}
