// A file read again: the same bytes give back the first parse; any change
// of a byte (a digit, a blank, a cut, a code 26) is parsed afresh with the
// values or the error of a first reading; a name opened for writing loses
// its parse; readers that ask for something else read on from the file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "terms/term_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/parse_memory.h"
#include "textio/reading.h"

namespace {

constexpr char FileName[] = "powers.txt";

// Three blocks as the power expansions write them, block n with n terms.
std::string ExpansionText() {
  TextChannel writer;
  OpenForWriting(writer, FileName);
  const TrigTerm terms[] = {{0, 0, 0.5L}, {1, 1, -0.25L}, {2, 0, 1.0L / 3.0L}, {2, 2, 1234.5678L}, {3, 1, -7e-9L}};
  int next = 0;
  for (int n = 1; n <= 3; ++n) {
    WriteHeaderLine(writer, n, "  power");
    WriteHeaderLine(writer, n, "  number of terms");
    for (int t = 0; t < n; ++t) WriteTermLine(writer, terms[next++ % 5]);
  }
  CloseChannel(writer);
  std::string text = ReadWholeFile(FileName);
  ForgetAllParsedFiles();
  return text;
}

// Everything one reading gives: the numbers in order (reals by their ten
// bytes), the error that ended it, and whether it replayed an earlier parse.
struct Reading {
  std::vector<std::int32_t> integers;
  std::vector<std::array<unsigned char, 10>> reals;
  int error = 0;
  std::uint16_t operation = 0;
  bool replayed = false;

  bool operator==(const Reading& other) const {
    return integers == other.integers && reals == other.reals && error == other.error && operation == other.operation;
  }
};

void Note(Reading& reading, Real80 x) {
  std::array<unsigned char, 10> bytes;
  std::memcpy(bytes.data(), &x, bytes.size());
  reading.reals.push_back(bytes);
}

// The blocks read as the checks read them: end-of-data test, header, terms.
Reading ReadBlocks(TextChannel& channel) {
  Reading reading;
  try {
    OpenForReading(channel, FileName);
    reading.replayed = ReplaysParse(channel);
    while (!AtEndOfData(channel)) {
      BlockHeader header = ReadBlockHeader(channel);
      reading.integers.push_back(header.number);
      reading.integers.push_back(header.count);
      for (int t = 0; t < static_cast<std::uint16_t>(header.count); ++t) {
        TrigTerm term = ReadTermLine(channel);
        reading.integers.push_back(term.power);
        reading.integers.push_back(term.multiple);
        Note(reading, term.coefficient);
      }
    }
    CloseChannel(channel);
  } catch (const FatalErrorSignal& signal) {
    reading.error = signal.number;
    reading.operation = signal.operation;
    if (channel.state != ChannelState::Closed) CloseChannel(channel);
  }
  return reading;
}

Reading ReadBlocks() {
  TextChannel channel;
  return ReadBlocks(channel);
}

// A first reading of these bytes, with no parse kept from before.
Reading FreshReading(const std::string& bytes) {
  ForgetAllParsedFiles();
  WriteWholeFile(FileName, bytes);
  Reading reading = ReadBlocks();
  ForgetAllParsedFiles();
  return reading;
}

TEST(ParseMemory, SameBytesReplayTheFirstParse) {
  ScratchDirectory scratch;
  std::string text = ExpansionText();
  Reading first = ReadBlocks();
  Reading second = ReadBlocks();
  EXPECT_FALSE(first.replayed);
  EXPECT_TRUE(second.replayed);
  EXPECT_EQ(first.error, 0);
  EXPECT_EQ(first.integers.size(), 2u * 3 + 2 * 6);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second, FreshReading(text));
}

// One change of the file between the first and the second reading.
struct Change {
  const char* name;
  void (*apply)(std::string&);
};

void ChangeOneDigit(std::string& s) { s[s.find("1234")] = '9'; }
void ChangeOneBlank(std::string& s) { s[s.find(" -0.25")] = '\t'; }
void CutInALine(std::string& s) { s.resize(s.find("1234") + 2); }
void PutCode26(std::string& s) { s[s.find("    3")] = 26; }
void DigitToLetter(std::string& s) { s[s.find("1234")] = 'x'; }
void IntegerToLetter(std::string& s) { s[s.find("    2    2")] = 'q'; }
void AppendLine(std::string& s) { s += "    4\r\n"; }

const Change Changes[] = {
    {"OneDigit", ChangeOneDigit}, {"OneBlankByte", ChangeOneBlank}, {"CutOff", CutInALine},      {"Code26", PutCode26},
    {"BadReal", DigitToLetter},   {"BadInteger", IntegerToLetter},  {"OneMoreLine", AppendLine},
};

class ChangedBytes : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedBytes, ParsedAfreshAsFirstReading) {
  ScratchDirectory scratch;
  std::string text = ExpansionText();
  Reading original = ReadBlocks();
  std::string changed = text;
  GetParam().apply(changed);
  ASSERT_NE(changed, text);
  WriteWholeFile(FileName, changed);
  Reading again = ReadBlocks();
  Reading fresh = FreshReading(changed);
  EXPECT_FALSE(again.replayed);
  EXPECT_EQ(again, fresh);
  // The changed bytes are kept in their turn: a third reading replays them.
  if (again.error == 0) {
    WriteWholeFile(FileName, changed);
    ReadBlocks();
    Reading third = ReadBlocks();
    EXPECT_TRUE(third.replayed);
    EXPECT_EQ(third, fresh);
  }
  EXPECT_EQ(original.error, 0);
}

