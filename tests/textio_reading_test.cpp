// The reading rules: integer and real tokens, line ends, code 26 as end of
// data, reads at the end of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/format.h"
#include "textio/reading.h"

namespace {

TextChannel Reader;

void OpenText(const std::string& bytes) {
  WriteWholeFile("input.txt", bytes);
  OpenForReading(Reader, "input.txt");
}

struct IntegerCase {
  const char* token;
  bool valid;
  std::int32_t value;
};

TEST(IntegerTokens, PatternAndRange) {
  const IntegerCase cases[] = {
      {"-12", true, -12},
      {"+7", true, 7},
      {"0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$1F", true, 31},
      {"$ff", true, 255},
      {"-$10", true, -16},
      {"$7FFFFFFF", true, 2147483647},
      {"$80000000", false, 0},
      {"12a", false, 0},
      {"1.0", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"$G", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const IntegerCase& c : cases) {
    std::int32_t value = 99;
    bool valid = ParseIntegerToken(c.token, static_cast<int>(std::strlen(c.token)), value);
    EXPECT_EQ(valid, c.valid) << c.token;
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.token;
    }
  }
}

struct RealCase {
  const char* token;
  bool valid;
  Real80 value;
};

TEST(RealTokens, PatternAndValue) {
  const RealCase cases[] = {
      {"1.5", true, 1.5L},
      {"-0.5000000000000000", true, -0.5L},
      {"0.333333333333333333", true, 333333333333333333.0L / 1e18L},
      {"12", true, 12.0L},
      {".5", true, 0.5L},
      {"5.", true, 5.0L},
      {".", true, 0.0L},
      {"1e3", true, 1000.0L},
      {"1E+3", true, 1000.0L},
      {"25e-1", true, 2.5L},
      {"-1.25E-2", true, -0.0125L},
      {"1e4998", false, 0.0L},  // overflows: a bad token, not a fault
      {"1e4999", false, 0.0L},
      {"1e-4999", false, 0.0L},
      {"1e", false, 0.0L},
      {"1e+", false, 0.0L},
      {"e5", false, 0.0L},
      {"1.2.3", false, 0.0L},
      {"1x", false, 0.0L},
      {"--1", false, 0.0L},
      {"+", false, 0.0L},
  };
  for (const RealCase& c : cases) {
    Real80 value = 99.0L;
    bool valid = ParseRealToken(c.token, static_cast<int>(std::strlen(c.token)), value);
    EXPECT_EQ(valid, c.valid) << c.token;
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.token;
    }
  }
}

// All digits form one integer, then a single scaling: a value written with
// 18 significant digits reads back as that integer divided by a power of ten.
TEST(RealTokens, OneIntegerThenOneScaling) {
  Real80 value;
  ASSERT_TRUE(ParseRealToken("0.00000000000000000001", 22, value));
  EXPECT_EQ(value, 1.0L / 1e20L);
  ASSERT_TRUE(ParseRealToken("123456789012345678901234567890", 30, value));
  Real80 built = 0.0L;
  for (char c : std::string("123456789012345678901234567890")) built = built * 10.0L + static_cast<Real80>(c - '0');
  EXPECT_EQ(value, built);
  // Past 2^64 every step value * 10 + digit is rounded, and the scaling too:
  // the table's largest coefficient does not read back as the integer it shows.
  const std::string largest = "2484716031497041960.0000000000000000";
  ASSERT_TRUE(ParseRealToken(largest.c_str(), static_cast<int>(largest.size()), value));
  built = 0.0L;
  for (char c : largest) {
    if (c == '.') continue;
    built = built * 10.0L;
    built = built + static_cast<Real80>(c - '0');
  }
  EXPECT_EQ(value, built / 1e16L);
  ASSERT_TRUE(ParseRealToken("1e4096", 6, value));
  EXPECT_EQ(value, 1e4096L);
  ASSERT_TRUE(ParseRealToken("-0.0", 4, value));
  EXPECT_TRUE(std::signbit(value));
}

TEST(ReadingChannel, NumbersLinesAndEndOfData) {
  ScratchDirectory scratch;
  OpenText("   -12  3.25 annotation\r\n\t42\r\n");
  EXPECT_EQ(ReadInteger(Reader), -12);
  EXPECT_EQ(ReadReal(Reader), 3.25L);
  SkipLine(Reader);
  EXPECT_FALSE(AtEndOfData(Reader));
  EXPECT_EQ(ReadInteger(Reader), 42);
  SkipLine(Reader);
  EXPECT_TRUE(AtEndOfData(Reader));
  EXPECT_EQ(ReadInteger(Reader), 0);  // at the end: 0 and no error
  EXPECT_EQ(ReadReal(Reader), 0.0L);
  SkipLine(Reader);
  EXPECT_TRUE(AtEndOfData(Reader));
  CloseChannel(Reader);
}

