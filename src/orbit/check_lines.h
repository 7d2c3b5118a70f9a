// What the orbit checks share: the range of direct values whose block is
// shown, the difference written in fixed notation or in the short form,
// and the powers recalled within one check.
#pragma once

#include <cstdint>

#include "orbit/int_power.h"
#include "textio/channel.h"
#include "runtime/memo.h"
#include "textio/real80.h"

// A block is shown when SmallestShownDirect < direct < LargestShownDirect;
// from FixedFormDifference on, its difference is shown in fixed notation.
inline constexpr Real80 SmallestShownDirect = 1e-15L;
inline constexpr Real80 LargestShownDirect = 1e16L;
inline constexpr Real80 FixedFormDifference = 1e-15L;

bool ShowsFixedDifference(Real80 diff);

// F(30,decimals) diff from FixedFormDifference on, otherwise T(short form,22).
void WriteDifference(TextChannel& channel, Real80 diff, int decimals);

// x^k by IntPower, computed once per k within the memo's current check.
inline Real80 RecalledPower(MemoTable<256>& memo, std::uint8_t k, Real80 x) {
  Real80 value;
  if (!Recall(memo, k, value)) {
    value = IntPower(k, x);
    Remember(memo, k, value);
  }
  return value;
}

// x^k remembered for every k from 0 to highest. |x^k| <= max(1, |x^highest|),
// so the powers computed ahead overflow only where x^highest, which the
// check needs, overflows itself.
inline void RememberPowersThrough(MemoTable<256>& memo, int highest, Real80 x) {
  int from = RememberedRange(memo);
  if (highest < from) return;
  for (int k = from; k <= highest; ++k) RecalledPower(memo, static_cast<std::uint8_t>(k), x);
  NoteRememberedRange(memo, highest + 1);
}
