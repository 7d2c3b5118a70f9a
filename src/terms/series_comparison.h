// Check of "lect0201.rep": each series P_n(p cos A) summed at p = -sin i,
// A = u + 90 deg (so p cos A = sin i sin u = z/r) against P_n(z/r) by the
// recurrence P_n = ((2n-1)/n) z P_{n-1} - ((n-1)/n) P_{n-2}.
#pragma once

#include <cstdint>

#include "runtime/random.h"
#include "textio/channel.h"

// The six header lines of the comparison, on `log`.
void WriteComparisonHeader(TextChannel& log);

// One sample: inclination iDeg and argument uDeg in whole degrees. Writes the
// two sample lines on Screen then `log`, reads `series` (which carries the
// name "lect0201.rep") again from its start and writes one result line per
// block: on Screen for n < 6, on `log` always. A power of p outside 0..53
// is the range error 201.
void CompareSample(TextChannel& series, TextChannel& log, std::uint16_t iDeg, std::uint16_t uDeg);

// The header, then five samples with iDeg = `RandomBelow`(150) and
// uDeg = `RandomBelow`(360) from `generator`, drawn in this order; `log`
// open for writing (`LogFile` in the pipeline).
void CompareSeriesWithRecurrence(TextChannel& log, RandomGenerator& generator);
