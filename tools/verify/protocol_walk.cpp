// The strict walk of the protocol: a cursor over its lines, each expected line
// matched against its layout, faults noted at their lines. A fixed line that
// is missing is noted once and the walk goes on as if it stood there; a line
// with numbers that breaks its layout is noted and passed over.
#include "protocol_walk.h"

#include <cstdlib>
#include <string_view>

#include "protocol_headings.h"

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

// ---- the pipeline's counts ---------------------------------------------------

constexpr int TableLines = 52;        // degrees 2..53
constexpr int RecurrenceLines = 254;  // degrees 2..255
constexpr int Samples = 5;
constexpr int SampleLines = 49;  // degrees 2..50
constexpr int RadiusChecks = 36;
constexpr int RadiusLastPower = 50;
constexpr int ZonalDegrees = 12;  // 2..13
constexpr int ZonalTableLastDegree = 5;
constexpr int Variants = 36;
constexpr int ChecksPerOrbit = 6;
constexpr int VariantLastDegree = 13;
constexpr int IntegrationOrders = 10;  // 2..11
constexpr int EchoedLastOrder = 4;
constexpr int MaximumIntegrationOrder = 11;

// ---- the cursor --------------------------------------------------------------

struct Walker {
  const ResultText* text;
  std::size_t at;
  ProtocolWalk* walk;
  bool endNoted;  // the end of the text was noted once, where the first missing line belongs
};

bool AtEnd(const Walker& w) { return w.at >= w.text->lines.size(); }
std::string_view Peek(const Walker& w) { return w.text->lines[w.at]; }
int LineNumber(const Walker& w) { return static_cast<int>(w.at) + 1; }

// One fault a line: the first thing found wrong with it.
void Note(Walker& w, int line, const std::string& text) {
  std::vector<Fault>& faults = w.walk->faults;
  if (!faults.empty() && faults.back().line == line) return;
  faults.push_back({line, text});
}

