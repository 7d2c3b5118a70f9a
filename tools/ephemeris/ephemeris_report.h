// What one call of seminar-ephemeris found, as a plain record, and its three
// printed forms: the table for a person, the CSV file and one JSON object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "companion/check_report.h"
#include "ephemeris_samples.h"
#include "companion/zonal_call.h"

struct EphemerisReport {
  std::string directory, zonalsPath, zonalSource;
  double mu = 0, radius = 0;
  int highest = 0;
  SeriesFiles seriesFiles;
  bool fromState = false, givenMean = false, shortPeriod = true, secondOrderJ2 = true;
  OrbitElements startOsculating, startMean;
  int meanIterations = 0;
  double days = 0, stepSeconds = 0, periodMinutes = 0;
  std::vector<EphemerisSample> samples;
  bool compared = false;
  std::vector<ReferenceSample> reference;  // with --compare, one per sample
  TrackDifference finalDifference, largestDifference;
  std::vector<std::string> figures;  // the PNGs drawn
  std::string figureNote;            // why they are not, otherwise
  std::vector<CheckRecord> checks;
};

// The largest |part| of each part over the samples (the total's largest too).
TrackDifference LargestDifference(const std::vector<ReferenceSample>& reference);

std::string ReportText(const EphemerisReport& report);
std::string ReportJson(const EphemerisReport& report);
// The header line and one line per sample: t_s, the state, the osculating
// and mean elements (degrees), and with a comparison the differences in km.
std::string ReportCsv(const EphemerisReport& report);
