// IntPower: repeated multiplication, the rounding of every step kept, so that
// the series and the direct values of the checks see the same powers.
#include "orbit/int_power.h"

Real80 IntPower(std::uint8_t k, Real80 x) {
  Real80 result = 1.0L;
  for (int step = 1; step <= k; ++step) result = result * x;
  return result;
}
