// Helpers of the seminar-ephemeris tests beside the shared ones of
// tests/common: the folder of one real run of the seminar, the shipped zonal
// set, and runs of seminar-ephemeris.
#pragma once

#include <string>
#include <vector>

#include "common/program_runs.h"
#include "common/test_files.h"
#include "field/zonal_set.h"

// The folder of one real run of the seminar, made once per test program;
// empty when the seminar is not part of this build.
const std::string& RealRun();

// The shipped EGM-96 set.
ZonalSet ShippedSet();

// seminar-ephemeris run in `folder` with the arguments.
ProgramOutcome RunEphemeris(const std::string& folder, const std::vector<std::string>& arguments);

#define NEED_REAL_RUN() \
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build"
