// The parses kept for files read again: a few records by name, the bytes
// compared exactly at every opening, the tape replayed on equality, its
// entries encoded and decoded (docs/numbers.md, "The tape of kept parses").
#include "textio/parse_memory.h"

#include <cstdlib>
#include <cstring>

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
void StopKeepingParse(ParseHold& hold) {
  if (hold.record->complete) {
    hold.record->extending = false;
  } else {
    hold.record->abandoned = true;
  }
  LetGoOfParse(hold.record);
  hold.record = nullptr;
  hold.replaying = false;
}

bool ExtendsTapeFrom(ParseRecord& record, std::uint32_t at) {
  if (at != record.tapeLength || record.extending) return false;
  record.extending = true;
  return true;
}

bool MayKeepParseOf(std::int64_t size) { return size >= 0 && size <= LargestKeptFile; }

ParseRecord* KeptParseNamed(const char* name) {
  int slot = SlotNamed(name);
  return slot >= 0 ? Records[slot] : nullptr;
}

void StartReplay(ParseHold& hold, ParseRecord* record) {
  ++record->users;
  record->lastUse = ++UseClock;
  hold.record = record;
  hold.replaying = true;
}

void DiscardParse(ParseRecord* record) {
  int slot = SlotOf(record);
  if (slot >= 0) FreeRecord(Records[slot]);
}

void StartKeepingParse(ParseHold& hold, const char* name, std::int64_t size) {
  int slot = SlotForNewRecord(static_cast<std::uint64_t>(size));
  if (slot < 0) return;
  auto* record = static_cast<ParseRecord*>(std::calloc(1, sizeof(ParseRecord)));
  if (record == nullptr) return;
  std::memcpy(record->name, name, sizeof record->name);
  // Room for the bytes of the file as it was at its opening, and for its tape.
  if (!Reserve(record->bytes, record->byteCapacity, static_cast<std::uint64_t>(size)) ||
      !Reserve(record->tape, record->tapeCapacity, static_cast<std::uint64_t>(size) / TapeShare)) {
    FreeRecord(record);
    return;
  }
  record->users = 1;
  record->lastUse = ++UseClock;
  Records[slot] = record;
  hold.record = record;
  hold.replaying = false;
}

unsigned char* RoomForFileBytes(ParseHold& hold, int count) {
  ParseRecord* record = hold.record;
  if (!Reserve(record->bytes, record->byteCapacity,
               std::uint64_t{record->byteCount} + static_cast<std::uint64_t>(count))) {
    StopKeepingParse(hold);
    return nullptr;
  }
  return record->bytes + record->byteCount;
}

void KeptFileBytesAdded(ParseHold& hold, int count) { hold.record->byteCount += static_cast<std::uint32_t>(count); }

void KeepFileBytes(ParseHold& hold, const unsigned char* bytes, int count) {
  unsigned char* room = RoomForFileBytes(hold, count);
  if (room == nullptr) return;
  std::memcpy(room, bytes, static_cast<std::size_t>(count));
  KeptFileBytesAdded(hold, count);
}

void LetGoOfHold(ParseHold& hold, bool wholeFile) {
  ParseRecord* record = hold.record;
  if (record == nullptr) return;
  hold.record = nullptr;
  bool replaying = hold.replaying;
  hold.replaying = false;
  if (!replaying && record->complete) {
    record->extending = false;
    ShrinkTape(*record);
  } else if (!replaying && wholeFile) {
    record->complete = true;
    ShrinkTape(*record);
    if (auto* b = static_cast<unsigned char*>(std::realloc(record->bytes, record->byteCount + 1))) {
      record->bytes = b;
      record->byteCapacity = record->byteCount + 1;
    }
  } else if (!replaying) {
    record->abandoned = true;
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

bool RecallLineSlowly(ParseHold& hold, int integers, bool withReal, LineNumbers& numbers) {
  const ParseRecord& record = *hold.record;
  const unsigned char* t = record.tape + hold.replayAt;
  const unsigned char* const end = record.tape + record.tapeLength;
  // An end-of-data test that answered no only passed over blanks, as the
  // first number of the line does: a reader that makes no such test gets
  // the line that follows it.
  if (t < end && *t == EndOfDataNo) ++t;
  unsigned char tag = LineTagOf(integers, withReal);
  if (t >= end || (*t & ~TapeLineWide) != tag) return false;
  t = TapeLineNumbers(t + 1, (*t & TapeLineWide) != 0, integers, withReal, numbers);
  hold.replayAt = static_cast<std::uint32_t>(t - record.tape);
  return true;
}

bool RecallEndOfData(ParseHold& hold, bool& atEnd) {
  const ParseRecord& record = *hold.record;
  if (hold.replayAt >= record.tapeLength) return false;
  unsigned char tag = record.tape[hold.replayAt];
  if (!IsEndOfDataEntry(tag)) return false;
  atEnd = tag == EndOfDataYes;
  ++hold.replayAt;
  return true;
}

void KeepLine(ParseHold& hold, int integers, bool withReal, const LineNumbers& numbers) {
  ParseRecord& record = *hold.record;
  if (!Reserve(record.tape, record.tapeCapacity, std::uint64_t{record.tapeLength} + LongestTapeEntry + TapeSlack)) {
    StopKeepingParse(hold);
    return;
  }
  bool wide = false;
  for (int i = 0; i < integers; ++i) {
    wide = wide || numbers.integer[i] < INT16_MIN || numbers.integer[i] > INT16_MAX;
  }
  unsigned char* t = EncodeTapeLine(record.tape + record.tapeLength, integers, withReal, wide, numbers);
  record.tapeLength = static_cast<std::uint32_t>(t - record.tape);
}

void KeepEndOfData(ParseHold& hold, bool atEnd) {
  ParseRecord& record = *hold.record;
  if (!Reserve(record.tape, record.tapeCapacity, std::uint64_t{record.tapeLength} + 1 + TapeSlack)) {
    StopKeepingParse(hold);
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
