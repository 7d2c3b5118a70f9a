// The linear congruential generator of the sample angles, seeded once from
// the time of day: seed' = seed * 134775813 + 1 (mod 2^32).
#pragma once

#include <cstdint>

// The generator's whole state, `RandomSeed`: the driver seeds one and hands it
// to each stage that draws, so that the draws follow the order of the stages.
struct RandomGenerator {
  std::uint32_t seed = 0;
};

// `SeedFromClock`: the generator seeded from the time of day (local time).
RandomGenerator SeedFromClock();
// (s*256 + c)*65536 + h*256 + m for a time of day h:m:s and hundredths c.
std::uint32_t SeedForTimeOfDay(int hours, int minutes, int seconds, int hundredths);
// `RandomBelow`(n): first seed := seed * 134775813 + 1 (mod 2^32), then
// floor(seed * n / 2^32), in 0 .. n - 1 (0 for n = 0).
std::uint16_t RandomBelow(RandomGenerator& generator, std::uint16_t n);
