// Allocation and checked access of the term lists.
#include "terms/term_list.h"

#include "runtime/blocks.h"
#include "textio/fatal.h"

TermList ListA;
TermList ListB;
TermList ListC;
std::uint16_t PowerIndex[PowerIndexSize];
bool PowerIndexSet[PowerIndexSize];

void AllocateTermList(TermList& list) {
  // A repeated allocation gives back the old block first; the count is untouched, so callers must
  // reset it before using the list.
  if (list.block != nullptr) ReleaseBlock(list.block);
  list.block = static_cast<TrigTerm*>(AllocateBlock(sizeof(TrigTerm) * TermCapacity));
}

void ReleaseTermList(TermList& list) {
  ReleaseBlock(list.block);
  // With a null block, TermAt and PushTerm report a range error instead of reaching released
  // memory.
  list.block = nullptr;
  list.count = 0;
}

void ReleaseAllTermLists() {
  ReleaseTermList(ListC);
  ReleaseTermList(ListB);
  ReleaseTermList(ListA);
}

void TermPositionOutOfRange() { FatalError(RangeError, OpIndexCheck); }

void ClearPowerIndex() {
  // Old positions remain in PowerIndex, but PowerBlockRange checks the flags before reading them.
  for (int n = 0; n < PowerIndexSize; ++n) PowerIndexSet[n] = false;
}

void SetPowerIndex(int n, std::uint16_t position) {
  if (n < 0 || n >= PowerIndexSize) FatalError(RangeError, OpIndexCheck);
  PowerIndex[n] = position;
  PowerIndexSet[n] = true;
}

void UnsetPowerIndex(int n) {
  if (n < 0 || n >= PowerIndexSize) FatalError(RangeError, OpIndexCheck);
  PowerIndexSet[n] = false;
}

PositionRange PowerBlockRange(int n) {
  if (n < 0 || n > MaxPower) FatalError(RangeError, OpIndexCheck);
  if (!PowerIndexSet[n] || !PowerIndexSet[n + 1]) FatalError(RangeError, OpIndexCheck);
  // Entries 1 and 3 for n = 2 give positions 2..3; equal entries give an empty range.
  return PositionRange{PowerIndex[n] + 1, PowerIndex[n + 1]};
}
