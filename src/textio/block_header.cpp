// WriteHeaderLine and ReadHeaderLine: the number lines that open the blocks
// of "lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res",
// "lect0301.rez" and "lect0302.rez".
#include "textio/block_header.h"

#include "textio/reading.h"

void WriteHeaderLine(TextChannel& channel, std::int64_t value, const char* note) {
  WriteInteger(channel, value, 5);
  WriteText(channel, note);
  WriteLineEnd(channel);
}

void WriteHeaderLine(TextChannel& channel, std::int64_t value, const char* before, const char* after) {
  WriteInteger(channel, value, 5);
  WriteText(channel, before);
  WriteInteger(channel, value, 1);
  WriteText(channel, after);
  WriteLineEnd(channel);
}

std::int32_t ReadHeaderLine(TextChannel& channel) {
  LineNumbers numbers;
  ReadLineNumbers(channel, 1, false, numbers);
  return numbers.integer[0];
}

BlockHeader ReadBlockHeader(TextChannel& channel) {
  BlockHeader header;
  header.number = ReadHeaderLine(channel);
  header.count = ReadHeaderLine(channel);
  return header;
}
