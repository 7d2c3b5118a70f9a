// Shared helpers of the seminar-series tests: a scratch folder, a file written
// there, and seminar-series run with arguments, its status and both streams.
#pragma once

#include <string>
#include <vector>

// A fresh folder under the test's temporary folder, removed with its contents.
struct SeriesScratch {
  SeriesScratch();
  ~SeriesScratch();
  SeriesScratch(const SeriesScratch&) = delete;
  SeriesScratch& operator=(const SeriesScratch&) = delete;
  std::string path;
  std::string File(const std::string& name) const { return path + "/" + name; }
};

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);

struct SeriesRun {
  int status = -1;
  std::string out;
  std::string err;
};
// seminar-series with the arguments, each quoted for the shell.
SeriesRun RunSeriesProgram(const std::vector<std::string>& arguments);

// The block of degree 2 of lect0301.rez as the seminar writes it (the guide's
// term 6 is 3/8 (r0/p) e sin^2 i cos(2u~ - v)), from the seminar's own tests.
#include "../../../tests/support/exact_series.h"
inline constexpr const char* ZonalDegreeTwo = exact::ZonalDegreeTwoBlock;
