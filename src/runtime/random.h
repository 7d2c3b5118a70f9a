// The linear congruential generator of the sample angles, seeded once from
// the time of day: seed' = seed * 134775813 + 1 (mod 2^32).
#pragma once

#include <cstdint>

extern std::uint32_t RandomSeed;

void SeedFromClock();
// (s*256 + c)*65536 + h*256 + m for a time of day h:m:s and hundredths c.
std::uint32_t SeedForTimeOfDay(int hours, int minutes, int seconds, int hundredths);
std::uint16_t RandomBelow(std::uint16_t n);
