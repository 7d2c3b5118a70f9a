// CompareSeriesWithRecurrence: the terms are read one line at a time and
// summed at once, S := (c * p^j) * cos(kA) + S; no term list is used.
#include "terms/series_comparison.h"

#include <cstring>

#include "legendre/legendre_recurrence.h"
#include "legendre/powers_table.h"
#include "terms/comparison_point.h"
#include "terms/term_lines.h"
#include "textio/block_header.h"
#include "runtime/memo.h"
#include "textio/reading.h"
#include "textio/real80.h"

namespace {

// Checks the stored series at a few random angles by reading the file once per sample and
// advancing the recurrence by one step per block. The two results meet only in the printed line,
// so neither calculation feeds the other. The recurrence keeps just two earlier values, which ties
// it to the file: blocks must come in rising degree from 2 without gaps.
void WriteLine(TextChannel& channel, const char* text) {
  WriteText(channel, text);
  WriteLineEnd(channel);
}

void WriteSampleLines(TextChannel& channel, std::uint16_t iDeg, std::uint16_t uDeg) {
  WriteText(channel, "          inclination =");
  WriteInteger(channel, iDeg, 5);
  WriteText(channel, "  in degree");
  WriteLineEnd(channel);
  WriteText(channel, "  argument of perigei =");
  WriteInteger(channel, uDeg, 5);
  WriteText(channel, "  in degree");
  WriteLineEnd(channel);
}

void WriteResultLine(TextChannel& channel, std::uint8_t n, std::uint16_t m, Real80 P, Real80 S) {
  WriteInteger(channel, n, 4);
  WriteInteger(channel, m, 6);
  WriteReal(channel, P, 22, 16);
  // The series sum itself is not printed, only how far it lies from the recurrence value.
  WriteReal(channel, S - P, 22, 16);
  WriteLineEnd(channel);
}

// cos(kA) of the current sample, by the 8-bit multiple k.
MemoTable<256> CosinesOfA;

// The series of one block at the powers of p and the angle A (radians).
Real80 SumSeriesBlock(TextChannel& series, std::uint16_t m, const PowersTable& powers, Real80 A) {
  Real80 S = 0.0L;
  for (int t = 1; t <= m; ++t) {
    // Exactly m lines are consumed, which leaves the channel at the header of the next block; m =
    // 0 gives the sum 0.
    TrigTerm term = ReadTermLine(series);
    S = (term.coefficient * PowerEntry(powers, term.power)) * RecalledCosine(CosinesOfA,
                                                                             static_cast<std::uint8_t>(term.multiple),
                                                                             static_cast<Real80>(term.multiple), A) +
        S;
  }
  return S;
}

// The stage's reader carries the name from the start; it is opened per sample.
void NameSeriesReader(TextChannel& series) { NameChannel(series, "lect0201.rep"); }

}  // namespace

void WriteComparisonHeader(TextChannel& log) {
  WriteLine(log, " to compare two values");
  WriteLine(log, "    of the Legandre polinoms P_n(z/r)");
  WriteLine(log, " the first be obtained by using expressions");
  WriteLine(log, " P_n(z/r)=P_n(-sin(i)*cos(u~))=");
  WriteLine(log, "        =sum_k=0((sum_j=0(-sini)^j)*cos(k*u~))");
  WriteLine(log, " but the second by right calculations");
}

void CompareSample(TextChannel& series, TextChannel& log, std::uint16_t iDeg, std::uint16_t uDeg) {
  WriteSampleLines(Screen, iDeg, uDeg);
  WriteSampleLines(log, iDeg, uDeg);

  ComparisonPoint point = ComparisonPointOf(iDeg, uDeg);
  const Real80 z = point.z;
  const Real80 A = point.A;
  // The cosines are kept by multiple alone, without the angle, so the memo starts anew for each
  // sample; values from the former A would otherwise be recalled.
  StartMemo(CosinesOfA);
  PowersTable powers;
  FillPowersTable(point.p, powers);

  // For iDeg = 30 and uDeg = 90, z is 0.5, and the first block, n = 2, gives 1.5 * 0.5 * 0.5 - 0.5
  // * 1 = -0.125.
  Real80 previous2 = 1.0L;  // P_0
  Real80 previous1 = z;     // P_1
  ReopenForReading(series);
  while (!AtEndOfData(series)) {
    BlockHeader header = ReadBlockHeader(series);
    std::uint8_t n = Low8Unsigned(header.number);
    std::uint16_t m = Low16Unsigned(header.count);
    Real80 S = SumSeriesBlock(series, m, powers, A);
    Real80 P = LegendreStepByQuotients(n, z, previous1, previous2);
    if (n < 6) WriteResultLine(Screen, n, m, P, S);
    WriteResultLine(log, n, m, P, S);
    // The older value is replaced first; in the reverse order both would hold P.
    previous2 = previous1;
    previous1 = P;
  }
}

void CompareSeriesWithRecurrence(TextChannel& log, RandomGenerator& generator) {
  WriteComparisonHeader(log);
  TextChannel series;
  // Reopening takes the file name from the channel and closing leaves it there, so naming it once
  // serves all samples.
  NameSeriesReader(series);
  for (int sample = 1; sample <= 5; ++sample) {
    // Two separate statements fix the order of the draws, which C++ leaves open for the arguments
    // of one call.
    std::uint16_t iDeg = RandomBelow(generator, 150);
    std::uint16_t uDeg = RandomBelow(generator, 360);
    CompareSample(series, log, iDeg, uDeg);
  }
  CloseChannel(series);
}
