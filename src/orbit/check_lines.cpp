// The difference column and the recalled powers of the radius-power and the
// variant checks.
#include "orbit/check_lines.h"

#include <cmath>

#include "orbit/int_power.h"
#include "orbit/short_scientific.h"

bool ShowsFixedDifference(Real80 diff) { return std::fabs(diff) >= FixedFormDifference; }

void WriteDifference(TextChannel& channel, Real80 diff, int decimals) {
  if (ShowsFixedDifference(diff)) {
    WriteReal(channel, diff, 30, decimals);
  } else {
    WriteText(channel, ShortScientific(diff).text, 22);
  }
}
