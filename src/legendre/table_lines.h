// One coefficient per text line in the Legendre table "lect0201.res":
// I(5) power i, "  ", F(45,16) coefficient, then "  *z^i" for the human reader.
#pragma once

#include <cstdint>

#include "textio/channel.h"
#include "textio/real80.h"

struct TableLine {
  std::uint8_t power;  // i, the power of z (low 8 bits of the number read)
  Real80 coefficient;
};

void WriteTableLine(TextChannel& channel, int power, Real80 coefficient);

// Reads the power and the coefficient at the start of a line, then skips the rest.
TableLine ReadTableLine(TextChannel& channel);
