// The sample-angle generator: seed' = seed * 134775813 + 1 mod 2^32, and
// RandomBelow(n) = floor(seed' * n / 2^32).
#include "runtime/random.h"

#include <ctime>

std::uint32_t SeedForTimeOfDay(int hours, int minutes, int seconds, int hundredths) {
  // Each field fits in one byte, so none overlaps: 13:45:30 with 25 hundredths gives high 7705,
  // low 3373 and seed 0x1E190D2D.
  std::uint32_t high = static_cast<std::uint32_t>(seconds) * 256u + static_cast<std::uint32_t>(hundredths);
  std::uint32_t low = static_cast<std::uint32_t>(hours) * 256u + static_cast<std::uint32_t>(minutes);
  return high * 65536u + low;
}

RandomGenerator SeedFromClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  int hundredths = static_cast<int>(now.tv_nsec / 10000000L);
  return RandomGenerator{SeedForTimeOfDay(local.tm_hour, local.tm_min, local.tm_sec, hundredths)};
}

std::uint16_t RandomBelow(RandomGenerator& generator, std::uint16_t n) {
  // Unsigned wraparound does the mod 2^32; the seed advances even when n is 0.
  generator.seed = generator.seed * 134775813u + 1u;
  // The product needs 64 bits, since the result is its upper half: seed 0x80000000 with n = 360
  // gives 180.
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(generator.seed) * n) >> 32);
}
