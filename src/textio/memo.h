// A table of values that one check asks for again and again: cos(m*A) for
// each multiple m, x^j for each power j. The same function on the same
// argument gives the same Real80, so each value is computed once per check.
#pragma once

#include <cstddef>
#include <cstdint>

#include "textio/real80.h"

template <int Size>
struct MemoTable {
  Real80 value[static_cast<std::size_t>(Size)];
  std::uint32_t stamp[static_cast<std::size_t>(Size)] = {};  // an entry is valid when it carries the generation
  std::uint32_t generation = 0;
};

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
