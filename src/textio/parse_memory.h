// What was parsed from a file, kept for the next reading of the same bytes:
// the file's bytes once, and a tape of the results of its line readings and
// end-of-data tests, values packed (integers in two bytes where they fit).
// A store: it encodes, keeps and decodes, and reads no file. Its users read:
// the channel compares and completes a file's bytes (channel.cpp), the reader
// goes back to the file when a replay cannot serve (reading.cpp).
// The tape's rules: docs/numbers.md, "The tape of kept parses".
#pragma once

#include <cstdint>

#include "textio/parse_hold.h"
#include "textio/real80.h"

// The numbers at the start of one line, as ReadLineNumbers gives them.
inline constexpr int MaxLineIntegers = 8;
struct LineNumbers {
  std::int32_t integer[MaxLineIntegers];
  Real80 real;
};

// A real as it stands on the tape: ten bytes at any address, loaded by the
// x87 directly (it needs no alignment), never assembled in memory first.
typedef Real80 TapeReal __attribute__((aligned(1), may_alias));

// One file's parse. The bytes are those of the whole file when the parse
// ended (complete); the tape holds the results in the order they were read.
struct ParseRecord {
  char name[FileNameCapacity + 1];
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

// ---- Records, for the channel's opening and closing (textio/channel.cpp)

// Whether a file of `size` bytes may have its parse kept.
bool MayKeepParseOf(std::int64_t size);
// The valid record of this name, or none.
ParseRecord* KeptParseNamed(const char* name);
// The hold replays the record (its bytes have been found equal to the file's).
void StartReplay(ParseHold& hold, ParseRecord* record);
// The record, that no channel uses, is given up.
void DiscardParse(ParseRecord* record);
// A new record for the file of this name and size, which the hold is to
// keep; the hold stays empty when there is no room.
void StartKeepingParse(ParseHold& hold, const char* name, std::int64_t size);
// Bytes of the file just read while a parse is being kept.
void KeepFileBytes(ParseHold& hold, const unsigned char* bytes, int count);
// Room for `count` more bytes of the file, to be read into it and then
// counted by KeptFileBytesAdded; nullptr (and the parse given up) when the
// record cannot grow.
unsigned char* RoomForFileBytes(ParseHold& hold, int count);
void KeptFileBytesAdded(ParseHold& hold, int count);
// The channel is closed (or given up): a parse being kept is complete when
// wholeFile says that its bytes are now the whole file's, otherwise given up.
void LetGoOfHold(ParseHold& hold, bool wholeFile);
// The results of the parses of this name are no longer valid.
void ForgetParsedFile(const char* name);
// Every parse forgotten; a parse still in use by an open channel goes when
// the channel lets it go (the end of a run, and tests).
void ForgetAllParsedFiles();

// ---- Readings (textio/reading.cpp)

// A recording hold stops keeping its parse (a reading the tape cannot hold
// was made); one that replays lets go of the parse it replays.
void StopKeepingParse(ParseHold& hold);
// The hold no longer uses the record (freed when nobody does and it was
// given up or forgotten).
void LetGoOfParse(ParseRecord* record);
// A channel that stopped replaying at tape entry `at` and has read the file
// up to the same place: true when it is to add its further results to the
// tape (it stopped at the tape's end and no other channel extends it), and
// the record is then marked as being extended.
bool ExtendsTapeFrom(ParseRecord& record, std::uint32_t at);

// Replay: true with the line's numbers when the next result on the tape is a
// line of this shape. False otherwise, with the hold as it was: the reader
// then goes back to the file itself (reading.cpp).
bool RecallLineSlowly(ParseHold& hold, int integers, bool withReal, LineNumbers& numbers);
inline bool RecallLine(ParseHold& hold, int integers, bool withReal, LineNumbers& numbers);
bool RecallEndOfData(ParseHold& hold, bool& atEnd);
// Replay of up to `most` consecutive lines of this shape with a real (their
// integers in two bytes each), read where they stand on the tape: valid until
// the next reading of any channel. Count 0 when the hold does not replay or
// its next entry is something else; the hold then stays as it was.
struct TapeLines {
  const unsigned char* first;  // the tag of the first line
  int count;
  int stride;  // bytes from one line to the next
};
inline TapeLines RecallLinesInPlace(ParseHold& hold, int integers, int most);
// Recording: the results of a line or an end-of-data test just read.
void KeepLine(ParseHold& hold, int integers, bool withReal, const LineNumbers& numbers);
void KeepEndOfData(ParseHold& hold, bool atEnd);

// The bytes kept in all (benchmarks, tests).
std::uint64_t ParseMemoryBytes();

// Tape entries: one tag byte, then the integers (two bytes each when all of
// them fit, four otherwise: the tag says which), then the ten bytes of the
// real (sign, exponent and 64-bit significand).
inline constexpr unsigned char TapeEndOfDataNo = 0x01;
inline constexpr unsigned char TapeEndOfDataYes = 0x02;
inline constexpr unsigned char TapeLine = 0x80;
inline constexpr unsigned char TapeLineWide = 0x20;
inline constexpr unsigned char TapeLineWithReal = 0x10;
inline constexpr int TapeRealBytes = 10;

// The tag of a line whose integers take two bytes each.
inline unsigned char TapeLineTag(int integers, bool withReal) {
  return static_cast<unsigned char>(TapeLine | (withReal ? TapeLineWithReal : 0) | integers);
}
// The longest entry, and the room a tape keeps after its end: a real is
// loaded from the tape as a whole Real80 object (16 bytes, of which the last
// six are padding).
inline constexpr int LongestTapeEntry = 1 + MaxLineIntegers * 4 + TapeRealBytes;
// The bytes of a line's entry whose integers take two bytes each.
inline constexpr int TapeLineBytes(int integers, bool withReal) {
  return 1 + 2 * integers + (withReal ? TapeRealBytes : 0);
}
inline constexpr std::uint32_t TapeSlack = sizeof(Real80);

// What a tag says: an end-of-data test, or a line of `integers` integers (two
// bytes each unless wide) and a real when withReal.
inline bool IsEndOfDataEntry(unsigned char tag) { return tag == TapeEndOfDataNo || tag == TapeEndOfDataYes; }
inline int TapeLineIntegerCount(unsigned char tag) { return tag & 0x0F; }
inline bool TapeLineIsWide(unsigned char tag) { return (tag & TapeLineWide) != 0; }
inline bool TapeLineHasReal(unsigned char tag) { return (tag & TapeLineWithReal) != 0; }

// Writes the entry of a line at t (LongestTapeEntry bytes of room); the
// integers in two bytes each unless wide (then four); the entry's end.
inline unsigned char* EncodeTapeLine(unsigned char* t, int integers, bool withReal, bool wide,
                                     const LineNumbers& numbers) {
  *t++ = static_cast<unsigned char>(TapeLineTag(integers, withReal) | (wide ? TapeLineWide : 0));
  for (int i = 0; i < integers; ++i) {
    if (wide) {
      __builtin_memcpy(t, &numbers.integer[i], 4);
      t += 4;
    } else {
      auto narrow = static_cast<std::int16_t>(numbers.integer[i]);
      __builtin_memcpy(t, &narrow, 2);
      t += 2;
    }
  }
  if (withReal) {
    __builtin_memcpy(t, &numbers.real, TapeRealBytes);
    t += TapeRealBytes;
  }
  return t;
}

// The integers of one line entry after its tag; the real (if any) after them.
inline const unsigned char* TapeLineIntegers(const unsigned char* t, bool wide, int integers, std::int32_t* values) {
  if (!wide) {
    for (int i = 0; i < integers; ++i) {
      std::int16_t v;
      __builtin_memcpy(&v, t + 2 * i, 2);
      values[i] = v;
    }
    return t + 2 * integers;
  }
  for (int i = 0; i < integers; ++i) __builtin_memcpy(&values[i], t + 4 * i, 4);
  return t + 4 * integers;
}

// The integers and the real of one line entry after its tag; the next entry.
inline const unsigned char* TapeLineNumbers(const unsigned char* t, bool wide, int integers, bool withReal,
                                            LineNumbers& numbers) {
  t = TapeLineIntegers(t, wide, integers, numbers.integer);
  if (withReal) {
    numbers.real = *reinterpret_cast<const TapeReal*>(t);
    t += TapeRealBytes;
  }
  return t;
}

// The common entry, taken here: the tag expected, well before the tape's end.
inline bool RecallLine(ParseHold& hold, int integers, bool withReal, LineNumbers& numbers) {
  const ParseRecord& record = *hold.record;
  const unsigned char* t = record.tape + hold.replayAt;
  if (hold.replayAt + LongestTapeEntry > record.tapeLength || *t != TapeLineTag(integers, withReal)) {
    return RecallLineSlowly(hold, integers, withReal, numbers);
  }
  t = TapeLineNumbers(t + 1, false, integers, withReal, numbers);
  hold.replayAt = static_cast<std::uint32_t>(t - record.tape);
  return true;
}

inline TapeLines RecallLinesInPlace(ParseHold& hold, int integers, int most) {
  TapeLines lines{nullptr, 0, TapeLineBytes(integers, true)};
  if (!hold.replaying) return lines;
  const ParseRecord& record = *hold.record;
  const unsigned char tag = TapeLineTag(integers, true);
  std::uint32_t at = hold.replayAt;
  lines.first = record.tape + at;
  // Entries are written whole: one that begins with the tag ends within the tape.
  while (lines.count < most && at < record.tapeLength && record.tape[at] == tag) {
    at += static_cast<std::uint32_t>(lines.stride);
    ++lines.count;
  }
  hold.replayAt = at;
  return lines;
}

// Integer i of line n, and its real.
inline std::int32_t TapeLineInteger(const TapeLines& lines, int n, int i) {
  std::int16_t v;
  __builtin_memcpy(&v, lines.first + n * lines.stride + 1 + 2 * i, 2);
  return v;
}
inline const TapeReal& TapeLineReal(const TapeLines& lines, int n) {
  return *reinterpret_cast<const TapeReal*>(lines.first + (n + 1) * lines.stride - TapeRealBytes);
}
