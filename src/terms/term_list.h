// Terms c * p^j * cos(kA) and the fixed-capacity lists that hold them:
// positions from 1 to a 16-bit count, one block of 5000 terms per list.
#pragma once

#include <cstdint>

#include "textio/real80.h"

inline constexpr int TermCapacity = 5000;
inline constexpr int MaxPower = 50;

struct TrigTerm {
  std::int8_t power;     // j, the power of p
  std::int8_t multiple;  // k, the multiple of A
  Real80 coefficient;    // c
};

struct TermList {
  TrigTerm* block = nullptr;  // TermCapacity terms while allocated
  std::uint16_t count = 0;
};

extern TermList ListA;
extern TermList ListB;
extern TermList ListC;

// Start positions of the blocks of one power in a list read from a file:
// the terms of block n are at positions PowerIndex[n] + 1 .. PowerIndex[n + 1].
inline constexpr int PowerIndexSize = MaxPower + 2;  // entries 0 .. 51
extern std::uint16_t PowerIndex[PowerIndexSize];
// Which entries of PowerIndex the last reading of a file gave; an entry that
// was never set locates no block.
extern bool PowerIndexSet[PowerIndexSize];

// Marks every entry of PowerIndex as not set.
void ClearPowerIndex();
// PowerIndex[n] := position, marked as set; n outside 0..51 is the range error 201.
void SetPowerIndex(int n, std::uint16_t position);
// Entry n marked as not set again; n outside 0..51 is the range error 201.
void UnsetPowerIndex(int n);

// The positions PowerIndex[n] + 1 .. PowerIndex[n + 1] of block n (empty when
// last < first). A power outside 0..MaxPower, or a block whose two entries
// were not both set, ends the run with the range error 201.
struct PositionRange {
  int first;
  int last;
};
PositionRange PowerBlockRange(int n);

// Allocates the whole block (error 203 when memory is exhausted); sets no count.
void AllocateTermList(TermList& list);
void ReleaseTermList(TermList& list);
// Gives back every list block still held (after a FatalError ended a stage).
void ReleaseAllTermLists();

// Position 1..count of a list. A position outside 1..TermCapacity ends the
// run with the range error 201.
[[noreturn]] void TermPositionOutOfRange();
inline TrigTerm& TermAt(TermList& list, int position) {
  if (position < 1 || position > TermCapacity || list.block == nullptr) TermPositionOutOfRange();
  return list.block[position - 1];
}
// Count + 1 and the term copied there; past TermCapacity terms the range error 201.
inline void PushTerm(TermList& list, const TrigTerm& term) {
  if (list.count >= TermCapacity || list.block == nullptr) TermPositionOutOfRange();
  list.block[list.count] = term;
  ++list.count;
}
