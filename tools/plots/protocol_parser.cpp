// Reading the protocol: a walk over its lines in which every heading line
// opens its check's section and ends the one before, and every other line is
// read by the format of the section it stands in.
#include "protocol_parser.h"

#include <string>
#include <type_traits>
#include <vector>

#include "protocol_headings.h"
#include "protocol_text.h"

namespace {

// The heading lines as the pipeline and the stages write them.
namespace headings = protocol_headings;
// Turns the text of a protocol into a ProtocolRecord and puts into words why sections are
// incomplete. ParseProtocol walks the lines once: ReadHeading moves the place in the shared
// Parser, ReadDataLine passes other lines to the reader for that place, and FinishProtocol sets
// the complete flags at the end, so the describing and counting functions need a finished record.
// Bad input raises no error; the first problem of a section is stored with its line, and the walk
// goes on so that later sections can still be complete.
constexpr std::string_view TitleLine = headings::Title;
constexpr std::string_view RecurrenceFormulaeLine = headings::RecurrenceFormulae;
constexpr std::string_view TableExactLine = headings::TableExact;
constexpr std::string_view TableColumnsLine = headings::TableColumns;
constexpr std::string_view AnalyticExpressionLine = headings::AnalyticExpression;
constexpr std::string_view ProductingFunctionLine = headings::ProductingFunction;
// Each # stands for one number. The callers find the numbers from index 1 on, so an array for
// three numbers has at least four elements; the same holds for ReadLineNumbers.
constexpr std::string_view AlphaPattern = " alpha=#  z=#  producting function=#";
constexpr std::string_view RightCalculationsLine = headings::RightCalculations;
constexpr std::string_view EndpointExactLine = headings::EndpointExact;
// Six lines, indexed 0 to 5. The first opens the section in ReadHeading, the other five are
// checked in order by ReadSeriesLine.
constexpr const std::string_view* SeriesHeaderLines = headings::SeriesHeader;
constexpr std::string_view InclinationPattern = "          inclination =#  in degree";
constexpr std::string_view ArgumentPattern = "  argument of perigei =#  in degree";
constexpr std::string_view AnalyticalOperationsLine = headings::AnalyticalOperations;
constexpr std::string_view EccentricTitleLine = headings::EccentricTitle;
constexpr std::string_view TrueTitleLine = headings::TrueTitle;
constexpr std::string_view RadiusSemiAxisPattern = "    a=#  km";
constexpr std::string_view RadiusEccentricityPattern = "    e=#";
constexpr std::string_view RadiusAnglePattern = "angle=#  degree";
constexpr std::string_view RadiusColumnsLine = headings::RadiusColumns;
constexpr std::string_view ZonalLine = headings::Zonal;
constexpr std::string_view VariantPattern = "  variant##";
constexpr std::string_view VariantOrbitPattern = "  a=#  e=#  i=#";
constexpr std::string_view VariantAnglesPattern = "  u=#  v=#";
constexpr std::string_view VariantColumnsLine = headings::VariantColumns;
constexpr std::string_view IntegrationLine = headings::Integration;
constexpr std::string_view MaximumOrderPattern = "          maximum order  is#";
constexpr std::string_view AllTermsPattern = "all number of the terms  is#";

// Decimals of the fields that may grow into their neighbour (F(w,16), F(w,15)).
constexpr int SixteenDecimals = 16;
constexpr int FifteenDecimals = 15;
// The short form of a small difference: sign place, digit, point, 3 digits, E, sign, 2 digits.
constexpr std::size_t ShortFormLength = 10;

// Where the walk stands, finer than Section. TableColumns waits for one column header and then
// gives way to Table. In Opening, the preambles, Zonal, Integration and Closed no section is open,
// so hasCurrent is false there.
enum class Place {
  Opening,
  TableColumns,
  Table,
  GeneratingTablePreamble,
  GeneratingTable,
  RightCalculations,
  Endpoint,
  GeneratingRecurrence,
  Series,
  Analytical,
  Radius,
  Zonal,
  Variants,
  Integration,
  Closing,
  Closed,
};

struct Parser {
  ProtocolRecord* record;
  Place place;
  bool hasCurrent;
  // Meaningful only while hasCurrent is true; after a section ends it keeps the old value.
  Section current;
  int lineNumber;
  bool argumentPending;  // a sample's inclination line was read, its argument line not yet
};

SectionState& State(Parser& p, Section s) { return StateOf(*p.record, s); }

void NoteProblem(Parser& p, Section s, const std::string& problem) {
  SectionState& state = State(p, s);
  if (state.badLine != 0) return;
  state.badLine = p.lineNumber;
  state.problem = problem;
}

bool SectionBroken(Parser& p, Section s) { return State(p, s).badLine != 0; }

// Blanks at the end of a line are forgiven, those at its start are part of the heading.
bool Matches(std::string_view line, std::string_view heading) {
  return WithoutTrailingBlanks(line) == heading;
}

// ---- the sections as the pipeline writes them -----------------------------

// What a complete section holds: `entries` groups (samples, checks, variants)
// or, for a section without groups, lines; the last line's degree or power.
struct SectionDescriptor {
  const char* name;   // as the messages and the index page give it
  const char* group;  // one group of lines, or nullptr for a section of plain lines
  int entries;        // 0: a section that carries no series
  char letter;        // n for a degree, k for a power
  int lastPoint;
};

// The rows stand in the order of the enumeration Section, because DescriptorOf uses its value as
// the index. Series of degrees begin at 2, so a section of TableLineCount lines ends at degree
// TableLineCount + 1.
constexpr SectionDescriptor SectionTable[SectionCount] = {
    {"table evaluation check", nullptr, TableLineCount, 'n', TableLineCount + 1},
    {"generating function from the table", nullptr, TableLineCount, 'n', TableLineCount + 1},
    {"endpoint values by recurrence", nullptr, RecurrenceLineCount, 'n', RecurrenceLineCount + 1},
    {"generating function by recurrence", nullptr, RecurrenceLineCount, 'n',
     RecurrenceLineCount + 1},
    {"series against recurrence", "sample", SampleCount, 'n', SampleLineCount + 1},
    {"radius powers in the eccentric anomaly", "check", RadiusCheckCount, 'k', RadiusLastPower},
    {"radius powers in the true anomaly", "check", RadiusCheckCount, 'k', RadiusLastPower},
    {"variant checks of the zonal series", "variant", VariantCount, 'n', VariantLastDegree},
    {"closing lines of the integration", nullptr, 0, 'n', 0},
};

const SectionDescriptor& DescriptorOf(Section s) {
  return SectionTable[static_cast<std::size_t>(s)];
}

// How far a section got: its entries (groups or lines), the lines of its last
// group and the degree or power of its last line (0 when there is none).
struct SectionProgress {
  int entries;
  int lastGroupLines;
  int lastPoint;
};

template <typename Line>
int LastDegree(const std::vector<Line>& lines) {
  return lines.empty() ? 0 : lines.back().degree;
}
int LastPower(const std::vector<CheckLine>& lines) {
  return lines.empty() ? 0 : lines.back().power;
}
template <typename Group>
SectionProgress GroupProgress(const std::vector<Group>& groups) {
  if (groups.empty()) return {0, 0, 0};
  const auto& lines = groups.back().lines;
  int last = 0;
  // The lines of a series sample have a degree, those of the other groups a power. The choice must
  // be made at compile time, as a plain if would need both members in every line type.
  if constexpr (std::is_same_v<Group, SeriesSample>) {
    last = LastDegree(lines);
  } else {
    last = LastPower(lines);
  }
  return {static_cast<int>(groups.size()), static_cast<int>(lines.size()), last};
}
template <typename Line>
SectionProgress LineProgress(const std::vector<Line>& lines) {
  // The line count fills both fields, so that LastPointText can recognise an empty section by
  // lastGroupLines with or without groups.
  return {static_cast<int>(lines.size()), static_cast<int>(lines.size()), LastDegree(lines)};
}

SectionProgress ProgressOf(const ProtocolRecord& r, Section s) {
  switch (s) {
    case Section::TableEvaluation: return LineProgress(r.table);
    case Section::GeneratingTable: return LineProgress(r.generatingTable.lines);
    case Section::Endpoint: return LineProgress(r.endpoint);
    case Section::GeneratingRecurrence: return LineProgress(r.generatingRecurrence.lines);
    case Section::SeriesComparison: return GroupProgress(r.samples);
    case Section::RadiusEccentric:
    case Section::RadiusTrue: return GroupProgress(RadiusChecksOf(r, s));
    case Section::Variants: return GroupProgress(r.variants);
    case Section::ClosingLines: break;
  }
  return {0, 0, 0};
}

// ---- the checks of the radius powers and the variants -------------------

std::vector<RadiusCheck>& MutableRadiusChecks(ProtocolRecord& r, Section s) {
  return s == Section::RadiusEccentric ? r.eccentric : r.trueAnomaly;
}
RadiusCheck* LastRadiusCheck(Parser& p, Section s) {
  std::vector<RadiusCheck>& checks = MutableRadiusChecks(*p.record, s);
  return checks.empty() ? nullptr : &checks.back();
}
VariantCheck* LastVariant(Parser& p) {
  return p.record->variants.empty() ? nullptr : &p.record->variants.back();
}

// A check that ends must have had all its header lines.
void EndCheck(Parser& p) {
  if (!p.hasCurrent) return;
  if (p.current == Section::RadiusEccentric || p.current == Section::RadiusTrue) {
    RadiusCheck* check = LastRadiusCheck(p, p.current);
    // The four are the lines of a, e, the angle and the columns, as counted by ReadRadiusLine; a
    // variant has three, since its first line holds a, e and i together.
    if (check != nullptr && check->headerLines < 4) {
      NoteProblem(p, p.current, "ends a check whose header lines are incomplete");
    }
  } else if (p.current == Section::Variants) {
    VariantCheck* variant = LastVariant(p);
    if (variant != nullptr && variant->headerLines < 3) {
      NoteProblem(p, p.current, "ends a variant whose header lines are incomplete");
    }
  } else if (p.current == Section::SeriesComparison && p.argumentPending) {
    NoteProblem(p, p.current, "ends a sample without its argument line");
  }
}

// Closes the open section, if there is one. EndCheck must run before hasCurrent is cleared because
// it does nothing without an open section. The flag ended says that something after the section
// closed it, which FinishProtocol requires.
void EndCurrent(Parser& p) {
  if (!p.hasCurrent) return;
  EndCheck(p);
  State(p, p.current).ended = true;
  p.hasCurrent = false;
}

void StartSection(Parser& p, Section s, Place place) {
  EndCurrent(p);
  SectionState& state = State(p, s);
  // This also catches groups that do not stand together: an eccentric check, a true-anomaly check
  // and then another eccentric check open the eccentric section twice, and the second opening is
  // the problem.
  if (state.headingSeen) NoteProblem(p, s, "repeats the section's heading");
  state.headingSeen = true;
  p.record->anyHeading = true;
  p.hasCurrent = true;
  p.current = s;
  p.place = place;
}

// Lines that belong to no section yet end the section before them.
void EnterPreamble(Parser& p, Place place) {
  EndCurrent(p);
  p.record->anyHeading = true;
  p.place = place;
}

// A group beyond the pipeline's count is a fault of the line that opens it.
bool RoomForGroup(Parser& p, Section s, std::size_t groups) {
  const SectionDescriptor& d = DescriptorOf(s);
  if (groups < static_cast<std::size_t>(d.entries)) return true;
  // Noting the problem also keeps the lines of the refused group out of the last stored one,
  // because ReadDataLine skips the data lines of a broken section.
  NoteProblem(p, s,
              std::string("is a ") + d.group + " beyond the " + std::to_string(d.entries) +
                  " of the pipeline");
  return false;
}

// The title line stands before every check, so it either opens the section or, when the section is
// already open, ends the check before it and starts the next. EndCheck alone is called in the
// second case because the section itself goes on.
void StartRadiusCheck(Parser& p, Section s) {
  if (!p.hasCurrent || p.current != s) {
    StartSection(p, s, Place::Radius);
  } else {
    EndCheck(p);
  }
  std::vector<RadiusCheck>& checks = MutableRadiusChecks(*p.record, s);
  if (!RoomForGroup(p, s, checks.size())) return;
  checks.emplace_back();
}

void StartVariant(Parser& p, const long double* numbers) {
  if (!p.hasCurrent || p.current != Section::Variants) {
    StartSection(p, Section::Variants, Place::Variants);
  } else {
    EndCheck(p);
  }
  ProtocolRecord& r = *p.record;
  if (!RoomForGroup(p, Section::Variants, r.variants.size())) return;
  int orbit = 0, number = 0;
  if (!AsSmallInteger(numbers[1], orbit) || !AsSmallInteger(numbers[2], number) || orbit < 1 ||
      orbit > OrbitCount || number < 1 || number > ChecksPerOrbit) {
    NoteProblem(p, Section::Variants, "names no orbit 1..6 and variant 1..6");
    // Nothing is appended, so stored variants have an orbit and a number within their ranges; the
    // data lines that follow are skipped as the section is now broken.
    return;
  }
  VariantCheck& v = r.variants.emplace_back();
  v.orbit = orbit;
  v.number = number;
}

// The alpha line opens the generating-function check that its preamble named;
// without a preamble, the first one not yet seen.
void StartGenerating(Parser& p, const long double* numbers) {
  // Decided before StartSection, which changes both the place and the headingSeen flags read here.
  // After the right-calculations preamble the answer is the recurrence. An alpha line directly
  // after the table evaluation goes to the table check, one after the endpoint lines to the
  // recurrence.
  bool fromTable =
      p.place == Place::GeneratingTablePreamble ||
      (p.place != Place::RightCalculations && !State(p, Section::GeneratingTable).headingSeen &&
       !State(p, Section::Endpoint).headingSeen);
  ProtocolRecord& r = *p.record;
  if (fromTable) {
    StartSection(p, Section::GeneratingTable, Place::GeneratingTable);
  } else {
    StartSection(p, Section::GeneratingRecurrence, Place::GeneratingRecurrence);
  }
  GeneratingCheck& check = fromTable ? r.generatingTable : r.generatingRecurrence;
  check.alpha = numbers[1];
  check.z = numbers[2];
  check.closedForm = numbers[3];
  check.alphaSeen = true;
}

// ---- headings -------------------------------------------------------------

bool ReadHeading(Parser& p, std::string_view line) {
  long double numbers[4] = {};
  if (Matches(line, TitleLine) || Matches(line, RecurrenceFormulaeLine)) {
    // The title lines count as headings only before anything else has begun; later they go to
    // ReadDataLine like any other line.
    if (p.place != Place::Opening) return false;
    p.record->anyHeading = true;
    return true;
  }
  if (Matches(line, TableExactLine)) {
    StartSection(p, Section::TableEvaluation, Place::TableColumns);
    return true;
  }
  // Either line leads to the same place. When both come, the second changes nothing, as no section
  // is open any more.
  if (Matches(line, AnalyticExpressionLine) || Matches(line, ProductingFunctionLine)) {
    EnterPreamble(p, Place::GeneratingTablePreamble);
    return true;
  }
  if (MatchLabelledLine(line, AlphaPattern, numbers, 3)) {
    StartGenerating(p, numbers);
    return true;
  }
  if (Matches(line, RightCalculationsLine)) {
    EnterPreamble(p, Place::RightCalculations);
    return true;
  }
  if (Matches(line, EndpointExactLine)) {
    StartSection(p, Section::Endpoint, Place::Endpoint);
    return true;
  }
  if (Matches(line, SeriesHeaderLines[0])) {
    StartSection(p, Section::SeriesComparison, Place::Series);
    p.record->seriesHeaderLines = 1;
    // Cleared after StartSection, because ending an open comparison there still needs the old
    // value to notice a sample without its argument line.
    p.argumentPending = false;
    return true;
  }
  if (Matches(line, AnalyticalOperationsLine)) {
    EnterPreamble(p, Place::Analytical);
    return true;
  }
  if (Matches(line, EccentricTitleLine)) {
    StartRadiusCheck(p, Section::RadiusEccentric);
    return true;
  }
  if (Matches(line, TrueTitleLine)) {
    StartRadiusCheck(p, Section::RadiusTrue);
    return true;
  }
  if (Matches(line, ZonalLine)) {
    EnterPreamble(p, Place::Zonal);
    return true;
  }
  if (MatchLabelledLine(line, VariantPattern, numbers, 2)) {
    StartVariant(p, numbers);
    return true;
  }
  if (Matches(line, IntegrationLine)) {
    EnterPreamble(p, Place::Integration);
    return true;
  }
  if (MatchLabelledLine(line, MaximumOrderPattern, numbers, 1)) {
    StartSection(p, Section::ClosingLines, Place::Closing);
    return true;
  }
  if (MatchLabelledLine(line, AllTermsPattern, numbers, 1)) {
    // Without the maximum-order line the section is opened here just to have a place for the
    // problem.
    if (p.place != Place::Closing) {
      StartSection(p, Section::ClosingLines, Place::Closing);
      NoteProblem(p, Section::ClosingLines, "comes without the maximum-order line");
    }
    // The second closing line ends the section itself, as no heading is due after it. A text that
    // stops after the maximum-order line leaves the section not ended, and it is reported as cut
    // off.
    EndCurrent(p);
    p.place = Place::Closed;
    return true;
  }
  return false;
}

// ---- data lines -------------------------------------------------------------

// The next line of a series of degrees 2, 3, ...: within the pipeline's count
// and with the degree that follows the last one.
template <typename Line>
bool NextDegreeFits(Parser& p, Section s, const std::vector<Line>& lines, int n, int capacity,
                    int lastDegree) {
  if (static_cast<int>(lines.size()) >= capacity) {
    NoteProblem(p, s, "is a line beyond degree " + std::to_string(lastDegree));
    return false;
  }
  // The degree follows from the number of lines stored: 2 for an empty series, 5 after the three
  // lines of degrees 2, 3 and 4. A skipped or repeated degree therefore breaks the section.
  int expected = static_cast<int>(lines.size()) + 2;
  if (n != expected) {
    NoteProblem(
        p, s,
        "has degree " + std::to_string(n) + " where " + std::to_string(expected) + " belongs");
    return false;
  }
  return true;
}

void ReadTableLine(Parser& p, std::string_view line) {
  Section s = Section::TableEvaluation;
  ProtocolRecord& r = *p.record;
  long double v[7] = {};
  int n = 0, m = 0;
  // Besides the count of numbers, the fixed columns are compared exactly; 1 and -1 have exact
  // binary values, so no tolerance is needed.
  if (ReadLineNumbers(line, SixteenDecimals, v, 6) != 6 || !AsSmallInteger(v[1], n) ||
      !AsSmallInteger(v[2], m) || v[3] != 1.0L || v[5] != -1.0L) {
    NoteProblem(p, s, "is no line n, i, +1, Pn(+1), -1, Pn(-1)");
    return;
  }
  if (!NextDegreeFits(p, s, r.table, n, TableLineCount, TableLineCount + 1)) return;
  r.table.push_back(TableEvaluationLine{n, m, v[4], v[6]});
}

// Serves both generating-function checks, which differ in their section, their store and the
// number of lines they may hold.
void ReadGeneratingLine(Parser& p, std::string_view line, Section s, GeneratingCheck& check,
                        int capacity) {
  long double v[5] = {};
  int n = 0;
  if (ReadLineNumbers(line, SixteenDecimals, v, 4) != 4 || !AsSmallInteger(v[1], n)) {
    NoteProblem(p, s, "is no line n, G, S, S - G");
    return;
  }
  if (!NextDegreeFits(p, s, check.lines, n, capacity, capacity + 1)) return;
  check.lines.push_back(GeneratingLine{n, v[2], v[3], v[4]});
}

void ReadEndpointLine(Parser& p, std::string_view line) {
  Section s = Section::Endpoint;
  ProtocolRecord& r = *p.record;
  long double v[6] = {};
  int n = 0;
  if (ReadLineNumbers(line, SixteenDecimals, v, 5) != 5 || !AsSmallInteger(v[1], n) ||
      v[2] != 1.0L || v[4] != -1.0L) {
    NoteProblem(p, s, "is no line n, +1, Pn(+1), -1, Pn(-1)");
    return;
  }
  if (!NextDegreeFits(p, s, r.endpoint, n, RecurrenceLineCount, RecurrenceLineCount + 1)) return;
  r.endpoint.push_back(EndpointLine{n, v[3], v[5]});
}

void ReadSeriesLine(Parser& p, std::string_view line) {
  Section s = Section::SeriesComparison;
  ProtocolRecord& r = *p.record;
  long double v[5] = {};
  if (r.seriesHeaderLines < 6) {
    if (Matches(line, SeriesHeaderLines[r.seriesHeaderLines])) {
      ++r.seriesHeaderLines;
    } else {
      NoteProblem(p, s,
                  "is not the comparison's header line " + std::to_string(r.seriesHeaderLines + 1));
    }
    return;
  }
  if (MatchLabelledLine(line, InclinationPattern, v, 1)) {
    if (p.argumentPending) NoteProblem(p, s, "follows an inclination line");
    if (!RoomForGroup(p, s, r.samples.size())) return;
    SeriesSample& sample = r.samples.emplace_back();
    if (!AsSmallInteger(v[1], sample.inclinationDegrees)) {
      NoteProblem(p, s, "has no whole inclination");
    }
    // From here until the argument line a data line is refused, so values are not stored under a
    // sample whose second angle is unknown.
    p.argumentPending = true;
    return;
  }
  if (MatchLabelledLine(line, ArgumentPattern, v, 1)) {
    if (!p.argumentPending || r.samples.empty()) {
      NoteProblem(p, s, "is an argument line without its inclination line");
      return;
    }
    if (!AsSmallInteger(v[1], r.samples.back().argumentDegrees)) {
      NoteProblem(p, s, "has no whole argument");
    }
    p.argumentPending = false;
    return;
  }
  int n = 0, m = 0;
  if (ReadLineNumbers(line, SixteenDecimals, v, 4) != 4 || !AsSmallInteger(v[1], n) ||
      !AsSmallInteger(v[2], m)) {
    NoteProblem(p, s, "is no line n, m, P_n, S - P_n");
    return;
  }
  // Also guards the call of back() below, which needs at least one sample.
  if (r.samples.empty() || p.argumentPending) {
    NoteProblem(p, s, "stands before its sample's two lines");
    return;
  }
  SeriesSample& sample = r.samples.back();
  if (!NextDegreeFits(p, s, sample.lines, n, SampleLineCount, SampleLineCount + 1)) return;
  sample.lines.push_back(SeriesLine{n, m, v[3], v[4]});
}

bool IsShortForm(std::string_view line) {
  line = WithoutTrailingBlanks(line);
  std::size_t blank = line.find_last_of(" \t");
  std::string_view last = blank == std::string_view::npos ? line : line.substr(blank + 1);
  // Looks at the last field between blanks: -1.234E-17 has exactly 10 characters and an E and is
  // the short form; a value without an exponent, or a longer one with it, is not.
  return last.size() <= ShortFormLength && last.find('E') != std::string_view::npos;
}

// The line k (or n), terms, direct, difference of a check; the power lies in
// first..last and grows from line to line.
void ReadCheckLine(Parser& p, Section s, std::string_view line, int decimals,
                   std::vector<CheckLine>& lines, int first, int last) {
  long double v[5] = {};
  int k = 0, terms = 0;
  if (ReadLineNumbers(line, decimals, v, 4) != 4 || !AsSmallInteger(v[1], k) ||
      !AsSmallInteger(v[2], terms)) {
    NoteProblem(p, s, "is no line of a power, its terms, the direct value and the difference");
    return;
  }
  // For an empty list the value just below first, so that first itself is accepted: 0 for the
  // radius powers, 1 for the variants. Powers need to grow but not by one; 3 may follow 1, while 3
  // after 3 or a value above last is a problem.
  int previous = lines.empty() ? first - 1 : lines.back().power;
  if (k <= previous || k > last) {
    NoteProblem(p, s, "has power " + std::to_string(k) + " after " + std::to_string(previous));
    return;
  }
  lines.push_back(CheckLine{k, terms, v[3], v[4], IsShortForm(line)});
}

void ReadRadiusLine(Parser& p, std::string_view line) {
  Section s = p.current;
  RadiusCheck* check = LastRadiusCheck(p, s);
  long double v[2] = {};
  if (check == nullptr) return;
  // headerLines is the state of the check: each of the values 0 to 3 admits one particular line,
  // and reading it moves on by one. A line that does not match breaks out to the problem below,
  // and from 4 on the lines are data.
  switch (check->headerLines) {
    case 0:
      if (!MatchLabelledLine(line, RadiusSemiAxisPattern, v, 1)) break;
      check->semiAxis = v[1];
      ++check->headerLines;
      return;
    case 1:
      if (!MatchLabelledLine(line, RadiusEccentricityPattern, v, 1)) break;
      check->eccentricity = v[1];
      ++check->headerLines;
      return;
    case 2:
      if (!MatchLabelledLine(line, RadiusAnglePattern, v, 1)) break;
      check->angleDegrees = v[1];
      ++check->headerLines;
      return;
    case 3:
      if (!Matches(line, RadiusColumnsLine)) break;
      ++check->headerLines;
      return;
    default: ReadCheckLine(p, s, line, FifteenDecimals, check->lines, 1, RadiusLastPower); return;
  }
  NoteProblem(p, s, "is not the check's header line " + std::to_string(check->headerLines + 2));
}

void ReadVariantLine(Parser& p, std::string_view line) {
  Section s = Section::Variants;
  VariantCheck* variant = LastVariant(p);
  long double v[4] = {};
  if (variant == nullptr) return;
  switch (variant->headerLines) {
    case 0:
      if (!MatchLabelledLine(line, VariantOrbitPattern, v, 3)) break;
      variant->semiAxis = v[1];
      variant->eccentricity = v[2];
      variant->inclinationDegrees = v[3];
      ++variant->headerLines;
      return;
    case 1:
      if (!MatchLabelledLine(line, VariantAnglesPattern, v, 2)) break;
      variant->uDegrees = v[1];
      variant->vDegrees = v[2];
      ++variant->headerLines;
      return;
    case 2:
      if (!Matches(line, VariantColumnsLine)) break;
      ++variant->headerLines;
      return;
    default:
      // The degree n of a variant line is stored in the field power, starting at 2 where the
      // radius checks start at 1.
      ReadCheckLine(p, s, line, SixteenDecimals, variant->lines, 2, VariantLastDegree);
      return;
  }
  NoteProblem(p, s, "is not the variant's header line " + std::to_string(variant->headerLines + 2));
}

// A line that stands where only a heading may stand belongs to the section
// whose heading should have come.
Section SectionExpectedIn(Parser& p) {
  switch (p.place) {
    case Place::GeneratingTablePreamble: return Section::GeneratingTable;
    case Place::RightCalculations:
      // Both the endpoint values and the recurrence check can follow this preamble; the one whose
      // turn it is depends on whether the endpoint heading has already come.
      return State(p, Section::Endpoint).headingSeen ? Section::GeneratingRecurrence
                                                     : Section::Endpoint;
    case Place::Analytical: return Section::RadiusEccentric;
    default: return Section::TableEvaluation;
  }
}

// Works in two steps. The first switch settles the places where no data may stand or where lines
// are passed over, the second hands the line to the reader of the open section.
void ReadDataLine(Parser& p, std::string_view line) {
  ProtocolRecord& r = *p.record;
  switch (p.place) {
    case Place::Opening:
    case Place::GeneratingTablePreamble:
    case Place::RightCalculations:
    case Place::Analytical:
      // The problem goes to a section that may not be open yet. It stays there when the heading
      // comes later, so one stray line before a heading keeps that section from being complete.
      NoteProblem(p, SectionExpectedIn(p), "stands where the section's heading belongs");
      return;
    case Place::Zonal:
    case Place::Integration:
    case Place::Closed: return;  // the zonal build's and the integration's own lines carry no check
    case Place::Closing:
      NoteProblem(p, Section::ClosingLines, "stands between the two closing lines");
      return;
    default: break;
  }
  // After its first bad line nothing more is stored for a section, so the record holds only lines
  // from before the problem.
  if (!p.hasCurrent || SectionBroken(p, p.current)) return;
  switch (p.place) {
    case Place::TableColumns:
      if (Matches(line, TableColumnsLine)) {
        p.place = Place::Table;
      } else {
        NoteProblem(p, Section::TableEvaluation, "is not the column header n, i, z, Pn(z)");
      }
      return;
    case Place::Table: ReadTableLine(p, line); return;
    case Place::GeneratingTable:
      ReadGeneratingLine(p, line, Section::GeneratingTable, r.generatingTable, TableLineCount);
      return;
    case Place::Endpoint: ReadEndpointLine(p, line); return;
    case Place::GeneratingRecurrence:
      ReadGeneratingLine(p, line, Section::GeneratingRecurrence, r.generatingRecurrence,
                         RecurrenceLineCount);
      return;
    case Place::Series: ReadSeriesLine(p, line); return;
    case Place::Radius: ReadRadiusLine(p, line); return;
    case Place::Variants: ReadVariantLine(p, line); return;
    default: return;
  }
}

// ---- the end of the text ----------------------------------------------------

// A section that the text ends in is complete only when it holds every line
// the pipeline writes into it.
bool HoldsAllLines(const ProtocolRecord& r, Section s) {
  const SectionDescriptor& d = DescriptorOf(s);
  SectionProgress progress = ProgressOf(r, s);
  // Requiring entries above 0 leaves out the closing lines, whose end is marked by their own
  // second line. With groups, the count of groups and the last point of the last group must both
  // fit.
  return d.entries > 0 && progress.entries == d.entries && progress.lastPoint == d.lastPoint;
}

// The closing lines carry no series, so having none is no lack for them.
bool HasData(const ProtocolRecord& r, Section s) {
  return DescriptorOf(s).entries == 0 || ProgressOf(r, s).entries > 0;
}

void FinishProtocol(Parser& p) {
  ProtocolRecord& r = *p.record;
  // No heading follows the last section of a text, so it is ended here when it is full. Otherwise
  // ended stays false, and the section is described as cut off.
  if (p.hasCurrent && HoldsAllLines(r, p.current)) EndCurrent(p);
  for (Section s : AllSections) {
    SectionState& state = StateOf(r, s);
    state.complete = state.headingSeen && state.ended && state.badLine == 0 && HasData(r, s);
  }
}

// Where a section that the text ends in was cut: " in check 2 of 36 after k = 1".
std::string LastPointText(const ProtocolRecord& r, Section s) {
  const SectionDescriptor& d = DescriptorOf(s);
  if (d.entries == 0) return "";
  SectionProgress progress = ProgressOf(r, s);
  std::string text;
  if (d.group != nullptr) {
    if (progress.entries == 0) return std::string(" before its first ") + d.group;
    text = std::string(" in ") + d.group + " " + std::to_string(progress.entries) + " of " +
           std::to_string(d.entries);
  }
  // A group whose header was read but no data gives " in check 2 of 36 before its first line"; a
  // plain section with three lines gives " after n = 4".
  if (progress.lastGroupLines == 0) return text + " before its first line";
  return text + " after " + d.letter + " = " + std::to_string(progress.lastPoint);
}

}  // namespace

