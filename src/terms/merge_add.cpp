// AppendTerm, MoveBToA, MergeIntoB: linear merge over positions 1..count,
// no sorting, no removal; capacity checked by PushTerm.
#include "terms/merge_add.h"

void AppendTerm(char letter, TrigTerm term) {
  switch (letter) {
    case 'A':
      PushTerm(ListA, term);
      break;
    case 'B':
      PushTerm(ListB, term);
      break;
    case 'C':
      PushTerm(ListC, term);
      break;
    default:
      break;
  }
}

void MoveBToA() {
  int count = ListB.count;
  for (int i = 1; i <= count; ++i) TermAt(ListA, i) = TermAt(ListB, i);
  ListA.count = ListB.count;
  ListB.count = 0;
}

void MergeIntoB(TrigTerm t) {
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
