// The real run of the seminar, the shipped zonal set and the runs of
// seminar-ephemeris.
#include "ephemeris_test_support.h"

const std::string& RealRun() {
#ifdef SEMINAR_BINARY
  return SeminarRunFolder(SEMINAR_BINARY);
#else
  static const std::string none;
  return none;
#endif
}

ZonalSet ShippedSet() {
  ZonalSet set;
  std::string error;
  ReadZonalSet(SEMINAR_EPHEMERIS_ZONALS, set, error);
  return set;
}

ProgramOutcome RunEphemeris(const std::string& folder, const std::vector<std::string>& arguments) {
  return RunProgramIn(SEMINAR_EPHEMERIS_BINARY, folder, arguments);
}