const char* SectionName(Section section) { return DescriptorOf(section).name; }

void ParseProtocol(std::string_view text, ProtocolRecord& record) {
  // Starting from a fresh record removes the problems and lines of an earlier parse.
  record = ProtocolRecord{};
  ProtocolLines split = SplitProtocolLines(text);
  record.cutLastLine = split.cutLastLine;
  record.lineCount = static_cast<int>(split.lines.size());
  Parser p{&record, Place::Opening, false, Section::TableEvaluation, 0, false};
  for (std::string_view line : split.lines) {
    // Counted before blank lines are skipped, so that the numbers in messages are positions in the
    // text.
    ++p.lineNumber;
    if (WithoutTrailingBlanks(line).empty()) continue;
    if (ReadHeading(p, line)) continue;
    ReadDataLine(p, line);
  }
  FinishProtocol(p);
}

// Joins one item for each incomplete section with "; " and returns an empty string when all are
// complete; callers take that as the sign of a whole protocol.
std::string DescribeIncompleteSections(const ProtocolRecord& r) {
  std::string text;
  for (Section s : AllSections) {
    const SectionState& state = StateOf(r, s);
    if (state.complete) continue;
    std::string item = SectionName(s);
    // The bad line is tested first, as it can be set for a section whose heading was not seen, and
    // it tells more than "missing". The last case remains for a section that was opened and ended
    // without a line between.
    if (state.badLine != 0) {
      item += ": line " + std::to_string(state.badLine) + " " + state.problem;
    } else if (!state.headingSeen) {
      item += " missing";
    } else if (!state.ended) {
      item += " cut off" + LastPointText(r, s);
    } else {
      item += " has no lines";
    }
    if (!text.empty()) text += "; ";
    text += item;
  }
  return text;
}

int CompleteCheckCount(const ProtocolRecord& record) {
  int count = 0;
  for (Section s : AllSections) {
    // The closing lines are left out because they hold no check, so a protocol cut just before
    // them still counts all its checks.
    if (s != Section::ClosingLines && StateOf(record, s).complete) ++count;
  }
  return count;
}
