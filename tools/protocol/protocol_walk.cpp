// The walk of the protocol: a cursor over its lines, each expected line
// matched against its layout, faults noted at their lines with their kind and
// section. A fixed line that is missing is noted once and the walk goes on as
// if it stood there; a line with numbers that breaks its layout is noted and
// passed over; a section or group whose place holds a later section's heading
// is noted missing and left empty.
#include "protocol_walk.h"

#include <cstdlib>
#include <string_view>

#include "protocol_headings.h"
#include "protocol_shape.h"

namespace {

namespace headings = protocol_headings;

// ---- layouts ----------------------------------------------------------------

enum class FieldKind { Text, Integer, Fixed, Difference };

// Text: the literal; Integer: I(width); Fixed: F(width, decimals);
// Difference: F(width, decimals), or the 10-character scientific form
// right-aligned in 22 columns.
struct Field {
  FieldKind kind;
  int width;
  int decimals;
  std::string_view text;
};

constexpr Field Lit(std::string_view text) { return {FieldKind::Text, 0, 0, text}; }
constexpr Field Int(int width) { return {FieldKind::Integer, width, 0, {}}; }
constexpr Field Fix(int width, int decimals) { return {FieldKind::Fixed, width, decimals, {}}; }
constexpr Field Dif(int width, int decimals) { return {FieldKind::Difference, width, decimals, {}}; }

constexpr std::size_t ShortFormWidth = 22;
constexpr std::size_t ShortFormText = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t Blanks(std::string_view s, std::size_t at) {
  std::size_t i = at;
  while (i < s.size() && s[i] == ' ') ++i;
  return i - at;
}

// A right-aligned field that starts at `at`: `blanks` blanks and a text of
// `length` characters fill exactly `width` columns, or the text outgrew the
// field and no blank precedes it.
bool FillsField(std::size_t blanks, std::size_t length, int width) {
  std::size_t w = static_cast<std::size_t>(width);
  return blanks + length == w || (blanks == 0 && length > w);
}

bool ReadValue(std::string_view text, long double& value) {
  std::string copy(text);
  char* end = nullptr;
  value = std::strtold(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}

// The protocol's integers are degrees, counts and angles: a few digits.
constexpr std::size_t IntegerDigits = 9;

// I(w): blanks, an optional "-", digits; no leading zero but for 0 itself,
// which has no sign.
bool MatchInteger(std::string_view s, std::size_t& at, int width, long double& value) {
  std::size_t b = Blanks(s, at), i = at + b, start = i;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == digits || i - digits > IntegerDigits || (s[digits] == '0' && (i - digits > 1 || digits > start))) {
    return false;
  }
  if (!FillsField(b, i - start, width) || !ReadValue(s.substr(start, i - start), value)) return false;
  at = i;
  return true;
}

// F(w,d): blanks, an optional "-", the integer part (no leading zero but a
// single 0), ".", d digits.
bool MatchFixed(std::string_view s, std::size_t& at, int width, int decimals, long double& value) {
  std::size_t b = Blanks(s, at), i = at + b, start = i;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == digits || (s[digits] == '0' && i - digits > 1) || i >= s.size() || s[i] != '.') return false;
  ++i;
  for (int d = 0; d < decimals; ++d, ++i) {
    if (i >= s.size() || !IsDigit(s[i])) return false;
  }
  if (!FillsField(b, i - start, width) || !ReadValue(s.substr(start, i - start), value)) return false;
  at = i;
  return true;
}

// The short form: 12 blanks, then " " or "-", a digit, ".", three digits,
// "E", "+" or "-", two digits.
bool MatchShort(std::string_view s, std::size_t& at, long double& value) {
  if (s.size() - at < ShortFormWidth) return false;
  std::string_view f = s.substr(at, ShortFormWidth);
  std::size_t lead = ShortFormWidth - ShortFormText;
  if (Blanks(f, 0) < lead) return false;
  std::string_view t = f.substr(lead);
  bool shape = (t[0] == ' ' || t[0] == '-') && IsDigit(t[1]) && t[2] == '.' && IsDigit(t[3]) && IsDigit(t[4]) &&
               IsDigit(t[5]) && t[6] == 'E' && (t[7] == '+' || t[7] == '-') && IsDigit(t[8]) && IsDigit(t[9]);
  std::string_view number = t[0] == ' ' ? t.substr(1) : t;
  if (!shape || !ReadValue(number, value)) return false;
  at += ShortFormWidth;
  return true;
}

