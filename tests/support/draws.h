// The sample angles' generator as its definition gives it, for tests that
// reproduce a run's draws: seed' = seed * 134775813 + 1 (mod 2^32), and the
// draw below n is seed' * n / 2^32.
#pragma once

#include <cstdint>

struct Draws {
  std::uint32_t seed;
  std::uint16_t Below(std::uint16_t n) {
    seed = seed * 134775813u + 1u;
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
  }
};
