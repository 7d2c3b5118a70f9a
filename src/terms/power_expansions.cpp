// The power loop of the expansions of p cos A and 1 + p cos A: each power is
// the previous one times the fixed factor in ListC, merge-added into ListB.
#include "terms/power_expansions.h"

#include "terms/merge_add.h"
#include "terms/term_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"

namespace {

// Builds successive powers by passing products between lists: ListB holds the newest product,
// MoveBToA hands it to ListA as the left factor, and the next product is formed in the emptied
// ListB. The lists must be allocated before the set-up, since appending to a list without a block
// is a range error. The set-up leaves the zeroth power in ListB, so the first round needs no
// special case.
void EmptyPowerLists() {
  ListA.count = 0;
  ListB.count = 0;
  ListC.count = 0;
}

}  // namespace

void SetUpPowersOfPCosA() {
  EmptyPowerLists();
  AppendTerm('B', TrigTerm{0, 0, 1.0L});
  AppendTerm('C', TrigTerm{1, 1, 1.0L});
}

void SetUpPowersOfOnePlusPCosA() {
  EmptyPowerLists();
  AppendTerm('B', TrigTerm{0, 0, 1.0L});
  AppendTerm('C', TrigTerm{0, 0, 1.0L});
  AppendTerm('C', TrigTerm{1, 1, 1.0L});
}

// Squaring p cos A, (1,1,1) times (1,1,1) gives 0.5 at the pair (2,0) and 0.5 at (2,2). When
// either multiple is 0, both halves carry the same pair and MergeIntoB adds them back to the full
// coefficient.
void MultiplyTerms(TrigTerm x, TrigTerm y) {
  TrigTerm r;
  r.power = static_cast<std::int8_t>(x.power + y.power);
  r.coefficient = (x.coefficient * 0.5L) * y.coefficient;
  int difference = x.multiple - y.multiple;
  r.multiple = static_cast<std::int8_t>(difference < 0 ? -difference : difference);
  MergeIntoB(r);
  r.multiple = static_cast<std::int8_t>(x.multiple + y.multiple);
  MergeIntoB(r);
}

void MultiplyAByC() {
  // ListB must be empty before BeginIndexedMerge, which otherwise leaves the table off, so that
  // each merge walks the list.
  ListB.count = 0;
  int countA = ListA.count;
  int countC = ListC.count;
  BeginIndexedMerge();
  for (int i = 1; i <= countA; ++i) {
    for (int j = 1; j <= countC; ++j) MultiplyTerms(TermAt(ListA, i), TermAt(ListC, j));
  }
  EndIndexedMerge();
}

void WritePowerBlock(TextChannel& powers, std::uint8_t n) {
  int m = ListB.count;
  WriteText(Screen, "power is");
  WriteInteger(Screen, n, 4);
  WriteText(Screen, "  number of terms is");
  WriteInteger(Screen, m, 10);
  WriteLineEnd(Screen);

  WriteHeaderLine(powers, n, "  power");
  WriteHeaderLine(powers, m, "  number of terms");
  for (int t = 1; t <= m; ++t) WriteTermLine(powers, TermAt(ListB, t));
}

void ExpandPowers(TextChannel& powers) {
  for (int n = 1; n <= MaxPower; ++n) {
    MoveBToA();
    MultiplyAByC();
    WritePowerBlock(powers, static_cast<std::uint8_t>(n));
  }
}

void AllocatePowerLists() {
  AllocateTermList(ListA);
  AllocateTermList(ListB);
  AllocateTermList(ListC);
}

void ReleasePowerLists() {
  ReleaseTermList(ListC);
  ReleaseTermList(ListB);
  ReleaseTermList(ListA);
}

void PowersOfPCosAStage() {
  OpenResultFile("lect0201.rez");
  AllocatePowerLists();
  SetUpPowersOfPCosA();
  ExpandPowers(ResultFile);
  CloseResultFile();
  ReleasePowerLists();
}
