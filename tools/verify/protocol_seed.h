// The seminar's random generator, written anew as docs/files.md states it
// (seed' = seed * 134775813 + 1 mod 2^32, a draw below n is floor(seed' n / 2^32)),
// and the recovery of a run's seed from the sample angles its protocol prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// RandomSeed := RandomSeed * 134775813 + 1 (mod 2^32); the draw is
// floor(RandomSeed * n / 2^32), in 0 .. n - 1.
struct Generator {
  std::uint32_t seed;
};
std::uint32_t RandomBelow(Generator& generator, std::uint32_t n);

// One draw of a run in the order the pipeline makes them: its range n and the
// value the protocol shows (or nothing when its line could not be read), with
// that line.
struct Draw {
  std::uint32_t range;
  std::optional<std::uint32_t> shown;
  int line;
};

// The seed whose draws give every value shown, found from any window of them
// that a single damaged line does not touch; nothing when no seed gives them.
std::optional<std::uint32_t> RecoverSeed(const std::vector<Draw>& draws);

// The time of day h:m:s.c of a clock whose reading gives this seed, as
// "12:34:56.78", or nothing: seed = (s * 256 + c) * 65536 + h * 256 + m.
std::optional<std::string> ClockTimeOf(std::uint32_t seed);
