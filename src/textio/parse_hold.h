// A channel's hold on the kept parse of the file it reads (the store:
// textio/parse_memory.h): the record it keeps or replays, and where.
#pragma once

#include <cstdint>

// The longest name of a file, as a channel and a kept parse hold it.
inline constexpr int FileNameCapacity = 79;

struct ParseRecord;

struct ParseHold {
  ParseRecord* record = nullptr;  // none: the file is read as it is
  bool replaying = false;         // true: the results come from the record's tape
  std::uint32_t replayAt = 0;     // replaying: the next byte of the tape
};