TEST(ReadingChannel, LineFeedAloneIsNoLineEnd) {
  ScratchDirectory scratch;
  OpenText("1 rest\n2 more\r\n3\r\n");
  EXPECT_EQ(ReadInteger(Reader), 1);
  SkipLine(Reader);  // runs on past the LF to the CR
  EXPECT_EQ(ReadInteger(Reader), 3);
  CloseChannel(Reader);
}

TEST(ReadingChannel, CodeTwentySixEndsTheData) {
  ScratchDirectory scratch;
  OpenText(std::string("5\r\n6\x1a") + "7\r\n8\r\n");
  EXPECT_EQ(ReadInteger(Reader), 5);
  SkipLine(Reader);
  EXPECT_EQ(ReadInteger(Reader), 6);  // the token ends before code 26
  EXPECT_TRUE(AtEndOfData(Reader));
  EXPECT_EQ(ReadInteger(Reader), 0);
  SkipLine(Reader);
  EXPECT_TRUE(AtEndOfData(Reader));
  CloseChannel(Reader);
}

TEST(ReadingChannel, TokenLimitsLeaveTheRestForTheNextRead) {
  ScratchDirectory scratch;
  OpenText(std::string(32, '1') + "2\r\n");
  EXPECT_EQ(FatalNumberOf([] { ReadInteger(Reader); }), BadNumberToken);  // 32 ones overflow
  EXPECT_EQ(ReadInteger(Reader), 2);
  CloseChannel(Reader);
}

TEST(ReadingChannel, ReadsThatEndTheRun) {
  ScratchDirectory scratch;
  OpenText("12a\r\n");
  EXPECT_EQ(FatalNumberOf([] { ReadInteger(Reader); }), BadNumberToken);
  CloseChannel(Reader);
  EXPECT_EQ(FatalNumberOf([] { ReadInteger(Reader); }), ChannelNotOpenForReading);
  EXPECT_EQ(FatalNumberOf([] { AtEndOfData(Reader); }), ChannelNotOpenForReading);
  EXPECT_EQ(FatalNumberOf([] { OpenForReading(Reader, "missing.txt"); }), FileNotFound);
  EXPECT_EQ(FatalNumberOf([] { OpenForReading(Reader, "nodir/missing.txt"); }), PathNotFound);
}

// Reads `lines` lines of `fields` integers each, field by field or all of
// a line in one call, then a line skip.
std::vector<std::int32_t> IntegersOfLines(const std::string& text, int lines, int fields, bool together) {
  OpenText(text);
  std::vector<std::int32_t> values;
  for (int i = 0; i < lines; ++i) {
    std::int32_t line[8];
    if (together) {
      ReadIntegers(Reader, line, fields);
    } else {
      for (int k = 0; k < fields; ++k) line[k] = ReadInteger(Reader);
    }
    values.insert(values.end(), line, line + fields);
    SkipLine(Reader);
  }
  CloseChannel(Reader);
  return values;
}

