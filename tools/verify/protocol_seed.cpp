// The generator and the seed recovery. A draw r of range n tells that the
// state after the step lies in [ceil(r 2^32 / n), ceil((r + 1) 2^32 / n)), so
// the states that give the first shown draw of a window are walked one by one
// (at most 2^32 / n of them) and each is stepped on through the window's other
// draws; the seed is then the state stepped back to before the first draw.
#include "protocol_seed.h"

#include <cstdio>

namespace {

constexpr std::uint32_t Multiplier = 134775813u;
// The inverse of the multiplier modulo 2^32 (Multiplier * Inverse = 1 mod 2^32).
constexpr std::uint32_t InverseOf(std::uint32_t a) {
  std::uint32_t x = a;  // Newton's iteration doubles the correct low bits
  for (int i = 0; i < 5; ++i) x *= 2u - a * x;
  return x;
}
constexpr std::uint32_t Inverse = InverseOf(Multiplier);
static_assert(Multiplier * Inverse == 1u);

std::uint32_t Step(std::uint32_t state) { return state * Multiplier + 1u; }
std::uint32_t StepBack(std::uint32_t state) { return (state - 1u) * Inverse; }
std::uint32_t DrawOf(std::uint32_t state, std::uint32_t n) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * n) >> 32);
}

// Shown draws a window must match beyond its first: far more than the 32 bits of a seed.
constexpr int WindowDraws = 12;
// Windows tried, each starting at a later shown draw, past damaged ones.
constexpr int Windows = 4;
// A window starts at a draw of a wide range: fewer states give its value.
constexpr std::uint32_t WideRange = 256;

bool WindowMatches(const std::vector<Draw>& draws, std::size_t first, std::uint32_t state) {
  int matched = 0;
  for (std::size_t d = first + 1; d < draws.size() && matched < WindowDraws; ++d) {
    state = Step(state);
    if (!draws[d].shown) continue;
    if (DrawOf(state, draws[d].range) != *draws[d].shown) return false;
    ++matched;
  }
  return matched == WindowDraws;
}

std::optional<std::uint32_t> SeedFromWindow(const std::vector<Draw>& draws, std::size_t first) {
  const Draw& draw = draws[first];
  if (draw.range == 0 || *draw.shown >= draw.range) return std::nullopt;
  std::uint64_t low = ((static_cast<std::uint64_t>(*draw.shown) << 32) + draw.range - 1) / draw.range;
  std::uint64_t high = ((static_cast<std::uint64_t>(*draw.shown + 1) << 32) + draw.range - 1) / draw.range;
  for (std::uint64_t s = low; s < high; ++s) {
    auto state = static_cast<std::uint32_t>(s);
    if (!WindowMatches(draws, first, state)) continue;
    for (std::size_t back = 0; back <= first; ++back) state = StepBack(state);
    return state;
  }
  return std::nullopt;
}

}  // namespace

std::uint32_t RandomBelow(Generator& generator, std::uint32_t n) {
  generator.seed = Step(generator.seed);
  return DrawOf(generator.seed, n);
}

std::optional<std::uint32_t> RecoverSeed(const std::vector<Draw>& draws) {
  int tried = 0;
  for (std::size_t first = 0; first < draws.size() && tried < Windows; ++first) {
    if (!draws[first].shown || draws[first].range < WideRange) continue;
    ++tried;
    if (std::optional<std::uint32_t> seed = SeedFromWindow(draws, first)) return seed;
  }
  return std::nullopt;
}

std::optional<std::string> ClockTimeOf(std::uint32_t seed) {
  std::uint32_t high = seed >> 16, low = seed & 0xFFFFu;
  std::uint32_t s = high >> 8, c = high & 0xFFu, h = low >> 8, m = low & 0xFFu;
  if (s >= 60 || c >= 100 || h >= 24 || m >= 60) return std::nullopt;
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", h, m, s, c);
  return std::string(text);
}
