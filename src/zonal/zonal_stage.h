// The stage "some zonal harmonics as functions of the elements": the series
// of (r0/r)^(n-1) P_n(z/r), n = 2..13, written to "lect0301.rez".
#pragma once

#include <cstdint>

#include "terms/term_list.h"
#include "textio/channel.h"

// Writes the series to `zonal`, open for writing and left open (`ResultFile`
// on "lect0301.rez" in the pipeline); Screen and LogFile open; reads
// "lect0201.rep" and "lect0301.res" by name.
void ZonalStage(TextChannel& zonal);

// Reads a file of blocks (header line, count line, term lines) into list from
// position 1 and fills row 1 or 2 of DegreeIndex; stops after the first block
// whose header is 13 or more. The list's count becomes the number of positions
// stored (term lines past the 5000th are counted in the index, not stored).
void ReadTermFile(int row, const char* name, TermList& list);

// The summary line of degree n on Screen and LogFile, the log table for
// n = 2..5, and the block of degree n of ZonalSeries in `zonal`.
void WriteZonalSeries(TextChannel& zonal, std::uint8_t n);
// The block of degree n with its column letters, in LogFile.
void WriteZonalLogTable(std::uint8_t n);
