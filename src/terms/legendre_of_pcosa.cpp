// Substitution z^i -> (p cos A)^i in the Legendre coefficients: no merging,
// since each power of z contributes terms of one power of p only.
#include "terms/legendre_of_pcosa.h"

#include "legendre/table_lines.h"
#include "terms/term_lines.h"
#include "terms/term_list.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/reading.h"

namespace {

// An entry is kept only for a position within the stored terms: a block that
// starts or ends past them stays as never given, and its use is a range error.
void NotePowerIndex(int n, int counted) {
  if (counted <= TermCapacity) {
    SetPowerIndex(n, static_cast<std::uint16_t>(counted));
  } else {
    UnsetPowerIndex(n);
  }
}

}  // namespace

void ReadPowerExpansions() {
  TextChannel reader;
  OpenForReading(reader, "lect0201.rez");
  ListB.count = 0;
  ClearPowerIndex();
  // Terms counted; only the first TermCapacity are stored, and the count
  // stops one above, which already marks every later position as not stored.
  int counted = 0;
  bool anyBlock = false;
  std::uint8_t n = 0;
  while (!AtEndOfData(reader)) {
    BlockHeader header = ReadBlockHeader(reader);
    n = Low8Unsigned(header.number);
    std::uint8_t m = Low8Unsigned(header.count);
    anyBlock = true;
    if (n <= MaxPower) NotePowerIndex(n, counted);
    for (int t = 1; t <= m; ++t) {
      if (counted <= TermCapacity) ++counted;
      if (counted <= TermCapacity) {
        TermAt(ListB, counted) = ReadTermLine(reader);
        ListB.count = static_cast<std::uint16_t>(counted);
      } else {
        PassOverLine(reader);
      }
    }
  }
  // The end of the last block; PowerIndex has no entry above MaxPower + 1.
  if (anyBlock && n <= MaxPower) NotePowerIndex(n + 1, counted);
  CloseChannel(reader);
}

void AppendConstantTerm(Real80 x) { PushTerm(ListA, TrigTerm{0, 0, x}); }

void AppendScaledPower(std::uint8_t i, Real80 x) {
  if (i < 1 || i > MaxPower) FatalError(RangeError, OpIndexCheck);
  PositionRange block = PowerBlockRange(i);
  for (int q = block.first; q <= block.last; ++q) {
    if (q > ListB.count) FatalError(RangeError, OpIndexCheck);
    TrigTerm term = TermAt(ListB, q);
    term.coefficient = x * term.coefficient;
    PushTerm(ListA, term);
  }
}

void SubstitutePower(std::uint8_t i, Real80 x) {
  if (i == 0) {
    AppendConstantTerm(x);
  } else {
    AppendScaledPower(i, x);
  }
}

void WriteLegendreBlock(std::uint8_t n) {
  int m = ListA.count;
  WriteHeaderLine(ResultFile, n, "  PolLeg power P_", "(z/r)");
  WriteHeaderLine(ResultFile, m, "  number of terms");
  for (int t = 1; t <= m; ++t) WriteTermLine(ResultFile, TermAt(ListA, t));
}

namespace {

// One block of the coefficient table: degree d, then its m lines of power i
// and coefficient x; substituted only when d is the degree n being built.
void SubstituteTableBlock(TextChannel& table, std::uint8_t n) {
  ListA.count = 0;
  BlockHeader header = ReadBlockHeader(table);
  std::uint8_t d = Low8Unsigned(header.number);
  std::uint8_t m = Low8Unsigned(header.count);
  for (int t = 1; t <= m; ++t) {
    TableLine line = ReadTableLine(table);
    if (d == n) SubstitutePower(line.power, line.coefficient);
  }
  if (d == n) WriteLegendreBlock(n);
}

}  // namespace

void LegendreOfPCosAStage() {
  AllocateTermList(ListA);
  AllocateTermList(ListB);
  TextChannel table;
  OpenForReading(table, "lect0201.res");
  OpenResultFile("lect0201.rep");
  ReadPowerExpansions();
  for (int n = 2; n <= MaxPower; ++n) SubstituteTableBlock(table, static_cast<std::uint8_t>(n));
  CloseChannel(table);
  CloseResultFile();
  ReleaseTermList(ListB);
  ReleaseTermList(ListA);
}
