// AppendTerm, MoveBToA, MergeIntoB: linear merge over positions 1..count,
// no sorting, no removal; capacity checked by PushTerm.
#include "terms/merge_add.h"

namespace {

// The list a letter names; none for a letter other than A, B and C.
TermList* ListNamed(char letter) {
  if (letter == 'A') return &ListA;
  if (letter == 'B') return &ListB;
  if (letter == 'C') return &ListC;
  return nullptr;
}

}  // namespace

void AppendTerm(char letter, TrigTerm term) {
  if (TermList* list = ListNamed(letter)) PushTerm(*list, term);
}

void MoveBToA() {
  int count = ListB.count;
  for (int i = 1; i <= count; ++i) TermAt(ListA, i) = TermAt(ListB, i);
  ListA.count = ListB.count;
  ListB.count = 0;
}

namespace {

struct PairPosition {
  std::uint32_t generation;  // the entry is valid only for the current one
  std::uint16_t position;
};

struct PairIndexState {
  bool active = false;
  std::uint32_t generation = 0;
  std::uint16_t known = 0;  // the count of ListB that the table has seen
  PairPosition entry[256 * 256];
};

PairIndexState PairIndex;

inline int PairKey(const TrigTerm& t) {
  return static_cast<std::uint8_t>(t.power) << 8 | static_cast<std::uint8_t>(t.multiple);
}

// The indexed form of the merge; false when the table does not describe ListB.
bool MergeByIndex(const TrigTerm& t) {
  if (!PairIndex.active || PairIndex.known != ListB.count) {
    PairIndex.active = false;
    return false;
  }
  PairPosition& slot = PairIndex.entry[PairKey(t)];
  if (slot.generation == PairIndex.generation) {
    TrigTerm& held = TermAt(ListB, slot.position);
    held.coefficient = held.coefficient + t.coefficient;
    return true;
  }
  PushTerm(ListB, t);
  slot.generation = PairIndex.generation;
  slot.position = ListB.count;
  PairIndex.known = ListB.count;
  return true;
}

}  // namespace

void BeginIndexedMerge() {
  PairIndex.active = ListB.count == 0;
  PairIndex.known = 0;
  ++PairIndex.generation;
}

void EndIndexedMerge() { PairIndex.active = false; }

void MergeIntoB(TrigTerm t) {
  if (MergeByIndex(t)) return;
  int count = ListB.count;
  for (int i = 1; i <= count; ++i) {
    TrigTerm& held = TermAt(ListB, i);
    if (held.power == t.power && held.multiple == t.multiple) {
      held.coefficient = held.coefficient + t.coefficient;
      return;
    }
  }
  PushTerm(ListB, t);
}
