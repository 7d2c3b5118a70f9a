// The figures drawn from a protocol and from a table of coefficient errors:
// for each check the series of its differences against the degree or power,
// with the titles, axis labels and the one-line explanation of the index page.
#pragma once

#include <string>
#include <vector>

#include "errors_table.h"
#include "protocol/protocol_shape.h"
#include "protocol/protocol_walk.h"

// One series: x the degree or power, y the difference as printed (absolute,
// or relative to the direct value where the figure says so), 0 for a
// difference printed as zero. shift moves the drawn points along x so that
// series of equal values stay apart; the data keep their x.
struct FigureSeries {
  std::string label;  // legend text, in gnuplot's enhanced notation
  double shift = 0;
  std::vector<double> x;
  std::vector<double> y;
};

struct Figure {
  std::string name;       // file name without extension
  std::string title;      // plot title, gnuplot's enhanced notation
  std::string pageTitle;  // the same as plain text, for the index page
  std::string xLabel;
  std::string yLabel;
  std::string explanation;  // one line of plain text for the index page
  std::string absence;      // why the figure is not drawn, for the index page
  std::string emptyNote = "no line of this check was printed";  // drawn when no series has a point
  double resolution = 1e-16;  // the smallest difference that the printed text can tell from 0
  double floor = 0;           // where printed zeros are drawn; 0: chosen from this figure's values
  bool logarithmic = false;   // a logarithmic y axis whatever the values span
  double reference = 0;       // a dashed horizontal line at this value (0: none)
  std::string referenceLabel;
  bool connect = true;  // lines between the points of one series
  std::vector<FigureSeries> series;
};

// The kinds of figure; a group of one kind per orbit has an orbit number.
enum class FigureKind {
  TableEvaluation,
  GeneratingTable,
  Endpoint,
  GeneratingRecurrence,
  SeriesComparison,
  RadiusAll,
  RadiusOrbit,
  VariantsAll,
  VariantsOrbit,
  CoefficientErrors,
};

// One figure: its file name, what it shows, the protocol section it is drawn
// from (fromProtocol false: the errors table) and, within a group, its orbit,
// and its title on the index page.
struct FigureDescriptor {
  const char* name;
  FigureKind kind;
  bool fromProtocol;
  Section section;
  int orbit;  // 1..6 for a figure of one orbit, 0 otherwise
  const char* pageTitle;
};

// Figures 1..FigureCount: table evaluation, generating function from the
// table, endpoint values, generating function by recurrence, series against
// recurrence; for the eccentric anomaly, the true anomaly and the variants
// one figure of all orbits and one per orbit; the coefficient errors.
inline constexpr int FigureCount = 5 + 3 * (1 + protocol_shape::Orbits) + 1;

const FigureDescriptor& FigureOf(int number);

enum class FigureOutcome {
  Built,
  SectionIncomplete,  // its input (a section of the protocol, the errors table) is incomplete
  NoData,             // the input is complete but holds nothing for this figure, or is absent
};

std::string FigureName(int number);

// Fills figure `number` (1..FigureCount) from the protocol's model and the
// errors table; the page title is set also when the figure cannot be built. A
// figure of the protocol is built when its section is whole.
FigureOutcome BuildFigure(const ProtocolWalk& protocol, const ErrorsTable& errors, int number,
                          Figure& figure);
// The same without a table of coefficient errors.
FigureOutcome BuildFigure(const ProtocolWalk& protocol, int number, Figure& figure);
