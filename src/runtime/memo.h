// A table of values that one check asks for again and again: cos(m*A) for
// each multiple m, x^j for each power j. The same function on the same
// argument gives the same Real80, so each value is computed once per check.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "textio/real80.h"

template <int Size>
struct MemoTable {
  Real80 value[static_cast<std::size_t>(Size)];
  std::uint32_t stamp[static_cast<std::size_t>(Size)] = {};  // an entry is valid when it carries the generation
  std::uint32_t generation = 0;
  // Keys 0 .. rangeEnd - 1 are all remembered when rangeStamp is the generation.
  std::uint32_t rangeStamp = 0;
  int rangeEnd = 0;
};

// The keys from 0 up that the current check has all remembered.
template <int Size>
inline int RememberedRange(const MemoTable<Size>& memo) {
  return memo.rangeStamp == memo.generation ? memo.rangeEnd : 0;
}

template <int Size>
inline void NoteRememberedRange(MemoTable<Size>& memo, int end) {
  memo.rangeEnd = end;
  memo.rangeStamp = memo.generation;
}

// Forgets every value: the next check has another argument.
template <int Size>
inline void StartMemo(MemoTable<Size>& memo) {
  ++memo.generation;
}

template <int Size>
inline bool Recall(const MemoTable<Size>& memo, int key, Real80& value) {
  if (memo.stamp[key] != memo.generation) return false;
  value = memo.value[key];
  return true;
}

template <int Size>
inline void Remember(MemoTable<Size>& memo, int key, Real80 value) {
  memo.value[key] = value;
  memo.stamp[key] = memo.generation;
}

template <int Size>
inline bool IsRemembered(const MemoTable<Size>& memo, int key) {
  return memo.stamp[key] == memo.generation;
}

// The value of a key that the current check has already remembered.
template <int Size>
inline Real80 Remembered(const MemoTable<Size>& memo, int key) {
  return memo.value[key];
}

// cos(multiple * A), computed once per key within the memo's current check.
template <int Size>
inline Real80 RecalledCosine(MemoTable<Size>& memo, int key, Real80 multiple, Real80 A) {
  Real80 value;
  if (!Recall(memo, key, value)) {
    value = cosl(multiple * A);
    Remember(memo, key, value);
  }
  return value;
}

// cos(m * A) remembered for every m from 0 to highest (a cosine of a finite
// argument raises no fault, so values computed ahead change nothing).
template <int Size>
inline void RememberCosinesThrough(MemoTable<Size>& memo, int highest, Real80 A) {
  int from = RememberedRange(memo);
  if (highest < from) return;
  for (int m = from; m <= highest; ++m) RecalledCosine(memo, m, static_cast<Real80>(m), A);
  NoteRememberedRange(memo, highest + 1);
}
