// What was parsed from a file, kept for the next reading of the same bytes:
// the file's bytes once, and a tape of the results of its line readings and
// end-of-data tests, values packed (small integers in a byte or two).
#pragma once

#include <cstdint>

#include "textio/channel.h"
#include "textio/real80.h"

// The numbers at the start of one line, as ReadLineNumbers gives them.
inline constexpr int MaxLineIntegers = 8;
struct LineNumbers {
  std::int32_t integer[MaxLineIntegers];
  Real80 real;
};

// One file's parse. The bytes are those of the whole file when the parse
// ended (complete); the tape holds the results in the order they were read.
struct ParseRecord {
  char name[ChannelNameCapacity + 1];
  unsigned char* bytes;
  std::uint32_t byteCount;
  std::uint32_t byteCapacity;
  unsigned char* tape;
  std::uint32_t tapeLength;
  std::uint32_t tapeCapacity;
  bool complete;   // the bytes are the whole file's
  bool extending;  // a channel reads on past the end of the tape and adds to it
  bool abandoned;  // a reading that the tape cannot hold was made; freed at close
  bool forgotten;  // its name was opened for writing; freed when no channel uses it
  int users;       // channels recording or replaying it
  std::uint32_t lastUse;
};

// Called by the channel when a regular file of `size` bytes has been opened
// for reading: reads the whole file and compares it with the bytes of an
// earlier parse of that name; on equality the channel replays that parse,
// otherwise it reads the file afresh from its first byte and keeps the new parse.
void AttachParseMemory(TextChannel& channel, std::int64_t size);
// The channel is closed (or given up): a parse being kept is completed with
// the rest of the file's bytes.
void DetachParseMemory(TextChannel& channel);
// A block of the file just read while a parse is being kept.
void KeepFileBytes(TextChannel& channel, const unsigned char* bytes, int count);
// The results of the parses of this name are no longer valid.
void ForgetParsedFile(const char* name);
// Every parse forgotten (tests).
void ForgetAllParsedFiles();

// A reading that is not a line of numbers nor an end-of-data test: a
// replaying channel goes on reading the file itself from the same place, a
// recording one stops keeping its parse.
void LeaveParseMemory(TextChannel& channel);

// Replay: true with the line's numbers when the next result on the tape is a
// line of this shape; otherwise the channel goes on reading the file itself.
bool RecallLineSlowly(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers);
inline bool RecallLine(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers);
bool RecallEndOfData(TextChannel& channel, bool& atEnd);
// Recording: the results of a line or an end-of-data test just read.
void KeepLine(TextChannel& channel, int integers, bool withReal, const LineNumbers& numbers);
void KeepEndOfData(TextChannel& channel, bool atEnd);

// Whether the channel is replaying, and the bytes kept in all (benchmarks, tests).
inline bool ReplaysParse(const TextChannel& channel) { return channel.replaying; }
std::uint64_t ParseMemoryBytes();

// Tape entries: one tag byte, then the integers (zigzag, seven bits a byte),
// then the ten bytes of the real (sign, exponent and 64-bit significand).
inline constexpr unsigned char TapeEndOfDataNo = 0x01;
inline constexpr unsigned char TapeEndOfDataYes = 0x02;
inline constexpr unsigned char TapeLine = 0x80;
inline constexpr unsigned char TapeLineWithReal = 0x10;
inline constexpr int TapeRealBytes = 10;

inline unsigned char TapeLineTag(int integers, bool withReal) {
  return static_cast<unsigned char>(TapeLine | (withReal ? TapeLineWithReal : 0) | integers);
}

// The common entry, taken here: the tag expected and every integer in one byte.
inline bool RecallLine(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers) {
  const ParseRecord& record = *channel.record;
  const unsigned char* t = record.tape + channel.replayAt;
  if (channel.replayAt + 1 + integers + TapeRealBytes > record.tapeLength || *t != TapeLineTag(integers, withReal)) {
    return RecallLineSlowly(channel, integers, withReal, numbers);
  }
  unsigned char all = 0;
  for (int i = 1; i <= integers; ++i) all |= t[i];
  if (all >= 0x80) return RecallLineSlowly(channel, integers, withReal, numbers);
  for (int i = 0; i < integers; ++i) {
    std::uint32_t u = t[1 + i];
    numbers.integer[i] = static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1u)));
  }
  t += 1 + integers;
  if (withReal) {
    numbers.real = 0.0L;
    __builtin_memcpy(&numbers.real, t, TapeRealBytes);
    t += TapeRealBytes;
  }
  channel.replayAt = static_cast<std::uint32_t>(t - record.tape);
  return true;
}
