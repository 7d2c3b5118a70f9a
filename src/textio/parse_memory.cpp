// The parses kept for files read again: a few records by name, the bytes
// compared exactly at every opening, the tape replayed on equality, its
// entries encoded and decoded (docs/numbers.md, "The tape of kept parses").
#include "textio/parse_memory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The pipeline reads five files; a few more records serve tests and odd runs.
constexpr int RecordSlots = 8;
// All records together stay within this many bytes: the parse used longest
// ago gives way to a new one (in the pipeline, the files that are read again
// later are always the ones used last). A larger file is read as it is.
constexpr std::uint64_t KeptBytesLimit = 2 << 20;
constexpr std::int64_t LargestKeptFile = KeptBytesLimit / 2;
// A tape takes about a quarter of the bytes of its file (15 to 23 bytes for
// a term line of 60 to 90 characters).
constexpr std::uint64_t TapeShare = 4;
ParseRecord* Records[RecordSlots];
std::uint32_t UseClock = 0;

constexpr unsigned char EndOfDataNo = TapeEndOfDataNo;
constexpr unsigned char EndOfDataYes = TapeEndOfDataYes;
constexpr int RealBytes = TapeRealBytes;

unsigned char LineTagOf(int integers, bool withReal) { return TapeLineTag(integers, withReal); }

void FreeRecord(ParseRecord*& record) {
  std::free(record->bytes);
  std::free(record->tape);
  std::free(record);
  record = nullptr;
}

int SlotOf(const ParseRecord* record) {
  for (int i = 0; i < RecordSlots; ++i) {
    if (Records[i] == record) return i;
  }
  return -1;
}

int SlotNamed(const char* name) {
  for (int i = 0; i < RecordSlots; ++i) {
    if (Records[i] != nullptr && !Records[i]->forgotten && std::strcmp(Records[i]->name, name) == 0) return i;
  }
  return -1;
}

std::uint64_t KeptBytes() {
  std::uint64_t total = 0;
  for (const ParseRecord* record : Records) {
    if (record != nullptr) total += record->byteCapacity + record->tapeCapacity;
  }
  return total;
}

// The record used longest ago that no channel holds; -1 if none.
int LeastRecentlyUsed() {
  int chosen = -1;
  for (int i = 0; i < RecordSlots; ++i) {
    if (Records[i] == nullptr || Records[i]->users > 0) continue;
    if (chosen < 0 || Records[i]->lastUse < Records[chosen]->lastUse) chosen = i;
  }
  return chosen;
}

// A free slot with room for a file of `size` bytes, after giving up the
// records used longest ago as far as needed; -1 if there is none.
int SlotForNewRecord(std::uint64_t size) {
  std::uint64_t needed = size + size / TapeShare;
  while (KeptBytes() + needed > KeptBytesLimit) {
    int oldest = LeastRecentlyUsed();
    if (oldest < 0) return -1;
    FreeRecord(Records[oldest]);
  }
  for (int i = 0; i < RecordSlots; ++i) {
    if (Records[i] == nullptr) return i;
  }
  int oldest = LeastRecentlyUsed();
  if (oldest >= 0) FreeRecord(Records[oldest]);
  return oldest;
}

bool Reserve(unsigned char*& block, std::uint32_t& capacity, std::uint64_t needed) {
  if (needed <= capacity) return true;
  std::uint64_t grown = std::uint64_t{capacity} * 2;
  if (grown < needed) grown = needed;
  if (grown < 4096) grown = 4096;
  if (grown > 0xFFFFFFFFull) return false;
  auto* larger = static_cast<unsigned char*>(std::realloc(block, grown));
  if (larger == nullptr) return false;
  block = larger;
  capacity = static_cast<std::uint32_t>(grown);
  return true;
}