bool MatchLayout(std::string_view s, std::initializer_list<Field> fields, ProtocolLine& out) {
  std::size_t at = 0;
  int n = 0;
  for (const Field& f : fields) {
    long double value = 0;
    bool ok = true;
    std::size_t start = at;
    switch (f.kind) {
      case FieldKind::Text:
        ok = s.substr(at, f.text.size()) == f.text;
        if (ok) at += f.text.size();
        continue;
      case FieldKind::Integer: ok = MatchInteger(s, at, f.width, value); break;
      case FieldKind::Fixed: ok = MatchFixed(s, at, f.width, f.decimals, value); break;
      case FieldKind::Difference:
        out.shortForm = MatchShort(s, at, value);
        ok = out.shortForm || MatchFixed(s, at, f.width, f.decimals, value);
        break;
    }
    if (!ok || n >= 6) return false;
    out.text[n] = s.substr(start, at - start);
    out.v[n++] = value;
  }
  return at == s.size();
}

// The layouts of the lines with numbers.
const std::initializer_list<Field> TableLayout = {Int(5), Int(5), Fix(10, 1), Fix(22, 16), Fix(10, 1), Fix(22, 16)};
const std::initializer_list<Field> AlphaLayout = {
    Lit(headings::Alpha), Fix(10, 2), Lit(headings::AlphaZ), Fix(10, 2), Lit(headings::AlphaClosedForm), Fix(22, 16)};
const std::initializer_list<Field> GeneratingLayout = {Int(5), Fix(18, 10), Fix(18, 10), Fix(25, 16)};
const std::initializer_list<Field> EndpointLayout = {Int(4), Fix(5, 1), Fix(22, 16), Fix(10, 1), Fix(22, 16)};
const std::initializer_list<Field> InclinationLayout = {Lit(headings::Inclination), Int(5), Lit(headings::InDegree)};
const std::initializer_list<Field> ArgumentLayout = {Lit(headings::Argument), Int(5), Lit(headings::InDegree)};
const std::initializer_list<Field> SeriesLayout = {Int(4), Int(6), Fix(22, 16), Fix(22, 16)};
const std::initializer_list<Field> SemiAxisLayout = {Lit(headings::RadiusSemiAxis), Fix(15, 6),
                                                     Lit(headings::RadiusKm)};
const std::initializer_list<Field> EccentricityLayout = {Lit(headings::RadiusEccentricity), Fix(15, 9)};
const std::initializer_list<Field> AngleLayout = {Lit(headings::RadiusAngle), Fix(15, 9), Lit(headings::RadiusDegree)};
const std::initializer_list<Field> RadiusLayout = {Int(3), Int(4), Fix(35, 15), Dif(30, 15)};
const std::initializer_list<Field> SummaryLayout = {Lit("(r_0/r)**"), Int(1),  Lit("*P_("),   Int(1),
                                                    Lit(")(z/r)"),    Int(10), Lit("  terms")};
const std::initializer_list<Field> VariantTitleLayout = {Lit(headings::Variant), Int(5), Int(5)};
const std::initializer_list<Field> VariantOrbitLayout = {
    Lit(headings::VariantA), Fix(15, 6), Lit(headings::VariantE), Fix(15, 6), Lit(headings::VariantI), Fix(15, 6)};
const std::initializer_list<Field> VariantAnglesLayout = {Lit(headings::VariantU), Fix(15, 6), Lit(headings::VariantV),
                                                          Fix(15, 6)};
const std::initializer_list<Field> VariantLayout = {Int(5), Int(10), Fix(30, 16), Dif(30, 16)};
const std::initializer_list<Field> OrderLayout = {Lit("order"), Int(5), Lit("  terms"), Int(10)};
const std::initializer_list<Field> MaximumOrderLayout = {Lit(headings::MaximumOrder), Int(10)};
const std::initializer_list<Field> AllTermsLayout = {Lit(headings::AllTerms), Int(10)};

// ---- the cursor --------------------------------------------------------------

namespace shape = protocol_shape;

struct Walker {
  const ResultText* text;
  std::size_t at;
  ProtocolWalk* walk;
  Section section;  // the section walked
  bool endNoted;    // the end of the text was noted once, where the first missing line belongs
};

bool AtEnd(const Walker& w) { return w.at >= w.text->lines.size(); }
std::string_view Peek(const Walker& w) { return w.text->lines[w.at]; }
int LineNumber(const Walker& w) { return static_cast<int>(w.at) + 1; }
// The last line, without its line end: read only where it is whole in its layout.
bool AtCutLine(const Walker& w) { return w.text->cutOff && w.at + 1 == w.text->lines.size(); }

SectionMark& MarkOf(Walker& w) { return w.walk->sections[static_cast<std::size_t>(w.section)]; }

// One fault a line: the first thing found wrong with it.
void Note(Walker& w, int line, const std::string& text, FaultKind kind) {
  std::vector<ProtocolFault>& faults = w.walk->faults;
  if (!faults.empty() && faults.back().line == line) return;
  faults.push_back({line, text, kind, w.section});
  SectionMark& mark = MarkOf(w);
  if (kind == FaultKind::Damage && mark.damagedLine == 0) {
    mark.damagedLine = line;
    mark.damage = text;
  }
}

void NoteEnd(Walker& w, const std::string& missing) {
  if (w.endNoted) return;
  w.endNoted = true;
  Note(w, LineNumber(w), "the protocol ends where " + missing + " belongs", FaultKind::End);
}

