// GeneratingFunctionTableCheck, EndpointRecurrenceCheck and
// GeneratingFunctionRecurrenceCheck: partial sums S = 1 + alpha z + sum
// alpha^n P_n(z) against G, and the endpoint values of the recurrence.
#include "legendre/generating_function_checks.h"

#include <cmath>
#include <cstdint>

#include "legendre/generating_function.h"
#include "legendre/legendre_recurrence.h"
#include "legendre/powers_table.h"
#include "legendre/table_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "textio/reading.h"

namespace {

// Here G = 1 / sqrt(1 - 0.7 + 0.49), about 1.1251.
constexpr Real80 TableAlpha = 0.7L;
constexpr Real80 TableZ = 0.5L;
// Closer to the singular point alpha = z = 1, so the series converges more slowly: G = 1 / sqrt(1
// - 1.71 + 0.81), about 3.1623.
constexpr Real80 RecurrenceAlpha = 0.9L;
constexpr Real80 RecurrenceZ = 0.95L;
constexpr Real80 PlusOne = 1.0L;
constexpr Real80 MinusOne = -1.0L;
// The degree is held in 8 bits: the loop stops after its largest value.
constexpr std::uint8_t LastRecurrenceDegree = 255;

// " alpha=" F(10,2) alpha, "  z=" F(10,2) z, "  producting function=" F(22,16) G.
void WriteAlphaLine(Real80 alpha, Real80 z, Real80 g) {
  WriteText(LogFile, " alpha=");
  WriteReal(LogFile, alpha, 10, 2);
  WriteText(LogFile, "  z=");
  WriteReal(LogFile, z, 10, 2);
  WriteText(LogFile, "  producting function=");
  WriteReal(LogFile, g, 22, 16);
  WriteLineEnd(LogFile);
}

// I(5) n, F(18,10) G, F(18,10) S, F(25,16) S - G.
void WriteSumLine(TextChannel& channel, int n, Real80 g, Real80 s) {
  WriteInteger(channel, n, 5);
  WriteReal(channel, g, 18, 10);
  WriteReal(channel, s, 18, 10);
  // The difference keeps its sign: negative while the partial sum is below G.
  WriteReal(channel, s - g, 25, 16);
  WriteLineEnd(channel);
}

// I(4) n, F(5,1) +1, F(22,16) P_n(+1), F(10,1) -1, F(22,16) P_n(-1).
void WriteEndpointLine(int n, Real80 atPlus, Real80 atMinus) {
  WriteInteger(LogFile, n, 4);
  WriteReal(LogFile, PlusOne, 5, 1);
  WriteReal(LogFile, atPlus, 22, 16);
  WriteReal(LogFile, MinusOne, 10, 1);
  WriteReal(LogFile, atMinus, 22, 16);
  WriteLineEnd(LogFile);
}

// p = sum c_k z^k over the m term lines of one block.
Real80 BlockValue(TextChannel& table, std::uint8_t m, const PowersTable& powersOfZ) {
  Real80 p = 0.0L;
  // Reading exactly m lines leaves the channel at the next block's header; m = 0 gives the value
  // 0.
  for (int t = 1; t <= m; ++t) {
    TableLine line = ReadTableLine(table);
    // For P_2 at z = 0.5 the lines -0.5 (power 0) and 1.5 (power 2) give -0.5 + 1.5 * 0.25 =
    // -0.125.
    p = (line.coefficient * PowerEntry(powersOfZ, line.power)) + p;
  }
  return p;
}

}  // namespace

void GeneratingFunctionTableCheck(TextChannel& table) {
  PowersTable powersOfAlpha, powersOfZ;
  FillPowersTable(TableAlpha, powersOfAlpha);
  FillPowersTable(TableZ, powersOfZ);
  Real80 g = GeneratingFunction(TableAlpha, TableZ);
  // The table starts at degree 2, so degrees 0 and 1 are put in beforehand: 0.7 * 0.5 + 1 = 1.35.
  Real80 s = SumOfDegreesZeroAndOne(TableAlpha, TableZ);
  WriteAlphaLine(TableAlpha, TableZ, g);
  ReopenForReading(table);
  while (!AtEndOfData(table)) {
    BlockHeader header = ReadBlockHeader(table);
    std::uint8_t n = Low8Unsigned(header.number);
    std::uint8_t m = Low8Unsigned(header.count);
    Real80 p = BlockValue(table, m, powersOfZ);
    // The power of alpha follows the degree in the block's header, not a count of blocks. The
    // block n = 2 adds 0.49 * -0.125 = -0.06125, so S goes from 1.35 to 1.28875.
    s = (PowerEntry(powersOfAlpha, n) * p) + s;
    WriteSumLine(Screen, n, g, s);
    WriteSumLine(LogFile, n, g, s);
  }
  CloseChannel(table);
}

void EndpointRecurrenceCheck() {
  WriteText(LogFile, " accurate formulae Pn(+1)=+1 , Pn(-1)=(-1)^n");
  WriteLineEnd(LogFile);
  Real80 olderPlus = 1.0L, previousPlus = PlusOne;
  Real80 olderMinus = 1.0L, previousMinus = MinusOne;
  // A condition n <= 255 would hold for each 8-bit value and ++n would wrap to 0, so the loop is
  // left from its end, after degree 255 is written.
  for (std::uint8_t n = 2;; ++n) {
    // In exact arithmetic this stays +1, as in 1.5 * 1 - 0.5 * 1 for n = 2, so a departure in the
    // log shows the rounding gathered by the recurrence.
    Real80 plus = LegendreStepByReciprocal(n, PlusOne, previousPlus, olderPlus);
    Real80 minus = LegendreStepByReciprocal(n, MinusOne, previousMinus, olderMinus);
    WriteEndpointLine(n, plus, minus);
    // The older value is replaced first; taking the new one first would lose P_{n-1}.
    olderPlus = previousPlus;
    previousPlus = plus;
    olderMinus = previousMinus;
    previousMinus = minus;
    if (n == LastRecurrenceDegree) break;
  }
}

void GeneratingFunctionRecurrenceCheck() {
  Real80 g = GeneratingFunction(RecurrenceAlpha, RecurrenceZ);
  Real80 s = SumOfDegreesZeroAndOne(RecurrenceAlpha, RecurrenceZ);
  WriteAlphaLine(RecurrenceAlpha, RecurrenceZ, g);
  // Starts at alpha^1 and is multiplied before use, so it holds alpha^n when the term is added:
  // 0.81 at n = 2.
  Real80 alphaN = RecurrenceAlpha;
  Real80 older = 1.0L, previous = RecurrenceZ;
  for (std::uint8_t n = 2;; ++n) {
    Real80 current = LegendreStepByReciprocal(n, RecurrenceZ, previous, older);
    alphaN = RecurrenceAlpha * alphaN;
    // At n = 2, P_2(0.95) = 0.85375, and S goes from 1.855 to 1.855 + 0.81 * 0.85375 = 2.5465375.
    s = (alphaN * current) + s;
    WriteSumLine(LogFile, n, g, s);
    older = previous;
    previous = current;
    if (n == LastRecurrenceDegree) break;
  }
}
