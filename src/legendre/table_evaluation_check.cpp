// TableEvaluationCheck: s1 = sum c_k (+1)^k and s2 = sum c_k (-1)^k over the
// term lines of each block, products and sums rounded in the order of the lines.
#include "legendre/table_evaluation_check.h"

#include <cstdint>

#include "legendre/powers_table.h"
#include "legendre/table_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "textio/reading.h"

namespace {

constexpr Real80 PlusOne = 1.0L;
constexpr Real80 MinusOne = -1.0L;
constexpr std::uint8_t FirstDegreeOffScreen = 20;

// "    n    i" then z and Pn(z) right-aligned over each pair of columns.
void WriteColumnHeader(TextChannel& channel) {
  WriteText(channel, "    n");
  WriteText(channel, "    i");
  WriteChar(channel, 'z', 10);
  WriteText(channel, "Pn(z)", 22);
  WriteChar(channel, 'z', 10);
  WriteText(channel, "Pn(z)", 22);
  WriteLineEnd(channel);
}

// I(5) n, I(5) m, F(10,1) z1, F(22,16) s1, F(10,1) z2, F(22,16) s2.
void WriteSumsLine(TextChannel& channel, std::uint8_t n, std::uint8_t m, Real80 s1, Real80 s2) {
  WriteInteger(channel, n, 5);
  WriteInteger(channel, m, 5);
  WriteReal(channel, PlusOne, 10, 1);
  WriteReal(channel, s1, 22, 16);
  WriteReal(channel, MinusOne, 10, 1);
  WriteReal(channel, s2, 22, 16);
  WriteLineEnd(channel);
}

}  // namespace

void TableEvaluationCheck(TextChannel& table) {
  PowersTable t1, t2;
  ReopenForReading(table);
  FillPowersTable(PlusOne, t1);
  FillPowersTable(MinusOne, t2);
  WriteColumnHeader(LogFile);
  while (!AtEndOfData(table)) {
    BlockHeader header = ReadBlockHeader(table);
    std::uint8_t n = Low8Unsigned(header.number);
    std::uint8_t m = Low8Unsigned(header.count);
    Real80 s1 = 0.0L;
    Real80 s2 = 0.0L;
    for (int t = 1; t <= m; ++t) {
      TableLine line = ReadTableLine(table);
      s1 = (line.coefficient * PowerEntry(t1, line.power)) + s1;
      s2 = (line.coefficient * PowerEntry(t2, line.power)) + s2;
    }
    if (n < FirstDegreeOffScreen) WriteSumsLine(Screen, n, m, s1, s2);
    WriteSumsLine(LogFile, n, m, s1, s2);
  }
  CloseChannel(table);
}