void NoteEnd(Walker& w, const std::string& missing) {
  if (w.endNoted) return;
  w.endNoted = true;
  Note(w, LineNumber(w), "the protocol ends where " + missing + " belongs");
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A fixed line; a missing one is noted and the walk goes on without it.
void ExpectFixed(Walker& w, std::string_view fixed) {
  if (AtEnd(w)) {
    NoteEnd(w, Quoted(fixed));
    return;
  }
  if (Peek(w) == fixed) {
    ++w.at;
    return;
  }
  // The line may stand one or two lines further on, after lines that do not belong.
  for (std::size_t ahead = 1; ahead <= 2 && w.at + ahead < w.text->lines.size(); ++ahead) {
    if (w.text->lines[w.at + ahead] == fixed) {
      Note(w, LineNumber(w), "stands where " + Quoted(fixed) + " belongs");
      w.at += ahead + 1;
      return;
    }
  }
  Note(w, LineNumber(w), "is not " + Quoted(fixed));
}

// A line that opens a section or a group: a heading, an empty line, the first
// line of a check. It is never taken for a damaged line with numbers.
bool IsOpeningLine(std::string_view line) {
  if (line.empty()) return true;
  for (std::string_view fixed :
       {headings::RightCalculations, headings::EndpointExact, headings::AnalyticExpression, headings::SeriesHeader[0],
        headings::EccentricTitle, headings::TrueTitle, headings::Zonal, headings::Integration, headings::Inclination,
        headings::Variant, headings::MaximumOrder}) {
    if (line.substr(0, fixed.size()) == fixed) return true;
  }
  return false;
}

// A line with numbers: read into out and passed. A line that breaks the
// layout is noted and passed over, unless it opens a section (then the lines
// before it are short, and it is left for its own section).
bool ExpectNumbers(Walker& w, std::initializer_list<Field> layout, const char* what, ProtocolLine& out) {
  if (AtEnd(w)) {
    NoteEnd(w, what);
    return false;
  }
  out = ProtocolLine{};
  if (MatchLayout(Peek(w), layout, out)) {
    out.line = LineNumber(w);
    ++w.at;
    return true;
  }
  out = ProtocolLine{};
  if (IsOpeningLine(Peek(w))) {
    Note(w, LineNumber(w), std::string("stands where ") + what + " belongs");
    return false;
  }
  Note(w, LineNumber(w), std::string("is not ") + what + " in its layout");
  ++w.at;
  return false;
}

// `count` lines of degrees first, first + 1, ... (the degree in field 0); a
// line that opens a section ends them early.
void ExpectDegreeLines(Walker& w, std::initializer_list<Field> layout, const char* what, int count, int first,
                       std::vector<ProtocolLine>& lines) {
  for (int i = 0; i < count; ++i) {
    ProtocolLine line;
    if (!ExpectNumbers(w, layout, what, line)) {
      if (AtEnd(w)) NoteEnd(w, what);
      if (AtEnd(w) || IsOpeningLine(Peek(w))) return;
      continue;
    }
    if (static_cast<int>(line.v[0]) != first + i) {
      Note(w, line.line,
           "has degree " + std::to_string(static_cast<int>(line.v[0])) + " where " + std::to_string(first + i) +
               " belongs");
    }
    lines.push_back(line);
  }
}

// ---- the sections ------------------------------------------------------------

void WalkOpening(Walker& w) {
  ExpectFixed(w, headings::Title);
  ExpectFixed(w, "");
  ExpectFixed(w, headings::RecurrenceFormulae);
  ExpectFixed(w, headings::TableExact);
  ExpectFixed(w, headings::TableColumns);
  ExpectDegreeLines(w, TableLayout, "a line n, i, +1, Pn(+1), -1, Pn(-1)", TableLines, 2, w.walk->table);
}

void WalkGenerating(Walker& w, GeneratingSection& section, int count) {
  ExpectNumbers(w, AlphaLayout, "the line of alpha, z and the producting function", section.alpha);
  ExpectDegreeLines(w, GeneratingLayout, "a line n, G, S, S - G", count, 2, section.lines);
}

void WalkRecurrences(Walker& w) {
  ExpectFixed(w, "");
  ExpectFixed(w, headings::AnalyticExpression);
  ExpectFixed(w, headings::ProductingFunction);
  WalkGenerating(w, w.walk->fromTable, TableLines);
  ExpectFixed(w, "");
  ExpectFixed(w, headings::RightCalculations);
  ExpectFixed(w, headings::EndpointExact);
  ExpectDegreeLines(w, EndpointLayout, "a line n, +1, Pn(+1), -1, Pn(-1)", RecurrenceLines, 2, w.walk->endpoint);
  ExpectFixed(w, "");
  ExpectFixed(w, headings::RightCalculations);
  WalkGenerating(w, w.walk->byRecurrence, RecurrenceLines);
}

void WalkSamples(Walker& w) {
  for (std::string_view line : headings::SeriesHeader) ExpectFixed(w, line);
  for (int s = 0; s < Samples; ++s) {
    SampleGroup& group = w.walk->samples.emplace_back();
    ExpectNumbers(w, InclinationLayout, "the sample's inclination line", group.inclination);
    ExpectNumbers(w, ArgumentLayout, "the sample's argument line", group.argument);
    ExpectDegreeLines(w, SeriesLayout, "a line n, m, P_n, S - P_n", SampleLines, 2, group.lines);
  }
}

// The lines of one check of increasing powers (or degrees) up to `last`,
// until the line that opens the next check or section; a line between that
// breaks the layout is noted and passed over.
void WalkCheckLines(Walker& w, std::initializer_list<Field> layout, const char* what, int first, int last,
                    std::vector<ProtocolLine>& lines) {
  int previous = first - 1;
  while (!AtEnd(w)) {
    ProtocolLine line;
    if (!MatchLayout(Peek(w), layout, line)) {
      if (IsOpeningLine(Peek(w))) return;
      Note(w, LineNumber(w), std::string("is not ") + what + " in its layout");
      ++w.at;
      continue;
    }
    line.line = LineNumber(w);
    ++w.at;
    int k = static_cast<int>(line.v[0]);
    if (k <= previous || k > last) {
      Note(w, line.line, "has power or degree " + std::to_string(k) + " after " + std::to_string(previous));
      continue;
    }
    previous = k;
    lines.push_back(line);
  }
}

void WalkRadius(Walker& w, std::string_view title, std::vector<RadiusGroup>& groups) {
  for (int c = 0; c < RadiusChecks; ++c) {
    ExpectFixed(w, title);
    RadiusGroup& group = groups.emplace_back();
    ExpectNumbers(w, SemiAxisLayout, "the check's semi-axis line", group.semiAxis);
    ExpectNumbers(w, EccentricityLayout, "the check's eccentricity line", group.eccentricity);
    ExpectNumbers(w, AngleLayout, "the check's angle line", group.angle);
    ExpectFixed(w, headings::RadiusColumns);
    WalkCheckLines(w, RadiusLayout, "a line k, n, the value and its difference", 1, RadiusLastPower, group.lines);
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

void WalkZonal(Walker& w, const ResultText& zonal) {
  ExpectFixed(w, headings::Zonal);
  std::vector<TextBlock> blocks = TextBlocksOf(zonal);
  for (int d = 0; d < ZonalDegrees; ++d) {
    int n = d + 2;
    ProtocolLine line;
    if (!ExpectNumbers(w, SummaryLayout, "the summary line of a zonal harmonic", line)) continue;
    const TextBlock* block = d < static_cast<int>(blocks.size()) ? &blocks[static_cast<std::size_t>(d)] : nullptr;
    if (static_cast<int>(line.v[0]) != n - 1 || static_cast<int>(line.v[1]) != n) {
      Note(w, line.line, "is not the summary line of degree " + std::to_string(n));
    } else if (block == nullptr || block->key != n || static_cast<int>(line.v[2]) != block->count) {
      Note(w, line.line, "has a count that is not that of block " + std::to_string(n) + " of lect0301.rez");
    }
    if (n <= ZonalTableLastDegree && block != nullptr) ExpectEchoedLines(w, zonal, *block, true, false);
  }
}

void WalkVariants(Walker& w) {
  for (int c = 0; c < Variants; ++c) {
    VariantGroup& group = w.walk->variants.emplace_back();
    if (ExpectNumbers(w, VariantTitleLayout, "the variant's title line", group.title)) {
      int orbit = c / ChecksPerOrbit + 1, number = c % ChecksPerOrbit + 1;
      if (static_cast<int>(group.title.v[0]) != orbit || static_cast<int>(group.title.v[1]) != number) {
        Note(w, group.title.line,
             "is not the title of variant " + std::to_string(orbit) + " " + std::to_string(number));
      }
    }
    ExpectNumbers(w, VariantOrbitLayout, "the variant's orbit line", group.orbit);
    ExpectNumbers(w, VariantAnglesLayout, "the variant's angle line", group.angles);
    ExpectFixed(w, headings::VariantColumns);
    WalkCheckLines(w, VariantLayout, "a line n, nt, the value and its difference", 2, VariantLastDegree, group.lines);
  }
}

void WalkIntegration(Walker& w, const ResultText& integrated) {
  ExpectFixed(w, headings::Integration);
  std::vector<TextBlock> blocks = TextBlocksOf(integrated);
  int total = 0;
  for (int b = 0; b < IntegrationOrders; ++b) {
    int order = b + 2;
    const TextBlock* block = b < static_cast<int>(blocks.size()) ? &blocks[static_cast<std::size_t>(b)] : nullptr;
    if (block != nullptr) total += block->count;
    ProtocolLine line;
    if (!ExpectNumbers(w, OrderLayout, "the line of an order and its terms", line)) continue;
    if (static_cast<int>(line.v[0]) != order || block == nullptr || block->key != order ||
        static_cast<int>(line.v[1]) != block->count) {
      Note(w, line.line, "is not the line of order " + std::to_string(order) + " with the count of lect0302.rez");
    }
    if (order <= EchoedLastOrder && block != nullptr) ExpectEchoedLines(w, integrated, *block, false, true);
  }
  ProtocolLine maximum, all;
  if (ExpectNumbers(w, MaximumOrderLayout, "the maximum-order line", maximum) &&
      static_cast<int>(maximum.v[0]) != MaximumIntegrationOrder) {
    Note(w, maximum.line, "does not give the maximum order 11");
  }
  if (ExpectNumbers(w, AllTermsLayout, "the line of all terms", all) && static_cast<int>(all.v[0]) != total) {
    Note(w, all.line, "does not give the " + std::to_string(total) + " terms of lect0302.rez");
  }
}

}  // namespace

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
  ProtocolWalk walk;
  walk.lines = static_cast<int>(protocol.lines.size());
  Walker w{&protocol, 0, &walk, false};
  WalkOpening(w);
  WalkRecurrences(w);
  WalkSamples(w);
  ExpectFixed(w, "");
  ExpectFixed(w, headings::AnalyticalOperations);
  WalkRadius(w, headings::EccentricTitle, walk.eccentric);
  WalkRadius(w, headings::TrueTitle, walk.trueAnomaly);
  WalkZonal(w, zonal);
  WalkVariants(w);
  WalkIntegration(w, integrated);
  if (!AtEnd(w)) Note(w, LineNumber(w), "follows the protocol's last line");
  if (protocol.cutOff) walk.faults.push_back({walk.lines, "is cut off: it has no line end"});
  return walk;
}
