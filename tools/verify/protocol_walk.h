// The protocol probmain.txt walked line by line in the order the pipeline
// writes it: every heading and fixed line in its place, every line with
// numbers in its exact layout (field widths, notations, signs), the counts of
// each section, and the zonal build's and the integration's lines against the
// result files they echo. The numbers are kept, with their lines, for the
// checks of their values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_checks.h"
#include "result_text.h"

// One line with numbers as printed: its fields' values in order, their texts
// (each with the blanks before it, a view of the protocol's line), and whether
// its last field (a difference) is in the short scientific form.
struct ProtocolLine {
  int line = 0;  // 0: not read
  long double v[6] = {};
  std::string_view text[6] = {};
  bool shortForm = false;
};

struct GeneratingSection {
  ProtocolLine alpha;               // alpha, z, G
  std::vector<ProtocolLine> lines;  // n, G, S, S - G
};

struct SampleGroup {
  ProtocolLine inclination;         // iDeg
  ProtocolLine argument;            // uDeg
  std::vector<ProtocolLine> lines;  // n, m, P, S - P
};

struct RadiusGroup {
  ProtocolLine semiAxis, eccentricity, angle;
  std::vector<ProtocolLine> lines;  // k, n, direct, difference
};

struct VariantGroup {
  ProtocolLine title;               // orbit, variant
  ProtocolLine orbit;               // a, e, i
  ProtocolLine angles;              // u, v in degrees
  std::vector<ProtocolLine> lines;  // n, nt, direct, difference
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
  std::vector<Fault> faults;
  int lines = 0;
};

// The result files the protocol echoes: lect0301.rez (the zonal build's
// tables and counts) and lect0302.rez (the integration's).
ProtocolWalk WalkProtocol(const ResultText& protocol, const ResultText& zonal, const ResultText& integrated);

// Blocks of a result file as text: a header line, a count line and the term
// lines; the walk stops at the first block it cannot read.
struct TextBlock {
  int key = 0;                  // degree, power or order
  int count = 0;                // term lines
  std::size_t headerIndex = 0;  // index of the header line in the file's lines
};
std::vector<TextBlock> TextBlocksOf(const ResultText& text);
