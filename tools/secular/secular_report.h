// What one call of seminar-secular found, as a plain record, and its two
// printed forms: the text for a person and one JSON object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "companion/check_report.h"
#include "field/element_rates.h"
#include "companion/zonal_call.h"
#include "secular_options.h"

struct DriftComparison {
  bool compared = false;
  std::string reason;                                 // why not, when not compared
  double measured = 0, predicted = 0, tolerance = 0;  // deg/day
};

struct PropagationRecord {
  bool done = false;
  double days = 0, periodMinutes = 0;
  int revolutions = 0;
  DriftComparison node, perigee;
  std::string figure;      // the PNG, when drawn
  std::string figureData;  // its data file of residuals, when drawn
  std::string figureNote;  // why it is not, otherwise
};

struct SecularReport {
  SecularTask task = SecularTask::Rates;
  std::string directory, zonalsPath, zonalSource;
  double mu = 0, radius = 0;
  int highest = 0;
  std::vector<std::pair<int, std::string>> seriesFiles;  // degree, the file its terms come from
  bool haveOrbit = false;                                // false when the design quantity does not exist
  std::string noSolution;                                // why not
  OrbitElements orbit;
  OrbitRates rates;
  double inclinationDeg = 0, retrogradeInclinationDeg = 0, eccentricity = 0, omegaDeg = 0;
  bool haveRetrograde = false;
  PropagationRecord propagation;
  std::vector<CheckRecord> checks;
};

std::string ReportText(const SecularReport& report);
std::string ReportJson(const SecularReport& report);
