// The series that the seminar's protocol "probmain.txt" holds, one plain
// record per check with its lines in protocol order, and the state in which
// each check's section was found.
#pragma once

#include <array>
#include <string>
#include <vector>

// The pipeline's own sizes, which a complete protocol has: degrees 2..53 of
// the table, 2..255 of the recurrences, five samples of degrees 2..50, 36
// radius checks per kind of anomaly with powers 1..50, 36 variants of degrees
// 2..13, six checks (angles or variants) for each of the six sample orbits.
inline constexpr int TableLineCount = 52;
inline constexpr int RecurrenceLineCount = 254;
inline constexpr int SampleCount = 5;
inline constexpr int SampleLineCount = 49;
inline constexpr int RadiusCheckCount = 36;
inline constexpr int RadiusLastPower = 50;
inline constexpr int VariantCount = 36;
inline constexpr int VariantLastDegree = 13;
inline constexpr int OrbitCount = 6;
inline constexpr int ChecksPerOrbit = 6;

// Table evaluation: the sums of c_i z^i at z = +1 and z = -1 for degree n.
struct TableEvaluationLine {
  int degree;
  int terms;
  long double plusSum;
  long double minusSum;
};

// Generating function: partial sum S up to degree n, closed form G, S - G.
struct GeneratingLine {
  int degree;
  long double closedForm;
  long double partialSum;
  long double difference;
};

// One generating-function check: alpha, z and the closed form of its
// heading line, then one line per degree.
struct GeneratingCheck {
  long double alpha = 0;
  long double z = 0;
  long double closedForm = 0;
  bool alphaSeen = false;
  std::vector<GeneratingLine> lines;
};

// Endpoint values P_n(+1) and P_n(-1) by the recurrence.
struct EndpointLine {
  int degree;
  long double plusValue;
  long double minusValue;
};

// Series of P_n(p cos A) against the recurrence: P_n(z/r) and series - P_n.
struct SeriesLine {
  int degree;
  int terms;
  long double recurrence;
  long double difference;
};

// One check line of the radius powers and of the variants: the power k (or
// degree n), the number of terms, the direct value and series - direct.
// shortForm marks a difference printed in the 10-character form (below 1e-15).
struct CheckLine {
  int power;
  int terms;
  long double direct;
  long double difference;
  bool shortForm;
};

struct SeriesSample {
  int inclinationDegrees = 0;
  int argumentDegrees = 0;
  std::vector<SeriesLine> lines;
};

// One radius-power check: the orbit's a (km) and e, the angle (degrees).
struct RadiusCheck {
  long double semiAxis = 0;
  long double eccentricity = 0;
  long double angleDegrees = 0;
  int headerLines = 0;  // 0..4 of the title's four following lines seen
  std::vector<CheckLine> lines;
};

// One variant of the zonal-series check: orbit i, variant j, a (km), e,
// inclination, u and v (degrees).
struct VariantCheck {
  int orbit = 0;
  int number = 0;
  long double semiAxis = 0;
  long double eccentricity = 0;
  long double inclinationDegrees = 0;
  long double uDegrees = 0;
  long double vDegrees = 0;
  int headerLines = 0;  // 0..3 of the title's three following lines seen
  std::vector<CheckLine> lines;
};

// The sections of the protocol that carry a check, in protocol order, and the
// closing lines of the integration, which mark the protocol's end.
enum class Section {
  TableEvaluation,
  GeneratingTable,
  Endpoint,
  GeneratingRecurrence,
  SeriesComparison,
  RadiusEccentric,
  RadiusTrue,
  Variants,
  ClosingLines,
};
inline constexpr int SectionCount = 9;
inline constexpr int CheckSectionCount = 8;  // all but the closing lines

inline constexpr std::array<Section, SectionCount> AllSections = {
    Section::TableEvaluation,      Section::GeneratingTable,  Section::Endpoint,
    Section::GeneratingRecurrence, Section::SeriesComparison, Section::RadiusEccentric,
    Section::RadiusTrue,           Section::Variants,         Section::ClosingLines};

// How a section was found. complete: its heading was seen, it was followed by
// a later heading (or holds all the pipeline's lines), and every line in it
// follows its format.
struct SectionState {
  bool headingSeen = false;
  bool ended = false;
  bool complete = false;
  int badLine = 0;      // line number of the first line that breaks the format, 0 if none
  std::string problem;  // what was wrong with the line at badLine
};

struct ProtocolRecord {
  std::array<SectionState, SectionCount> states;

  std::vector<TableEvaluationLine> table;
  GeneratingCheck generatingTable;
  std::vector<EndpointLine> endpoint;
  GeneratingCheck generatingRecurrence;

  int seriesHeaderLines = 0;  // 0..6 of the comparison's header lines seen
  std::vector<SeriesSample> samples;

  std::vector<RadiusCheck> eccentric;
  std::vector<RadiusCheck> trueAnomaly;

  std::vector<VariantCheck> variants;

  bool anyHeading = false;   // at least one of the protocol's heading lines was found
  bool cutLastLine = false;  // the text ended inside a line (no line end after it)
  int lineCount = 0;
};

inline SectionState& StateOf(ProtocolRecord& record, Section section) {
  return record.states[static_cast<std::size_t>(section)];
}
inline const SectionState& StateOf(const ProtocolRecord& record, Section section) {
  return record.states[static_cast<std::size_t>(section)];
}

// The checks of one kind of anomaly.
inline const std::vector<RadiusCheck>& RadiusChecksOf(const ProtocolRecord& record, Section s) {
  return s == Section::RadiusEccentric ? record.eccentric : record.trueAnomaly;
}

// The check's name as the messages and the index page give it.
const char* SectionName(Section section);
