// ShortScientific: E(12) of the number text rules, then its 9th and 10th
// characters (the first two of the four exponent digits) left out.
#include "orbit/short_scientific.h"

#include "textio/format.h"

namespace {

constexpr int ScientificWidth = 12;
constexpr int FirstDroppedPosition = 9;  // 1-based; so are positions 9 and 10
constexpr int DroppedCount = 2;
constexpr int FormatCapacity = 256;

}  // namespace

ShortScientificText ShortScientific(Real80 x) {
  char full[FormatCapacity];
  int length = FormatRealInto(x, ScientificWidth, NoDecimals, full);
  ShortScientificText result{};
  int kept = 0;
  for (int position = 1; position <= length && kept < ShortScientificLength; ++position) {
    if (position >= FirstDroppedPosition && position < FirstDroppedPosition + DroppedCount) continue;
    result.text[kept++] = full[position - 1];
  }
  result.text[kept] = 0;
  return result;
}
