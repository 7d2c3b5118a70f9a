// The protocol's sections as the plots take them: the eight checks that become
// figures and the closing lines that mark the protocol's end, whether each was
// found whole in the protocol's model, and one line that names the others.
#pragma once

#include <array>
#include <string>

#include "protocol/protocol_walk.h"

inline constexpr int PlotSectionCount = 9;
inline constexpr int CheckSectionCount = 8;  // all but the closing lines

inline constexpr std::array<Section, PlotSectionCount> PlotSections = {
    Section::TableEvaluation,      Section::GeneratingTable,  Section::Endpoint,
    Section::GeneratingRecurrence, Section::SeriesComparison, Section::RadiusEccentric,
    Section::RadiusTrue,           Section::Variants,         Section::ClosingLines};

// At least one of the protocol's sections opened: the text is a seminar's protocol.
bool AnySectionOpened(const ProtocolWalk& walk);

// One line naming every section that is missing, cut off or damaged, in
// protocol order; empty when the protocol is whole.
std::string DescribeIncompleteSections(const ProtocolWalk& walk);

// How many of the eight checks (not counting the closing lines) are whole.
int CompleteCheckCount(const ProtocolWalk& walk);
