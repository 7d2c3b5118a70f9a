// The runs of seminar-series for its tests, through the shared program runner.
#include "series_test_support.h"

ProgramOutcome RunSeries(const std::vector<std::string>& arguments, const std::string& folder) {
  return RunProgramIn(SEMINAR_SERIES_BINARY, folder, arguments);
}