TEST(ReadingChannel, SeveralIntegersInOneCallReadAsOneByOne) {
  ScratchDirectory scratch;
  struct Case {
    std::string line;
    std::vector<std::int32_t> first;
  };
  const std::string wide(70, ' ');
  const Case cases[] = {
      {"    1        -1    0  $1F         0   -7  2147483647\t+3\r\n", {1, -1, 0, 31, 0, -7, 2147483647, 3}},
      // Eight digits, a minus zero, leading zeros, single digits.
      {"99999999 -99999999 -0 00000007 -12345678 7 10000000 -1\r\n",
       {99999999, -99999999, 0, 7, -12345678, 7, 10000000, -1}},
      // Nine digits, a plus sign.
      {"123456789 +5 -987654321 4\r\n", {123456789, 5, -987654321, 4}},
      // Fields far apart, and a token that is longer than the others.
      {"1" + wide + "-2" + wide + "3 4 5 6 7 -2147483648\r\n", {1, -2, 3, 4, 5, 6, 7, INT32_MIN}},
      // The term lines of the zonal series.
      {"   17        -3    1    2        -4    5           -0.5000000000000000\r\n", {17, -3, 1, 2, -4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const int fields = static_cast<int>(c.first.size());
    std::string text;
    for (int i = 0; i < 5000; ++i) text += c.line;  // crosses buffer ends at every place in the line
    std::vector<std::int32_t> byOne = IntegersOfLines(text, 5000, fields, false);
    EXPECT_EQ(IntegersOfLines(text, 5000, fields, true), byOne);
    EXPECT_EQ(std::vector<std::int32_t>(byOne.begin(), byOne.begin() + fields), c.first);
  }
}

TEST(ReadingChannel, SeveralIntegersInOneCallStopAtTheEndOfData) {
  ScratchDirectory scratch;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "    1    2    3    4    5    6\r\n";
  text += "    7    8\x1a   9   10   11   12\r\n";
  std::vector<std::int32_t> together = IntegersOfLines(text, 22, 6, true);
  EXPECT_EQ(together, IntegersOfLines(text, 22, 6, false));
  EXPECT_EQ(std::vector<std::int32_t>(together.begin() + 120, together.end()),
            (std::vector<std::int32_t>{7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ReadingChannel, LongFileAcrossManyBuffers) {
  ScratchDirectory scratch;
  std::string text;
  for (int i = 0; i < 30000; ++i) text += std::to_string(i) + "  " + std::to_string(i) + ".5  words\r\n";
  OpenText(text);
  int lines = 0;
  while (!AtEndOfData(Reader)) {
    ASSERT_EQ(ReadInteger(Reader), lines);
    ASSERT_EQ(ReadReal(Reader), static_cast<Real80>(lines) + 0.5L);
    SkipLine(Reader);
    ++lines;
  }
  EXPECT_EQ(lines, 30000);
  CloseChannel(Reader);
}

}  // namespace

namespace {

// The reading of a real literally as the rule states it (docs/numbers.md,
// "Reading"): every digit by the two rounded steps v * 10 and + digit, then
// one scaling.
Real80 LiteralReading(const std::string& digitsBefore, const std::string& digitsAfter, bool negative) {
  Real80 v = 0.0L;
  for (char c : digitsBefore + digitsAfter) {
    v = v * 10.0L;
    v = v + static_cast<Real80>(c - '0');
  }
  v = ScaleByPowerOfTen(v, -static_cast<int>(digitsAfter.size()));
  return negative ? -v : v;
}

struct PlainToken {
  std::string text;
  Real80 literal;
};

// Random reals without an exponent as the files write them: up to 21 digits
// before the point and 23 after, some with a tail of zeros, either sign.
std::vector<PlainToken> RandomPlainTokens(int count) {
  std::uint32_t state = 2463534242u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  std::vector<PlainToken> tokens;
  for (int i = 0; i < count; ++i) {
    int before = static_cast<int>(next() % 22);
    int after = static_cast<int>(next() % 24);
    int zeroTail = static_cast<int>(next() % 3 == 0 ? next() % (after + 1) : 0);
    std::string a, b;
    for (int k = 0; k < before; ++k) a += static_cast<char>('0' + next() % 10);
    for (int k = 0; k < after; ++k) b += k >= after - zeroTail ? '0' : static_cast<char>('0' + next() % 10);
    if (a.empty() && b.empty()) a = "0";
    bool negative = next() % 2 == 0;
    tokens.push_back({(negative ? "-" : "") + a + "." + b, LiteralReading(a, b, negative)});
  }
  return tokens;
}

TEST(RealTokens, AgreeWithTheLiteralRuleOverManyTokens) {
  for (const PlainToken& token : RandomPlainTokens(200000)) {
    Real80 value;
    ASSERT_TRUE(ParseRealToken(token.text.c_str(), static_cast<int>(token.text.size()), value)) << token.text;
    ASSERT_EQ(value, token.literal) << token.text;
  }
}

// The same tokens read from a file in the lines of the result files, where
// a coefficient is parsed in the channel's buffer (or copied out where it
// crosses the buffer's end), both by ReadReal and by a line's reader.
TEST(RealTokens, AgreeWithTheLiteralRuleReadFromAFile) {
  ScratchDirectory scratch;
  const std::vector<PlainToken> tokens = RandomPlainTokens(60000);
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    text += "   " + std::to_string(i % 51) + "  " + std::to_string(static_cast<int>(i % 7) - 3) + "  " +
            tokens[i].text + "   P(" + std::to_string(i % 13) + ")\r\n";
  }
  for (bool byLine : {false, true}) {
    SCOPED_TRACE(byLine ? "line reader" : "ReadReal");
    OpenText(text);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      LineNumbers numbers;
      if (byLine) {
        ReadLineNumbers(Reader, 2, true, numbers);
      } else {
        ReadIntegers(Reader, numbers.integer, 2);
        numbers.real = ReadReal(Reader);
        SkipLine(Reader);
      }
      ASSERT_EQ(numbers.integer[0], static_cast<std::int32_t>(i % 51));
      ASSERT_EQ(numbers.integer[1], static_cast<std::int32_t>(i % 7) - 3);
      ASSERT_EQ(numbers.real, tokens[i].literal) << tokens[i].text;
    }
    EXPECT_TRUE(AtEndOfData(Reader));
    CloseChannel(Reader);
  }
}

}  // namespace