INSTANTIATE_TEST_SUITE_P(Change, ChangedBytes, ::testing::ValuesIn(Changes),
                         [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

TEST(ParseMemory, ErrorsOfAChangedFileKeepTheirNumberAndOperation) {
  ScratchDirectory scratch;
  std::string text = ExpansionText();
  ReadBlocks();
  std::string changed = text;
  DigitToLetter(changed);
  WriteWholeFile(FileName, changed);
  Reading again = ReadBlocks();
  EXPECT_EQ(again.error, BadNumberToken);
  EXPECT_EQ(again.operation, OpReadReal);
  // The bad token is the coefficient of the third block's first term: the
  // numbers before it are the first two blocks' and the third block's header.
  EXPECT_EQ(again.integers.size(), 4u + 6 + 2);
  EXPECT_EQ(again, FreshReading(changed));
}

TEST(ParseMemory, ANameOpenedForWritingLosesItsParse) {
  ScratchDirectory scratch;
  std::string text = ExpansionText();
  ReadBlocks();
  // A later stage writes the same name again, even with the same bytes.
  TextChannel writer;
  OpenForWriting(writer, FileName);
  WriteText(writer, text.c_str());
  CloseChannel(writer);
  Reading after = ReadBlocks();
  EXPECT_FALSE(after.replayed);
  EXPECT_EQ(after, FreshReading(text));
}

TEST(ParseMemory, TheResultFileRewrittenIsNotServedFromTheOldParse) {
  ScratchDirectory scratch;
  OpenResultFile(FileName);
  WriteHeaderLine(ResultFile, 7, "  power");
  CloseResultFile();
  ReopenForReading(ResultFile);
  EXPECT_EQ(ReadHeaderLine(ResultFile), 7);
  ReopenForReading(ResultFile);
  EXPECT_TRUE(ReplaysParse(ResultFile));
  EXPECT_EQ(ReadHeaderLine(ResultFile), 7);
  CloseResultFile();
  OpenResultFile(FileName);
  WriteHeaderLine(ResultFile, 8, "  power");
  CloseResultFile();
  ReopenForReading(ResultFile);
  EXPECT_FALSE(ReplaysParse(ResultFile));
  EXPECT_EQ(ReadHeaderLine(ResultFile), 8);
  CloseResultFile();
}

// A replay that meets a reading the tape does not hold goes on from the file
// at the same place: the raw reads below see what a first reading sees.
TEST(ParseMemory, ReadingByHandDuringAReplayReadsOnFromTheFile) {
  ScratchDirectory scratch;
  std::string text = ExpansionText();
  Reading first = ReadBlocks();
  TextChannel channel;
  OpenForReading(channel, FileName);
  ASSERT_TRUE(ReplaysParse(channel));
  EXPECT_FALSE(AtEndOfData(channel));
  EXPECT_EQ(ReadHeaderLine(channel), 1);
  EXPECT_EQ(ReadInteger(channel), 1);  // the count, read by hand
  EXPECT_FALSE(ReplaysParse(channel));
  SkipLine(channel);
  TrigTerm term = ReadTermLine(channel);
  EXPECT_EQ(term.power, 0);
  EXPECT_EQ(term.coefficient, 0.5L);
  CloseChannel(channel);
  EXPECT_EQ(ReadBlocks(), first);
}

// A reader that stops early keeps a shorter tape; a later one that reads
// further, and one that makes no end-of-data tests, get the same numbers.
TEST(ParseMemory, ShorterAndDifferentReadersAgreeWithAFirstReading) {
  ScratchDirectory scratch;
  std::string text = ExpansionText();
  Reading fresh = FreshReading(text);
  TextChannel channel;
  OpenForReading(channel, FileName);
  EXPECT_FALSE(AtEndOfData(channel));
  EXPECT_EQ(ReadBlockHeader(channel).number, 1);
  CloseChannel(channel);
  Reading longer = ReadBlocks();
  EXPECT_TRUE(longer.replayed);
  EXPECT_EQ(longer, fresh);
  OpenForReading(channel, FileName);
  EXPECT_TRUE(ReplaysParse(channel));
  for (int block = 1; block <= 3; ++block) {
    BlockHeader header = ReadBlockHeader(channel);
    EXPECT_EQ(header.number, block);
    for (int t = 0; t < header.count; ++t) ReadTermLine(channel);
  }
  EXPECT_TRUE(ReplaysParse(channel));
  EXPECT_TRUE(AtEndOfData(channel));
  CloseChannel(channel);
}

// Batches of term lines from a replay carry the same fields as single lines.
TEST(ParseMemory, TermLinesInABatchAreTheLinesOneByOne) {
  ScratchDirectory scratch;
  ExpansionText();
  Reading first = ReadBlocks();
  TextChannel channel;
  OpenForReading(channel, FileName);
  ASSERT_TRUE(ReplaysParse(channel));
  std::vector<std::int32_t> integers;
  Reading batched;
  while (!AtEndOfData(channel)) {
    BlockHeader header = ReadBlockHeader(channel);
    batched.integers.push_back(header.number);
    batched.integers.push_back(header.count);
    LineRoom room;
    LineRun lines = ReadTermLines(channel, header.count, room);
    ASSERT_EQ(LineCount(lines), header.count);
    for (int n = 0; n < LineCount(lines); ++n) {
      batched.integers.push_back(PowerAt(lines, n));
      batched.integers.push_back(MultipleAt(lines, n));
      Note(batched, CoefficientAt(lines, n));
    }
  }
  CloseChannel(channel);
  EXPECT_EQ(batched, first);
}

}  // namespace