// Compares the whole file, block by block through the channel's buffer,
// with the bytes kept; a read that fails counts as a difference.
bool SameBytes(TextChannel& channel, const ParseRecord& record) {
  std::uint64_t compared = 0;
  for (;;) {
    ssize_t n = read(channel.fd, channel.buffer, ChannelBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return compared == record.byteCount;
    if (compared + static_cast<std::uint64_t>(n) > record.byteCount) return false;
    if (std::memcmp(channel.buffer, record.bytes + compared, static_cast<std::size_t>(n)) != 0) return false;
    compared += static_cast<std::uint64_t>(n);
  }
}

void StartRecording(TextChannel& channel, std::int64_t size) {
  int slot = SlotForNewRecord(static_cast<std::uint64_t>(size));
  if (slot < 0) return;
  auto* record = static_cast<ParseRecord*>(std::calloc(1, sizeof(ParseRecord)));
  if (record == nullptr) return;
  std::memcpy(record->name, channel.name, sizeof record->name);
  // Room for the bytes of the file as it was at its opening, and for its tape.
  if (!Reserve(record->bytes, record->byteCapacity, static_cast<std::uint64_t>(size)) ||
      !Reserve(record->tape, record->tapeCapacity, static_cast<std::uint64_t>(size) / TapeShare)) {
    FreeRecord(record);
    return;
  }
  record->users = 1;
  record->lastUse = ++UseClock;
  Records[slot] = record;
  channel.record = record;
  channel.replaying = false;
}

// Gives back what the first guess reserved beyond the tape's needs.
void ShrinkTape(ParseRecord& record) {
  if (auto* t = static_cast<unsigned char*>(std::realloc(record.tape, record.tapeLength + TapeSlack))) {
    record.tape = t;
    record.tapeCapacity = record.tapeLength + TapeSlack;
  }
}

}  // namespace

void LetGoOfParse(ParseRecord* record) {
  --record->users;
  if (record->users == 0 && (record->abandoned || record->forgotten)) {
    int slot = SlotOf(record);
    if (slot >= 0) FreeRecord(Records[slot]);
  }
}

// A parse whose bytes are complete stays valid as far as its tape goes: the
// channel only stops extending it.
void StopKeepingParse(TextChannel& channel) {
  if (channel.record->complete) {
    channel.record->extending = false;
  } else {
    channel.record->abandoned = true;
  }
  LetGoOfParse(channel.record);
  channel.record = nullptr;
  channel.replaying = false;
}

bool ExtendsTapeFrom(ParseRecord& record, std::uint32_t at) {
  if (at != record.tapeLength || record.extending) return false;
  record.extending = true;
  return true;
}

void AttachParseMemory(TextChannel& channel, std::int64_t size) {
  // A parse still attached (the channel was given up without closing) is let go.
  if (channel.record != nullptr) StopKeepingParse(channel);
  channel.record = nullptr;
  channel.replaying = false;
  channel.replayAt = 0;
  if (size < 0 || size > LargestKeptFile) return;
  int slot = SlotNamed(channel.name);
  if (slot >= 0) {
    ParseRecord* record = Records[slot];
    if (record->users > 0 && !record->complete) return;  // being kept by another channel
    if (record->complete && SameBytes(channel, *record)) {
      ++record->users;
      record->lastUse = ++UseClock;
      channel.record = record;
      channel.replaying = true;
      channel.position = 0;
      channel.end = 0;
      channel.atEnd = true;
      return;
    }
    if (!RewindForReading(channel)) return;
    if (record->users > 0) return;  // replayed elsewhere: this reading is not kept
    FreeRecord(Records[slot]);
  }
  StartRecording(channel, size);
}

void KeepFileBytes(TextChannel& channel, const unsigned char* bytes, int count) {
  ParseRecord* record = channel.record;
  if (!Reserve(record->bytes, record->byteCapacity, std::uint64_t{record->byteCount} + static_cast<std::uint64_t>(count))) {
    StopKeepingParse(channel);
    return;
  }
  std::memcpy(record->bytes + record->byteCount, bytes, static_cast<std::size_t>(count));
  record->byteCount += static_cast<std::uint32_t>(count);
}

void DetachParseMemory(TextChannel& channel) {
  ParseRecord* record = channel.record;
  if (record == nullptr) return;
  channel.record = nullptr;
  bool replaying = channel.replaying;
  channel.replaying = false;
  if (!replaying && record->complete) {
    record->extending = false;
    ShrinkTape(*record);
  } else if (!replaying) {
    // The rest of the file, which the parse did not need, is part of its bytes.
    bool whole = channel.atEnd;
    while (!whole && !record->abandoned) {
      unsigned char* room = nullptr;
      if (!Reserve(record->bytes, record->byteCapacity, std::uint64_t{record->byteCount} + ChannelBufferSize)) break;
      room = record->bytes + record->byteCount;
      ssize_t n = read(channel.fd, room, ChannelBufferSize);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) whole = true;
      record->byteCount += static_cast<std::uint32_t>(n);
    }
    if (whole) {
      record->complete = true;
      ShrinkTape(*record);
      if (auto* b = static_cast<unsigned char*>(std::realloc(record->bytes, record->byteCount + 1))) {
        record->bytes = b;
        record->byteCapacity = record->byteCount + 1;
      }
    } else {
      record->abandoned = true;
    }
  }
  LetGoOfParse(record);
}

