// The protocol probmain.txt as one model for every companion that reads it:
// its lines walked in the order the pipeline writes them, every heading and
// fixed line in its place, every line with numbers in its exact layout (field
// widths, notations, signs), the counts of each section, and the zonal build's
// and the integration's lines against the result files they echo. The numbers
// are kept with their lines; a damaged line is noted and the walk goes on; each
// section says where it opened and whether it was found whole.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_text.h"

// The protocol's sections in the order of the file.
enum class Section {
  Opening,               // the title and the heading of the table's check
  TableEvaluation,       // the table at z = ±1
  GeneratingTable,       // the generating function from the table
  Endpoint,              // the endpoint values by recurrence
  GeneratingRecurrence,  // the generating function by recurrence
  SeriesComparison,      // the series against the recurrence
  RadiusEccentric,       // the radius powers in the eccentric anomaly
  RadiusTrue,            // the radius powers in the true anomaly
  Zonal,                 // the zonal build's summaries and tables
  Variants,              // the variant checks of the zonal series
  Integration,           // the integration's orders and terms
  ClosingLines,          // the maximum order and the number of all terms
};
inline constexpr int ProtocolSectionCount = 12;

// The section's name as the messages give it: "radius powers in the true anomaly".
const char* SectionName(Section section);

// One line with numbers as printed: its fields' values in order, and whether
// its last field (a difference) is in the short scientific form.
struct ProtocolLine {
  int line = 0;  // 0: not read
  long double v[6] = {};
  std::string_view text[6] = {};  // each field's text with the blanks before it, a view of the line
  bool shortForm = false;
};

// The fields of each kind of line, in the order of ProtocolLine::v.
enum TableField { TableDegree, TableTerms, TablePlusZ, TablePlusSum, TableMinusZ, TableMinusSum };
enum AlphaField { AlphaValue, AlphaZ, AlphaClosedForm };
enum GeneratingField { GeneratingDegree, GeneratingClosedForm, GeneratingPartialSum, GeneratingDifference };
enum EndpointField { EndpointDegree, EndpointPlusZ, EndpointPlusValue, EndpointMinusZ, EndpointMinusValue };
enum SeriesField { SeriesDegree, SeriesTerms, SeriesRecurrence, SeriesDifference };
// A line of a radius check (k, n, direct, difference) or of a variant (n, nt, direct, difference).
enum CheckField { CheckPower, CheckTerms, CheckDirect, CheckDifference };
enum VariantTitleField { VariantOrbit, VariantNumber };
enum VariantOrbitField { VariantSemiAxis, VariantEccentricity, VariantInclination };
enum VariantAnglesField { VariantU, VariantV };

struct GeneratingSection {
  ProtocolLine alpha;               // alpha, z, G
  std::vector<ProtocolLine> lines;  // n, G, S, S - G
};

// The groups of a section stand at the pipeline's positions; one that the
// protocol lacks is there empty, with opened 0.
struct SampleGroup {
  int opened = 0;                   // the line of its first line read, 0: none
  ProtocolLine inclination;         // iDeg
  ProtocolLine argument;            // uDeg
  std::vector<ProtocolLine> lines;  // n, m, P, S - P
};

struct RadiusGroup {
  int opened = 0;
  ProtocolLine semiAxis, eccentricity, angle;
  std::vector<ProtocolLine> lines;  // k, n, direct, difference
};

struct VariantGroup {
  int opened = 0;
  ProtocolLine title;               // orbit, variant
  ProtocolLine orbit;               // a, e, i
  ProtocolLine angles;              // u, v in degrees
  std::vector<ProtocolLine> lines;  // n, nt, direct, difference
};

// The groups of a section that the protocol has, in order.
template <typename Group>
std::vector<const Group*> GroupsRead(const std::vector<Group>& groups) {
  std::vector<const Group*> read;
  for (const Group& g : groups) {
    if (g.opened != 0) read.push_back(&g);
  }
  return read;
}

// What a fault says of the protocol. Damage: a line that is not what its place
// asks (its layout, its number, a fixed line). Shape: the protocol departs from
// the pipeline's counts and order (a section or group shorter or longer, one
// missing, a group numbered otherwise, a count against the result files).
// End: the text ends before the protocol does, or its last line has no end.
enum class FaultKind { Damage, Shape, End };

struct ProtocolFault {
  int line;  // 1-based line of the protocol
  std::string text;
  FaultKind kind;
  Section section;  // the section walked when it was noted
};

// Where a section opened (the line of its first own line read; the empty line
// and " with right calculations", which two sections share, do not open one;
// 0: not found) and its first damaged line.
struct SectionMark {
  int opened = 0;
  int damagedLine = 0;
  std::string damage;
};

struct ProtocolWalk {
  std::vector<ProtocolLine> table;  // n, m, +1, Pn(+1), -1, Pn(-1)
  GeneratingSection fromTable;
  std::vector<ProtocolLine> endpoint;  // n, +1, Pn(+1), -1, Pn(-1)
  GeneratingSection byRecurrence;
  std::vector<SampleGroup> samples;
  std::vector<RadiusGroup> eccentric;
  std::vector<RadiusGroup> trueAnomaly;
  std::vector<VariantGroup> variants;
  ProtocolLine maximumOrder, allTerms;
  std::vector<ProtocolFault> faults;  // one a line, the first thing found wrong with it
  std::array<SectionMark, ProtocolSectionCount> sections;
  int lines = 0;
  bool cutOff = false;  // the last line has no line end
};

// The result files the protocol echoes: lect0301.rez (the zonal build's
// tables and counts) and lect0302.rez (the integration's).
ProtocolWalk WalkProtocol(const ResultText& protocol, const ResultText& zonal, const ResultText& integrated);
// The same without them: the echoed lines are passed over unchecked.
ProtocolWalk WalkProtocol(const ResultText& protocol);

const SectionMark& MarkOf(const ProtocolWalk& walk, Section section);

// A section found whole: it opened, a later section opened after it (or, the
// last one and the one the text ends in, it holds all the pipeline's lines),
// and none of its lines is damaged. Shorter sections and groups than the
// pipeline's are whole, as long as the lines they have are sound.
bool SectionWhole(const ProtocolWalk& walk, Section section);
// The text ends inside the section: it opened, no later one did, and it
// lacks lines of the pipeline or the text its last line end.
bool SectionCutOff(const ProtocolWalk& walk, Section section);

// Blocks of a result file as text: a header line, a count line and the term
// lines; the walk stops at the first block it cannot read.
struct TextBlock {
  int key = 0;                  // degree, power or order
  int count = 0;                // term lines
  std::size_t headerIndex = 0;  // index of the header line in the file's lines
};
std::vector<TextBlock> TextBlocksOf(const ResultText& text);
