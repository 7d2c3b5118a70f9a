// The messages of the plots about the protocol's sections: a damaged line, a
// section missing, or cut off with the place where the text ends in it
// (" in check 2 of 36 after k = 1").
#include "protocol_sections.h"

#include <vector>

#include "protocol/protocol_shape.h"

namespace {

namespace shape = protocol_shape;

// A section's groups (nullptr for one of plain lines), how many a whole one
// holds, and the letter of the degree or power its lines run over.
struct Progress {
  const char* group = nullptr;
  int entries = 0;         // 0: a section that carries no series
  int read = 0;            // groups (or lines) read
  int lastGroupLines = 0;  // lines of the last group read
  int lastPoint = 0;       // degree or power of its last line, 0 for none
  char letter = 'n';
};

void TakeLines(Progress& p, const std::vector<ProtocolLine>& lines) {
  p.read = static_cast<int>(lines.size());
  p.lastGroupLines = p.read;
  p.lastPoint = lines.empty() ? 0 : static_cast<int>(lines.back().v[0]);
}

template <typename Group>
void TakeGroups(Progress& p, const std::vector<Group>& groups) {
  std::vector<const Group*> read = GroupsRead(groups);
  if (read.empty()) return;
  TakeLines(p, read.back()->lines);
  p.read = static_cast<int>(read.size());
}

Progress ProgressOf(const ProtocolWalk& w, Section s) {
  Progress p;
  switch (s) {
    case Section::TableEvaluation:
      p.entries = shape::TableLines;
      TakeLines(p, w.table);
      break;
    case Section::GeneratingTable:
      p.entries = shape::TableLines;
      TakeLines(p, w.fromTable.lines);
      break;
    case Section::Endpoint:
      p.entries = shape::RecurrenceLines;
      TakeLines(p, w.endpoint);
      break;
    case Section::GeneratingRecurrence:
      p.entries = shape::RecurrenceLines;
      TakeLines(p, w.byRecurrence.lines);
      break;
    case Section::SeriesComparison:
      p = Progress{"sample", shape::Samples};
      TakeGroups(p, w.samples);
      break;
    case Section::RadiusEccentric:
    case Section::RadiusTrue:
      p = Progress{"check", shape::RadiusChecks};
      p.letter = 'k';
      TakeGroups(p, s == Section::RadiusEccentric ? w.eccentric : w.trueAnomaly);
      break;
    case Section::Variants:
      p = Progress{"variant", shape::Variants};
      TakeGroups(p, w.variants);
      break;
    default: break;
  }
  return p;
}

// Where a section that the text ends in was cut: " in check 2 of 36 after k = 1".
std::string LastPointText(const ProtocolWalk& w, Section s) {
  Progress p = ProgressOf(w, s);
  if (p.entries == 0) return "";
  std::string text;
  if (p.group != nullptr) {
    if (p.read == 0) return std::string(" before its first ") + p.group;
    text = std::string(" in ") + p.group + " " + std::to_string(p.read) + " of " +
           std::to_string(p.entries);
  }
  if (p.lastGroupLines == 0) return text + " before its first line";
  return text + " after " + p.letter + " = " + std::to_string(p.lastPoint);
}

}  // namespace

bool AnySectionOpened(const ProtocolWalk& walk) {
  for (const SectionMark& mark : walk.sections) {
    if (mark.opened != 0) return true;
  }
  return false;
}

std::string DescribeIncompleteSections(const ProtocolWalk& w) {
  std::string text;
  for (Section s : PlotSections) {
    if (SectionWhole(w, s)) continue;
    const SectionMark& mark = MarkOf(w, s);
    std::string item = SectionName(s);
    if (mark.damagedLine != 0) {
      item += ": line " + std::to_string(mark.damagedLine) + " " + mark.damage;
    } else if (mark.opened == 0) {
      item += " missing";
    } else if (SectionCutOff(w, s)) {
      item += " cut off" + LastPointText(w, s);
    } else {
      item += " has no lines";
    }
    if (!text.empty()) text += "; ";
    text += item;
  }
  return text;
}

int CompleteCheckCount(const ProtocolWalk& walk) {
  int count = 0;
  for (Section s : PlotSections) {
    if (s != Section::ClosingLines && SectionWhole(walk, s)) ++count;
  }
  return count;
}
