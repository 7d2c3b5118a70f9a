// Helpers of the seminar-secular tests beside the shared ones of tests/common:
// the series files of one real run of the seminar, the shipped zonal set, and
// runs of seminar-secular in a folder.
#pragma once

#include <string>
#include <vector>

#include "field/averaged_series.h"
#include "common/program_runs.h"
#include "common/test_files.h"
#include "field/zonal_model.h"
#include "field/zonal_set.h"

// The folder of one real run of the seminar, made once per test program;
// empty when the seminar is not part of this build. Its series files do not
// depend on the seed of the sample angles.
const std::string& RealRun();

// The averaged series of the real run, degrees 2 ... 13.
const std::vector<AveragedDegree>& RealAveragedSeries();

// The model of the set's degrees 2 ... highest with the real run's series.
ZonalModel RealModel(const ZonalSet& set, int highest);

// The shipped EGM-96 set.
ZonalSet ShippedSet();

// seminar-secular run in `folder` with the arguments: its exit status,
// standard output and standard error.
ProgramOutcome RunSecular(const std::string& folder, const std::vector<std::string>& arguments);