// A cut last line that is not what its place asks is where the text ends.
void EndAtCutLine(Walker& w, const std::string& missing) {
  NoteEnd(w, missing);
  w.at = w.text->lines.size();
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The empty line and " with right calculations" stand before two sections each.
bool IsSharedLine(std::string_view line) { return line.empty() || line == headings::RightCalculations; }

// The line at the cursor taken as the section's own.
void Take(Walker& w) {
  SectionMark& mark = MarkOf(w);
  if (mark.opened == 0 && !IsSharedLine(Peek(w))) mark.opened = LineNumber(w);
  ++w.at;
}

bool OpensEarlierSection(const Walker& w, std::string_view line);

// A fixed line; a missing one is noted and the walk goes on without it.
bool ExpectFixed(Walker& w, std::string_view fixed) {
  if (AtEnd(w)) {
    NoteEnd(w, Quoted(fixed));
    return false;
  }
  if (Peek(w) == fixed) {
    Take(w);
    return true;
  }
  if (AtCutLine(w)) {
    EndAtCutLine(w, Quoted(fixed));
    return false;
  }
  // The line may stand one or two lines further on, after lines that do not belong.
  for (std::size_t ahead = 1; ahead <= 2 && w.at + ahead < w.text->lines.size(); ++ahead) {
    if (w.text->lines[w.at + ahead] == fixed) {
      Note(w, LineNumber(w), "stands where " + Quoted(fixed) + " belongs", FaultKind::Damage);
      w.at += ahead;
      Take(w);
      return true;
    }
  }
  Note(w, LineNumber(w), "is not " + Quoted(fixed), FaultKind::Damage);
  if (OpensEarlierSection(w, Peek(w))) ++w.at;  // it stands in the fixed line's place
  return false;
}

bool StartsWith(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

// The lines that open each section (a heading, the first line of a group),
// by which a section that the protocol lacks is told from a damaged one.
bool OpensSection(std::string_view line, Section s) {
  switch (s) {
    case Section::Opening: return line == headings::Title || line == headings::RecurrenceFormulae;
    case Section::TableEvaluation: return line == headings::TableExact || line == headings::TableColumns;
    case Section::GeneratingTable:
      return line == headings::AnalyticExpression || line == headings::ProductingFunction ||
             StartsWith(line, headings::Alpha);
    case Section::Endpoint: return line == headings::EndpointExact;
    case Section::GeneratingRecurrence: return StartsWith(line, headings::Alpha);
    case Section::SeriesComparison:
      for (std::string_view header : headings::SeriesHeader) {
        if (line == header) return true;
      }
      return StartsWith(line, headings::Inclination);
    case Section::RadiusEccentric: return line == headings::AnalyticalOperations || line == headings::EccentricTitle;
    case Section::RadiusTrue: return line == headings::TrueTitle;
    case Section::Zonal: return line == headings::Zonal;
    case Section::Variants: return StartsWith(line, headings::Variant);
    case Section::Integration: return line == headings::Integration;
    case Section::ClosingLines: return StartsWith(line, headings::MaximumOrder) || StartsWith(line, headings::AllTerms);
  }
  return false;
}

// Whether the line at the cursor (past the shared lines before a heading)
// opens a section after the one walked, and not the walked one itself: then
// the walked one, or its groups from here on, are not in the protocol.
bool LaterSectionHere(const Walker& w) {
  std::size_t at = w.at;
  for (int shared = 0; shared < 2 && at < w.text->lines.size() && IsSharedLine(w.text->lines[at]); ++shared) ++at;
  if (at >= w.text->lines.size()) return false;
  std::string_view line = w.text->lines[at];
  if (OpensSection(line, w.section)) return false;
  for (int later = static_cast<int>(w.section) + 1; later < ProtocolSectionCount; ++later) {
    if (OpensSection(line, static_cast<Section>(later))) return true;
  }
  return false;
}

// A line that opens only sections before the one walked: it stands out of
// its place and is taken as a damaged line where it stands.
bool OpensEarlierSection(const Walker& w, std::string_view line) {
  for (int s = static_cast<int>(w.section); s < ProtocolSectionCount; ++s) {
    if (OpensSection(line, static_cast<Section>(s))) return false;
  }
  for (int s = 0; s < static_cast<int>(w.section); ++s) {
    if (OpensSection(line, static_cast<Section>(s))) return true;
  }
  return false;
}

// The section about to be walked, and whether the protocol has it; one it
// lacks is noted where it belongs.
bool EnterSection(Walker& w, Section s) {
  w.section = s;
  if (!LaterSectionHere(w)) return true;
  Note(w, LineNumber(w), std::string("opens a later section where the section of the ") + SectionName(s) + " belongs",
       FaultKind::Shape);
  return false;
}

// A line that opens a section or a group: a heading, an empty line, the first
// line of a check. It is never taken for a damaged line with numbers, but
// where it opens only a section already passed.
bool IsOpeningLine(const Walker& w, std::string_view line) {
  if (line.empty()) return true;
  for (std::string_view fixed :
       {headings::RightCalculations, headings::EndpointExact, headings::AnalyticExpression, headings::SeriesHeader[0],
        headings::EccentricTitle, headings::TrueTitle, headings::Zonal, headings::Integration, headings::Inclination,
        headings::Variant, headings::MaximumOrder}) {
    if (StartsWith(line, fixed)) return !OpensEarlierSection(w, line);
  }
  return false;
}

// Among the lines of a check or a section, a line that would end them (an
// empty line, another section's heading) but is followed by one more of their
// lines: it stands out of its place, and is noted and passed over.
bool PassedAmongLines(Walker& w, std::initializer_list<Field> layout) {
  if (w.at + 1 >= w.text->lines.size() || OpensSection(Peek(w), w.section)) return false;
  ProtocolLine next;
  if (!MatchLayout(w.text->lines[w.at + 1], layout, next)) return false;
  Note(w, LineNumber(w), "stands among the lines of the " + std::string(SectionName(w.section)), FaultKind::Damage);
  ++w.at;
  return true;
}

// A line with numbers: read into out and passed. A line that breaks the
// layout is noted and passed over, unless it opens a section (then the lines
// before it are short, a fault of kind `shortKind`, and it is left for its own
// section).
bool ExpectNumbers(Walker& w, std::initializer_list<Field> layout, const char* what, ProtocolLine& out,
                   FaultKind shortKind = FaultKind::Damage) {
  if (AtEnd(w)) {
    NoteEnd(w, what);
    return false;
  }
  out = ProtocolLine{};
  if (MatchLayout(Peek(w), layout, out)) {
    out.line = LineNumber(w);
    Take(w);
    return true;
  }
  out = ProtocolLine{};
  if (AtCutLine(w)) {
    EndAtCutLine(w, what);
    return false;
  }
  if (IsOpeningLine(w, Peek(w))) {
    Note(w, LineNumber(w), std::string("stands where ") + what + " belongs", shortKind);
    return false;
  }
  Note(w, LineNumber(w), std::string("is not ") + what + " in its layout", FaultKind::Damage);
  ++w.at;
  return false;
}

// `count` lines of degrees first, first + 1, ... (the degree in field 0); a
// line that opens a section ends them early. Lines in the layout beyond them
// are noted and passed over. plusZ >= 0: the field of z = +1, followed two
// fields on by z = -1 (the lines of P_n(+1) and P_n(-1)).
void ExpectDegreeLines(Walker& w, std::initializer_list<Field> layout, const char* what, int count, int first,
                       std::vector<ProtocolLine>& lines, int plusZ = -1) {
  for (int i = 0; i < count; ++i) {
    ProtocolLine line;
    if (!AtEnd(w) && IsOpeningLine(w, Peek(w)) && PassedAmongLines(w, layout)) {
      --i;
      continue;
    }
    if (!ExpectNumbers(w, layout, what, line, FaultKind::Shape)) {
      if (AtEnd(w)) NoteEnd(w, what);
      if (AtEnd(w) || IsOpeningLine(w, Peek(w))) return;
      continue;
    }
    if (static_cast<int>(line.v[0]) != first + i) {
      Note(w, line.line,
           "has degree " + std::to_string(static_cast<int>(line.v[0])) + " where " + std::to_string(first + i) +
               " belongs",
           FaultKind::Damage);
    } else if (plusZ >= 0 && (line.v[plusZ] != 1.0L || line.v[plusZ + 2] != -1.0L)) {
      Note(w, line.line, "has a z other than +1 and -1", FaultKind::Damage);
    }
    lines.push_back(line);
  }
  // Past a line that does not belong, the section's last lines come after the
  // count: they are noted, and kept for their numbers while their degree is one of the section's.
  int last = first + count - 1;
  for (ProtocolLine beyond; !AtEnd(w) && MatchLayout(Peek(w), layout, beyond); beyond = ProtocolLine{}) {
    beyond.line = LineNumber(w);
    ++w.at;
    if (static_cast<int>(beyond.v[0]) > last) {
      Note(w, beyond.line, "is a line beyond degree " + std::to_string(last), FaultKind::Damage);
      continue;
    }
    Note(w, beyond.line, "is a line beyond the " + std::to_string(count) + " of the section", FaultKind::Damage);
    lines.push_back(beyond);
  }
}

// A group, a zonal degree or a closing line that took no line, where no later
// section opens: the line at the cursor (one that opens an earlier section)
// does not belong here. It is noted and passed over, so that the walk never
// stands still on it.
void PassStrayLine(Walker& w, std::size_t before) {
  if (w.at != before || AtEnd(w) || LaterSectionHere(w)) return;
  Note(w, LineNumber(w), std::string("does not belong to the ") + SectionName(w.section), FaultKind::Damage);
  ++w.at;
}

// ---- the sections ------------------------------------------------------------

void WalkOpening(Walker& w) {
  w.section = Section::Opening;
  ExpectFixed(w, headings::Title);
  ExpectFixed(w, "");
  ExpectFixed(w, headings::RecurrenceFormulae);
  if (!EnterSection(w, Section::TableEvaluation)) return;
  ExpectFixed(w, headings::TableExact);
  ExpectFixed(w, headings::TableColumns);
  ExpectDegreeLines(w, TableLayout, "a line n, i, +1, Pn(+1), -1, Pn(-1)", shape::TableLines, shape::FirstDegree,
                    w.walk->table, TablePlusZ);
}

void WalkGenerating(Walker& w, GeneratingSection& section, int count) {
  ExpectNumbers(w, AlphaLayout, "the line of alpha, z and the producting function", section.alpha);
  ExpectDegreeLines(w, GeneratingLayout, "a line n, G, S, S - G", count, shape::FirstDegree, section.lines);
}

void WalkRecurrences(Walker& w) {
  if (EnterSection(w, Section::GeneratingTable)) {
    ExpectFixed(w, "");
    ExpectFixed(w, headings::AnalyticExpression);
    ExpectFixed(w, headings::ProductingFunction);
    WalkGenerating(w, w.walk->fromTable, shape::TableLines);
  }
  if (EnterSection(w, Section::Endpoint)) {
    ExpectFixed(w, "");
    ExpectFixed(w, headings::RightCalculations);
    ExpectFixed(w, headings::EndpointExact);
    ExpectDegreeLines(w, EndpointLayout, "a line n, +1, Pn(+1), -1, Pn(-1)", shape::RecurrenceLines, shape::FirstDegree,
                      w.walk->endpoint, EndpointPlusZ);
  }
  if (EnterSection(w, Section::GeneratingRecurrence)) {
    ExpectFixed(w, "");
    ExpectFixed(w, headings::RightCalculations);
    WalkGenerating(w, w.walk->byRecurrence, shape::RecurrenceLines);
  }
}

// Whether group `index` of `count` stands at the cursor; the groups of a
// section that ends early are noted once, where they belong, and left empty.
// When the group's first line (it begins with `opening`) stands one or two
// lines further on, the lines before it do not belong and are passed over.
bool GroupHere(Walker& w, const char* group, int index, int count, std::string_view opening) {
  if (AtEnd(w)) {
    NoteEnd(w, std::string("the ") + group + " " + std::to_string(index + 1));
    return false;
  }
  if (!LaterSectionHere(w)) {
    for (std::size_t ahead = 1; ahead <= 2 && !StartsWith(Peek(w), opening); ++ahead) {
      if (w.at + ahead >= w.text->lines.size() || !StartsWith(w.text->lines[w.at + ahead], opening)) continue;
      Note(w, LineNumber(w), "stands where " + std::string(group) + " " + std::to_string(index + 1) + " begins",
           FaultKind::Damage);
      w.at += ahead;
    }
    return true;
  }
  Note(w, LineNumber(w),
       "opens a later section where " + std::string(group) + " " + std::to_string(index + 1) + " of " +
           std::to_string(count) + " belongs",
       FaultKind::Shape);
  return false;
}

// The line of the group's first line read.
template <typename Group>
void NoteOpened(Group& group, std::size_t before, const Walker& w) {
  if (group.opened == 0 && w.at > before) group.opened = static_cast<int>(before) + 1;
}

void WalkSamples(Walker& w) {
  bool present = EnterSection(w, Section::SeriesComparison);
  if (present) {
    for (std::string_view line : headings::SeriesHeader) ExpectFixed(w, line);
  }
  for (int s = 0; s < shape::Samples; ++s) {
    SampleGroup& group = w.walk->samples.emplace_back();
    if (!present || !GroupHere(w, "sample", s, shape::Samples, headings::Inclination)) continue;
    std::size_t before = w.at;
    ExpectNumbers(w, InclinationLayout, "the sample's inclination line", group.inclination);
    NoteOpened(group, before, w);
    ExpectNumbers(w, ArgumentLayout, "the sample's argument line", group.argument);
    ExpectDegreeLines(w, SeriesLayout, "a line n, m, P_n, S - P_n", shape::SampleLines, shape::FirstDegree,
                      group.lines);
    if (group.opened == 0 && !group.lines.empty()) group.opened = group.lines.front().line;
    PassStrayLine(w, before);
  }
}

// The lines of one check of increasing powers (or degrees) up to `last`,
// until the line that opens the next check or section; a line between that
// breaks the layout is noted and passed over.
void WalkCheckLines(Walker& w, std::initializer_list<Field> layout, const char* what, const char* unit, int first,
                    int last, std::vector<ProtocolLine>& lines) {
  int previous = first - 1;
  while (!AtEnd(w)) {
    ProtocolLine line;
    if (!MatchLayout(Peek(w), layout, line)) {
      if (AtCutLine(w)) return EndAtCutLine(w, what);
      if (IsOpeningLine(w, Peek(w)) && PassedAmongLines(w, layout)) continue;
      if (IsOpeningLine(w, Peek(w))) return;
      Note(w, LineNumber(w), std::string("is not ") + what + " in its layout", FaultKind::Damage);
      ++w.at;
      continue;
    }
    line.line = LineNumber(w);
    Take(w);
    int k = static_cast<int>(line.v[0]);
    if (k <= previous || k > last) {
      Note(w, line.line, std::string("has ") + unit + " " + std::to_string(k) + " after " + std::to_string(previous),
           FaultKind::Damage);
      continue;
    }
    previous = k;
    lines.push_back(line);
  }
}

void WalkRadius(Walker& w, Section section, std::string_view title, std::vector<RadiusGroup>& groups) {
  bool present = EnterSection(w, section);
  if (present && section == Section::RadiusEccentric) {
    ExpectFixed(w, "");
    ExpectFixed(w, headings::AnalyticalOperations);
  }
  for (int c = 0; c < shape::RadiusChecks; ++c) {
    RadiusGroup& group = groups.emplace_back();
    if (!present || !GroupHere(w, "check", c, shape::RadiusChecks, title)) continue;
    std::size_t before = w.at;
    ExpectFixed(w, title);
    ExpectNumbers(w, SemiAxisLayout, "the check's semi-axis line", group.semiAxis);
    NoteOpened(group, before, w);
    ExpectNumbers(w, EccentricityLayout, "the check's eccentricity line", group.eccentricity);
    ExpectNumbers(w, AngleLayout, "the check's angle line", group.angle);
    ExpectFixed(w, headings::RadiusColumns);
    WalkCheckLines(w, RadiusLayout, "a line k, n, the value and its difference", "power", shape::RadiusFirstPower,
                   shape::RadiusLastPower, group.lines);
    PassStrayLine(w, before);
  }
}

// The block of lect0301.rez or lect0302.rez that a line of the protocol
// echoes, line for line (the zonal table has the letters after its count).
void ExpectEchoedLines(Walker& w, const ResultText& file, const TextBlock& block, bool withLetters, bool terms) {
  auto expect = [&](std::size_t index) {
    if (index < file.lines.size()) ExpectFixed(w, file.lines[index]);
  };
  if (!terms) {
    expect(block.headerIndex);
    expect(block.headerIndex + 1);
    if (withLetters) ExpectFixed(w, headings::ZonalLetters);
  }
  for (int t = 0; t < block.count; ++t) expect(block.headerIndex + 2 + static_cast<std::size_t>(t));
}

// Without the result file they echo, a section's lines are passed over to the
// next section.
void PassOver(Walker& w) {
  while (!AtEnd(w) && !LaterSectionHere(w)) Take(w);
}

void WalkZonal(Walker& w, const ResultText* zonal) {
  if (!EnterSection(w, Section::Zonal)) return;
  ExpectFixed(w, headings::Zonal);
  if (zonal == nullptr) return PassOver(w);
  std::vector<TextBlock> blocks = TextBlocksOf(*zonal);
  for (int d = 0; d < shape::ZonalDegrees; ++d) {
    int n = d + 2;
    ProtocolLine line;
    std::size_t before = w.at;
    if (!ExpectNumbers(w, SummaryLayout, "the summary line of a zonal harmonic", line)) {
      PassStrayLine(w, before);
      continue;
    }
    const TextBlock* block = d < static_cast<int>(blocks.size()) ? &blocks[static_cast<std::size_t>(d)] : nullptr;
    if (static_cast<int>(line.v[0]) != n - 1 || static_cast<int>(line.v[1]) != n) {
      Note(w, line.line, "is not the summary line of degree " + std::to_string(n), FaultKind::Damage);
    } else if (block == nullptr || block->key != n || static_cast<int>(line.v[2]) != block->count) {
      Note(w, line.line, "has a count that is not that of block " + std::to_string(n) + " of lect0301.rez",
           FaultKind::Shape);
    }
    if (n <= shape::ZonalTableLastDegree && block != nullptr) ExpectEchoedLines(w, *zonal, *block, true, false);
  }
}

constexpr int OrbitOf(int variant) { return variant / shape::ChecksPerOrbit + 1; }
constexpr int NumberOf(int variant) { return variant % shape::ChecksPerOrbit + 1; }

void CheckVariantTitle(Walker& w, const ProtocolLine& title, int c) {
  int orbit = static_cast<int>(title.v[VariantOrbit]), number = static_cast<int>(title.v[VariantNumber]);
  if (orbit < 1 || orbit > shape::Orbits || number < 1 || number > shape::ChecksPerOrbit) {
    Note(w, title.line, "names no orbit 1..6 and variant 1..6", FaultKind::Damage);
  } else if (orbit != OrbitOf(c) || number != NumberOf(c)) {
    Note(w, title.line, "is not the title of variant " + std::to_string(OrbitOf(c)) + " " + std::to_string(NumberOf(c)),
         FaultKind::Shape);
  }
}

void WalkVariants(Walker& w) {
  bool present = EnterSection(w, Section::Variants);
  for (int c = 0; c < shape::Variants; ++c) {
    VariantGroup& group = w.walk->variants.emplace_back();
    if (!present || !GroupHere(w, "variant", c, shape::Variants, headings::Variant)) continue;
    std::size_t before = w.at;
    if (ExpectNumbers(w, VariantTitleLayout, "the variant's title line", group.title)) {
      CheckVariantTitle(w, group.title, c);
    }
    NoteOpened(group, before, w);
    ExpectNumbers(w, VariantOrbitLayout, "the variant's orbit line", group.orbit);
    ExpectNumbers(w, VariantAnglesLayout, "the variant's angle line", group.angles);
    ExpectFixed(w, headings::VariantColumns);
    WalkCheckLines(w, VariantLayout, "a line n, nt, the value and its difference", "degree", shape::VariantFirstDegree,
                   shape::VariantLastDegree, group.lines);
    PassStrayLine(w, before);
  }
}

// The orders' lines; the number of all terms of lect0302.rez, or -1 without it.
int WalkIntegration(Walker& w, const ResultText* integrated) {
  if (!EnterSection(w, Section::Integration)) return -1;
  ExpectFixed(w, headings::Integration);
  if (integrated == nullptr) {
    PassOver(w);
    return -1;
  }
  std::vector<TextBlock> blocks = TextBlocksOf(*integrated);
  int total = 0;
  for (int b = 0; b < shape::IntegrationOrders; ++b) {
    int order = b + 2;
    const TextBlock* block = b < static_cast<int>(blocks.size()) ? &blocks[static_cast<std::size_t>(b)] : nullptr;
    if (block != nullptr) total += block->count;
    ProtocolLine line;
    std::size_t before = w.at;
    if (!ExpectNumbers(w, OrderLayout, "the line of an order and its terms", line)) {
      PassStrayLine(w, before);
      continue;
    }
    if (static_cast<int>(line.v[0]) != order || block == nullptr || block->key != order ||
        static_cast<int>(line.v[1]) != block->count) {
      Note(w, line.line, "is not the line of order " + std::to_string(order) + " with the count of lect0302.rez",
           FaultKind::Shape);
    }
    if (order <= shape::EchoedLastOrder && block != nullptr) ExpectEchoedLines(w, *integrated, *block, false, true);
  }
  return total;
}

void WalkClosing(Walker& w, int total) {
  w.section = Section::ClosingLines;
  ProtocolLine& maximum = w.walk->maximumOrder;
  ProtocolLine& all = w.walk->allTerms;
  if (ExpectNumbers(w, MaximumOrderLayout, "the maximum-order line", maximum) &&
      static_cast<int>(maximum.v[0]) != shape::MaximumIntegrationOrder) {
    Note(w, maximum.line, "does not give the maximum order 11", FaultKind::Damage);
  }
  if (ExpectNumbers(w, AllTermsLayout, "the line of all terms", all) && total >= 0 &&
      static_cast<int>(all.v[0]) != total) {
    Note(w, all.line, "does not give the " + std::to_string(total) + " terms of lect0302.rez", FaultKind::Shape);
  }
}

// zonal, integrated: nullptr passes the lines that echo them over unchecked.
ProtocolWalk Walk(const ResultText& protocol, const ResultText* zonal, const ResultText* integrated) {
  ProtocolWalk walk;
  walk.lines = static_cast<int>(protocol.lines.size());
  walk.cutOff = protocol.cutOff;
  Walker w{&protocol, 0, &walk, Section::Opening, false};
  WalkOpening(w);
  WalkRecurrences(w);
  WalkSamples(w);
  WalkRadius(w, Section::RadiusEccentric, headings::EccentricTitle, walk.eccentric);
  WalkRadius(w, Section::RadiusTrue, headings::TrueTitle, walk.trueAnomaly);
  WalkZonal(w, zonal);
  WalkVariants(w);
  int total = WalkIntegration(w, integrated);
  WalkClosing(w, total);
  if (!AtEnd(w)) Note(w, LineNumber(w), "follows the protocol's last line", FaultKind::Shape);
  if (protocol.cutOff) {
    walk.faults.push_back({walk.lines, "is cut off: it has no line end", FaultKind::End, Section::ClosingLines});
  }
  return walk;
}

// ---- whole sections ----------------------------------------------------------

bool OpenedAfter(const ProtocolWalk& walk, Section s) {
  for (int later = static_cast<int>(s) + 1; later < ProtocolSectionCount; ++later) {
    if (walk.sections[static_cast<std::size_t>(later)].opened != 0) return true;
  }
  return false;
}

template <typename Group>
bool GroupsWhole(const std::vector<Group>& groups, int count, int lastPoint) {
  std::vector<const Group*> read = GroupsRead(groups);
  return static_cast<int>(read.size()) == count && !read.back()->lines.empty() &&
         static_cast<int>(read.back()->lines.back().v[0]) == lastPoint;
}

bool LinesWhole(const std::vector<ProtocolLine>& lines, int count) {
  return static_cast<int>(lines.size()) == count && !lines.empty() &&
         static_cast<int>(lines.back().v[0]) == shape::FirstDegree + count - 1;
}

// The section holds every line the pipeline writes into it.
bool HoldsAllLines(const ProtocolWalk& walk, Section s) {
  switch (s) {
    case Section::TableEvaluation: return LinesWhole(walk.table, shape::TableLines);
    case Section::GeneratingTable: return LinesWhole(walk.fromTable.lines, shape::TableLines);
    case Section::Endpoint: return LinesWhole(walk.endpoint, shape::RecurrenceLines);
    case Section::GeneratingRecurrence: return LinesWhole(walk.byRecurrence.lines, shape::RecurrenceLines);
    case Section::SeriesComparison:
      return GroupsWhole(walk.samples, shape::Samples, shape::FirstDegree + shape::SampleLines - 1);
    case Section::RadiusEccentric: return GroupsWhole(walk.eccentric, shape::RadiusChecks, shape::RadiusLastPower);
    case Section::RadiusTrue: return GroupsWhole(walk.trueAnomaly, shape::RadiusChecks, shape::RadiusLastPower);
    case Section::Variants: return GroupsWhole(walk.variants, shape::Variants, shape::VariantLastDegree);
    case Section::ClosingLines: return walk.allTerms.line != 0;
    case Section::Opening:
    case Section::Zonal:
    case Section::Integration: break;
  }
  return false;
}

// The section has lines of its own beyond its headings.
bool HasData(const ProtocolWalk& walk, Section s) {
  switch (s) {
    case Section::TableEvaluation: return !walk.table.empty();
    case Section::GeneratingTable: return !walk.fromTable.lines.empty();
    case Section::Endpoint: return !walk.endpoint.empty();
    case Section::GeneratingRecurrence: return !walk.byRecurrence.lines.empty();
    case Section::SeriesComparison: return !GroupsRead(walk.samples).empty();
    case Section::RadiusEccentric: return !GroupsRead(walk.eccentric).empty();
    case Section::RadiusTrue: return !GroupsRead(walk.trueAnomaly).empty();
    case Section::Variants: return !GroupsRead(walk.variants).empty();
    default: return true;
  }
}

constexpr const char* SectionNames[ProtocolSectionCount] = {
    "opening lines",
    "table evaluation check",
    "generating function from the table",
    "endpoint values by recurrence",
    "generating function by recurrence",
    "series against recurrence",
    "radius powers in the eccentric anomaly",
    "radius powers in the true anomaly",
    "zonal harmonics of the elements",
    "variant checks of the zonal series",
    "lines of the integration",
    "closing lines of the integration",
};

}  // namespace

const char* SectionName(Section section) { return SectionNames[static_cast<std::size_t>(section)]; }

std::vector<TextBlock> TextBlocksOf(const ResultText& text) {
  std::vector<TextBlock> blocks;
  std::size_t i = 0;
  while (i + 1 < text.lines.size()) {
    std::vector<std::string_view> header = Tokens(text.lines[i]);
    std::vector<std::string_view> count = Tokens(text.lines[i + 1]);
    TextBlock block;
    block.headerIndex = i;
    if (header.empty() || count.empty() || !ReadIntegerToken(header[0], block.key) ||
        !ReadIntegerToken(count[0], block.count) || block.count < 0 ||
        static_cast<std::size_t>(block.count) > text.lines.size() - i - 2) {
      break;
    }
    blocks.push_back(block);
    i += 2 + static_cast<std::size_t>(block.count);
  }
  return blocks;
}

ProtocolWalk WalkProtocol(const ResultText& protocol, const ResultText& zonal, const ResultText& integrated) {
  return Walk(protocol, &zonal, &integrated);
}

ProtocolWalk WalkProtocol(const ResultText& protocol) { return Walk(protocol, nullptr, nullptr); }

const SectionMark& MarkOf(const ProtocolWalk& walk, Section section) {
  return walk.sections[static_cast<std::size_t>(section)];
}

bool SectionCutOff(const ProtocolWalk& walk, Section section) {
  // A last line without its line end is where the text ends, whatever it holds.
  return MarkOf(walk, section).opened != 0 && !OpenedAfter(walk, section) &&
         (walk.cutOff || !HoldsAllLines(walk, section));
}

bool SectionWhole(const ProtocolWalk& walk, Section section) {
  const SectionMark& mark = MarkOf(walk, section);
  return mark.opened != 0 && !SectionCutOff(walk, section) && mark.damagedLine == 0 && HasData(walk, section);
}
