// The series that the seminar's protocol "probmain.txt" holds, one plain
// record per check, in fixed-capacity blocks addressed from position 1 with
// a separate count, and the state in which each check's section was found.
#pragma once

#include <string>

// The pipeline's own sizes: degrees 2..53 of the table, 2..255 of the
// recurrences, five samples of degrees 2..50, 36 radius checks per kind of
// anomaly with powers 1..50, 36 variants of degrees 2..13.
inline constexpr int MaxTableLines = 52;
inline constexpr int MaxRecurrenceLines = 254;
inline constexpr int MaxSamples = 5;
inline constexpr int MaxSampleLines = 49;
inline constexpr int MaxRadiusChecks = 36;
inline constexpr int MaxRadiusLines = 50;
inline constexpr int MaxVariants = 36;
inline constexpr int MaxVariantLines = 12;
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
  int inclinationDegrees;
  int argumentDegrees;
  int count;
  SeriesLine lines[MaxSampleLines + 1];
};

// One radius-power check: the orbit's a (km) and e, the angle (degrees).
struct RadiusCheck {
  long double semiAxis;
  long double eccentricity;
  long double angleDegrees;
  int headerLines;  // 0..4 of the title's four following lines seen
  int count;
  CheckLine lines[MaxRadiusLines + 1];
};

// One variant of the zonal-series check: orbit i, variant j, a (km), e,
// inclination, u and v (degrees).
struct VariantCheck {
  int orbit;
  int number;
  long double semiAxis;
  long double eccentricity;
  long double inclinationDegrees;
  long double uDegrees;
  long double vDegrees;
  int headerLines;  // 0..3 of the title's three following lines seen
  int count;
  CheckLine lines[MaxVariantLines + 1];
};

// The sections of the protocol that carry a check, in protocol order, and the
// closing lines of the integration, which mark the protocol's end.
enum class Section {
  TableEvaluation = 1,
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

// How a section was found. complete: its heading was seen, it was followed by
// a later heading (or holds all the pipeline's lines), and every line in it
// follows its format.
struct SectionState {
  bool headingSeen;
  bool ended;
  bool complete;
  int badLine;          // line number of the first line that breaks the format, 0 if none
  std::string problem;  // what was wrong with the line at badLine
};

struct ProtocolRecord {
  SectionState states[SectionCount + 1];

  int tableCount;
  TableEvaluationLine table[MaxTableLines + 1];

  long double tableAlpha, tableZ, tableClosedForm;
  bool tableAlphaSeen;
  int generatingTableCount;
  GeneratingLine generatingTable[MaxTableLines + 1];

  int endpointCount;
  EndpointLine endpoint[MaxRecurrenceLines + 1];

  long double recurrenceAlpha, recurrenceZ, recurrenceClosedForm;
  bool recurrenceAlphaSeen;
  int generatingRecurrenceCount;
  GeneratingLine generatingRecurrence[MaxRecurrenceLines + 1];

  int seriesHeaderLines;  // 0..6 of the comparison's header lines seen
  int sampleCount;
  SeriesSample samples[MaxSamples + 1];

  int eccentricCount;
  RadiusCheck eccentric[MaxRadiusChecks + 1];
  int trueCount;
  RadiusCheck trueAnomaly[MaxRadiusChecks + 1];

  int variantCount;
  VariantCheck variants[MaxVariants + 1];

  bool anyHeading;     // at least one of the protocol's heading lines was found
  bool cutLastLine;    // the text ended inside a line (no line end after it)
  int lineCount;
};

inline SectionState& StateOf(ProtocolRecord& record, Section section) {
  return record.states[static_cast<int>(section)];
}
inline const SectionState& StateOf(const ProtocolRecord& record, Section section) {
  return record.states[static_cast<int>(section)];
}

// The check's name as the messages and the index page give it.
const char* SectionName(Section section);