void ForgetParsedFile(const char* name) {
  for (ParseRecord*& record : Records) {
    if (record == nullptr || std::strcmp(record->name, name) != 0) continue;
    record->forgotten = true;
    if (record->users == 0) FreeRecord(record);
  }
}

void ForgetAllParsedFiles() {
  for (ParseRecord*& record : Records) {
    if (record == nullptr) continue;
    record->forgotten = true;
    if (record->users == 0) FreeRecord(record);
  }
}

bool RecallLineSlowly(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers) {
  const ParseRecord& record = *channel.record;
  const unsigned char* t = record.tape + channel.replayAt;
  const unsigned char* const end = record.tape + record.tapeLength;
  // An end-of-data test that answered no only passed over blanks, as the
  // first number of the line does: a reader that makes no such test gets
  // the line that follows it.
  if (t < end && *t == EndOfDataNo) ++t;
  unsigned char tag = LineTagOf(integers, withReal);
  if (t >= end || (*t & ~TapeLineWide) != tag) return false;
  t = TapeLineNumbers(t + 1, (*t & TapeLineWide) != 0, integers, withReal, numbers);
  channel.replayAt = static_cast<std::uint32_t>(t - record.tape);
  return true;
}

bool RecallEndOfData(TextChannel& channel, bool& atEnd) {
  const ParseRecord& record = *channel.record;
  if (channel.replayAt >= record.tapeLength) return false;
  unsigned char tag = record.tape[channel.replayAt];
  if (!IsEndOfDataEntry(tag)) return false;
  atEnd = tag == EndOfDataYes;
  ++channel.replayAt;
  return true;
}

unsigned char* EncodeTapeLine(unsigned char* t, int integers, bool withReal, bool wide, const LineNumbers& numbers) {
  *t++ = static_cast<unsigned char>(LineTagOf(integers, withReal) | (wide ? TapeLineWide : 0));
  for (int i = 0; i < integers; ++i) {
    if (wide) {
      std::memcpy(t, &numbers.integer[i], 4);
      t += 4;
    } else {
      auto narrow = static_cast<std::int16_t>(numbers.integer[i]);
      std::memcpy(t, &narrow, 2);
      t += 2;
    }
  }
  if (withReal) {
    std::memcpy(t, &numbers.real, RealBytes);
    t += RealBytes;
  }
  return t;
}

void KeepLine(TextChannel& channel, int integers, bool withReal, const LineNumbers& numbers) {
  ParseRecord& record = *channel.record;
  if (!Reserve(record.tape, record.tapeCapacity, std::uint64_t{record.tapeLength} + LongestTapeEntry + TapeSlack)) {
    StopKeepingParse(channel);
    return;
  }
  bool wide = false;
  for (int i = 0; i < integers; ++i) {
    wide = wide || numbers.integer[i] < INT16_MIN || numbers.integer[i] > INT16_MAX;
  }
  unsigned char* t = EncodeTapeLine(record.tape + record.tapeLength, integers, withReal, wide, numbers);
  record.tapeLength = static_cast<std::uint32_t>(t - record.tape);
}

void KeepEndOfData(TextChannel& channel, bool atEnd) {
  ParseRecord& record = *channel.record;
  if (!Reserve(record.tape, record.tapeCapacity, std::uint64_t{record.tapeLength} + 1 + TapeSlack)) {
    StopKeepingParse(channel);
    return;
  }
  record.tape[record.tapeLength++] = atEnd ? EndOfDataYes : EndOfDataNo;
}

std::uint64_t ParseMemoryBytes() {
  std::uint64_t total = 0;
  for (const ParseRecord* record : Records) {
    if (record != nullptr) total += record->byteCapacity + record->tapeCapacity + sizeof(ParseRecord);
  }
  return total;
}
