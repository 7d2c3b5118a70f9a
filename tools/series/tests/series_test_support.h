// Helpers of the seminar-series tests beside the shared ones of tests/common:
// seminar-series run with arguments, and the block of a result file that
// several tests read.
#pragma once

#include <string>
#include <vector>

#include "common/program_runs.h"
#include "common/test_files.h"

// seminar-series run with the arguments, in `folder` (empty: the test's own
// current directory): its exit status, standard output and standard error.
ProgramOutcome RunSeries(const std::vector<std::string>& arguments, const std::string& folder = "");

// The block of degree 2 of lect0301.rez as the seminar writes it (the guide's
// term 6 is 3/8 (r0/p) e sin^2 i cos(2u~ - v)), from the seminar's own tests.
#include "../../../tests/support/exact_series.h"
inline constexpr const char* ZonalDegreeTwo = exact::ZonalDegreeTwoBlock;
