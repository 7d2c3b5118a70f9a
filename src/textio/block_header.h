// The two lines that open every block of a result file: a line that begins
// with the block's number (degree, power or order), then a line that begins
// with its count of term lines; both carry annotation after the number.
#pragma once

#include <cstdint>

#include "textio/channel.h"

struct BlockHeader {
  std::int32_t number;
  std::int32_t count;
};

// I(5) value, then the note as it stands, NL.
void WriteHeaderLine(TextChannel& channel, std::int64_t value, const char* note);
// I(5) value, then a note that repeats the value: before, I(1) value, after, NL.
void WriteHeaderLine(TextChannel& channel, std::int64_t value, const char* before, const char* after);

// The integer at the start of a line; the rest of the line is passed over.
std::int32_t ReadHeaderLine(TextChannel& channel);
// The number line, then the count line.
BlockHeader ReadBlockHeader(TextChannel& channel);
