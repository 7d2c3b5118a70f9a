// The real run of the seminar, the shipped zonal set and the runs of
// seminar-secular.
#include "secular_test_support.h"

const std::string& RealRun() {
#ifdef SEMINAR_BINARY
  return SeminarRunFolder(SEMINAR_BINARY);
#else
  // The function returns a reference, so the empty string has to outlive the call.
  static const std::string none;
  return none;
#endif
}

// Read once, on the first call, and shared afterwards. Without a real run the list stays empty, so
// tests check RealRun() before they index it.
const std::vector<AveragedDegree>& RealAveragedSeries() {
  static const std::vector<AveragedDegree> degrees = [] {
    std::vector<AveragedDegree> read;
    SeriesFault fault;
    if (!RealRun().empty()) ReadAveragedSeries(RealRun(), 13, read, fault);
    return read;
  }();
  return degrees;
}

// The 13 matches the highest degree read above; UpToDegree then cuts the model to the one asked
// for.
ZonalModel RealModel(const ZonalSet& set, int highest) { return UpToDegree({set, 13, RealAveragedSeries()}, highest); }

ZonalSet ShippedSet() {
  ZonalSet set;
  std::string error;
  ReadZonalSet(SEMINAR_SECULAR_ZONALS, set, error);
  return set;
}

ProgramOutcome RunSecular(const std::string& folder, const std::vector<std::string>& arguments) {
  return RunProgramIn(SEMINAR_SECULAR_BINARY, folder, arguments);
}
