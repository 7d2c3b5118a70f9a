// Reading numbers back from the text files: tokens of characters above code 32,
// integers (decimal or "$" hex) and reals built as one integer then scaled once
// (the rules: docs/numbers.md, "Reading").
#pragma once

#include <cstdint>

#include "textio/channel.h"
#include "textio/parse_memory.h"
#include "textio/real80.h"

std::int32_t ReadInteger(TextChannel& channel);
// count integers one after the other, as count calls of ReadInteger.
void ReadIntegers(TextChannel& channel, std::int32_t* values, int count);
Real80 ReadReal(TextChannel& channel);
void SkipLine(TextChannel& channel);
bool AtEndOfData(TextChannel& channel);

// One line of a result file: `integers` integers (ReadIntegers), then a real
// when withReal (ReadReal), then SkipLine. The readers of every layout read
// through it and AtEndOfData, so that a file read again with the same bytes
// gives back the results of its first parse (textio/parse_memory.h).
// ReadLineNumbersFromFile reads the file itself; a channel that was
// replaying first goes back to the file, to the place the replay stood.
void ReadLineNumbersFromFile(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers);
inline void ReadLineNumbers(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers) {
  if (channel.parse.replaying && RecallLine(channel.parse, integers, withReal, numbers)) return;
  ReadLineNumbersFromFile(channel, integers, withReal, numbers);
}
// A line passed over without its numbers (SkipLine), as ReadLineNumbers.
inline void PassOverLine(TextChannel& channel) {
  LineNumbers none;
  ReadLineNumbers(channel, 0, false, none);
}

// Consecutive lines of one shape, `integers` integers then a real, handed to
// a reader at once: from a replayed parse, the results kept for them, read
// where they stand; otherwise one line read now (ReadLineNumbers) and held in
// the reader's LineRoom in the same packed form. Valid until the next
// reading of any channel or use of the room. Integer i of line n comes as
// its low 16 bits.
struct LineRun {
  TapeLines lines;
};
struct LineRoom {
  unsigned char bytes[LongestTapeEntry + TapeSlack];
};
// One line read into the room; kept out of the readers' loops, one copy for
// each shape of line.
template <int Integers>
[[gnu::noinline]] void ReadOneLineInto(TextChannel& channel, LineRoom& room) {
  LineNumbers numbers;
  ReadLineNumbers(channel, Integers, true, numbers);
  // The room keeps the low 16 bits of each integer: two bytes each, as on the tape.
  EncodeTapeLine(room.bytes, Integers, true, false, numbers);
}
// At least one and at most `most` lines. Either way the lines lie
// TapeLineBytes apart, a constant of the shape for the loops that read them.
template <int Integers>
inline LineRun ReadLineRun(TextChannel& channel, int most, LineRoom& room) {
  LineRun run{RecallLinesInPlace(channel.parse, Integers, most)};
  if (run.lines.count == 0) {
    ReadOneLineInto<Integers>(channel, room);
    run.lines = TapeLines{room.bytes, 1, TapeLineBytes(Integers, true)};
  }
  return run;
}
inline int LineCount(const LineRun& run) { return run.lines.count; }
inline std::int32_t LineInteger(const LineRun& run, int n, int i) { return TapeLineInteger(run.lines, n, i); }
inline Real80 LineReal(const LineRun& run, int n) { return TapeLineReal(run.lines, n); }

// Whether the channel replays a kept parse (benchmarks, tests).
inline bool ReplaysParse(const TextChannel& channel) { return channel.parse.replaying; }

// The low 8 or 16 bits of a number read, as a stage keeps it.
inline std::uint8_t Low8Unsigned(std::int32_t v) { return static_cast<std::uint8_t>(v); }
inline std::int8_t Low8Signed(std::int32_t v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v)); }
inline std::uint16_t Low16Unsigned(std::int32_t v) { return static_cast<std::uint16_t>(v); }

// The same token rules on a text in memory (tests, benchmarks), for tokens
// of at most 32 (integer) or 64 (real) characters as a channel takes them:
// returns false where the channel would end the run with error 106.
bool ParseIntegerToken(const char* token, int length, std::int32_t& value);
bool ParseRealToken(const char* token, int length, Real80& value);
