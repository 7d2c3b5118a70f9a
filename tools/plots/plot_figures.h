// The figures drawn from a protocol: for each check the series of absolute
// differences against the degree or power, with the titles, axis labels and
// the one-line explanation of the index page.
#pragma once

#include <string>

#include "protocol_record.h"

inline constexpr int MaxFigureSeries = 8;
inline constexpr int MaxSeriesPoints = OrbitCount * MaxRadiusLines;  // one orbit's six checks

// One series: x the degree or power, y the absolute difference as printed
// (0 for a difference printed as zero).
struct FigureSeries {
  std::string label;  // legend text, in gnuplot's enhanced notation
  int count;
  double x[MaxSeriesPoints + 1];
  double y[MaxSeriesPoints + 1];
};

struct Figure {
  std::string name;         // file name without extension
  std::string title;        // plot title, gnuplot's enhanced notation
  std::string pageTitle;    // the same as plain text, for the index page
  std::string xLabel;
  std::string yLabel;
  std::string explanation;  // one line of plain text for the index page
  double resolution;        // the last printed decimal place of the differences
  bool connect;             // lines between the points of one series
  int seriesCount;
  FigureSeries series[MaxFigureSeries + 1];
};

// Figures 1..FigureCount: table evaluation, generating function from the
// table, endpoint values, generating function by recurrence, series against
// recurrence; then for the eccentric anomaly, the true anomaly and the
// variants one figure of all orbits and one per orbit.
inline constexpr int FigureCount = 5 + 3 * (1 + OrbitCount);

enum class FigureOutcome {
  Built,
  SectionIncomplete,  // the check's section is missing, cut off or malformed
  NoData,             // the section is complete but holds nothing for this figure
};

// The section whose lines figure `number` shows, and its file name.
Section FigureSection(int number);
std::string FigureName(int number);
// The plain-text title of the figure, also when it cannot be built.
std::string FigurePageTitle(int number);

// Fills figure `number` (1..FigureCount) from the record.
FigureOutcome BuildFigure(const ProtocolRecord& record, int number, Figure& figure);
