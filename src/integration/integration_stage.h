// The stage "for analytic integration": every term of the zonal series up to
// order 11 becomes a sine term of its rate u + v (coefficient / (u + v), 'S')
// or, at rate zero, keeps its coefficient ('Z'); written to "lect0302.rez".
#pragma once

#include <cstdint>

#include "textio/channel.h"
#include "zonal/element_series.h"

// The reading record's starting value: all integers and the coefficient 0, kind 'C'.
inline constexpr ElementTerm TermTemplate = {0, 0, 0, 0, 0, 0.0L, 'C'};
// The last order handled; also shown as "maximum order" in the closing lines.
inline constexpr std::uint8_t MaxIntegrationOrder = 11;

// Writes the integrated series to `integrated`, open for writing and left
// open (`ResultFile` on "lect0302.rez" in the pipeline); Screen and LogFile
// open; reads "lect0301.rez" by name.
void IntegrationStage(TextChannel& integrated);

// The term's angle advances u + v times as fast as the true anomaly.
ElementTerm ClassifyTerm(ElementTerm term);

// The term line of position k in `integrated`; for orders 2..4 also on
// Screen and then in LogFile.
void WriteIntegratedTerm(TextChannel& integrated, std::uint8_t o, std::uint16_t k, const ElementTerm& term);
