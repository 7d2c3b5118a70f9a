// Reading the number fields and lines of a result file exactly, the texts
// its format writes, the bounds beyond which a file is refused, and the
// quoting of a line in a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exact_text/exact_fields.h"
#include "results/result_text.h"
#include "verify_test_support.h"

namespace {

// Number fields and printed texts are tested from tables, one named case to a row, and the reading
// of files on small ones written into a ScratchFolder of the test's own. A row reaches its shared
// test body through GetParam, so a new case needs a row and no code. The tests of the bounds pin
// the message of a refusal as well as the false result. They reuse one ResultText, so nothing of
// an earlier reading may show in the next.
struct FieldCase {
  const char* name;
  const char* field;
  int width;
  int decimals;
  bool valid;
  // The field's value times 10^decimals, a whole number: 12.25 with 2 decimals is 1225. It is
  // compared only in rows with valid set.
  const char* scaled;
};

class FixedFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FixedFieldTest, ReadsOnlyItsOwnFormat) {
  const FieldCase& c = GetParam();
  mpz_class scaled;
  ASSERT_EQ(ReadFixedField(c.field, c.width, c.decimals, scaled), c.valid) << "\"" << c.field << "\"";
  if (c.valid) {
    EXPECT_EQ(scaled, mpz_class(c.scaled));
  }
}

// The width is a minimum that a long number may outgrow, but only without blanks: the 9 characters
// of 123456.25 are accepted for width 8, while 12345.25 with a blank before it, 9 characters too,
// is refused. The function at the end makes each name part of a test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, FixedFieldTest,
                         testing::Values(FieldCase{"Negative", "   -0.50", 8, 2, true, "-50"},
                                         FieldCase{"Positive", "   12.25", 8, 2, true, "1225"},
                                         FieldCase{"OutgrownField", "123456.25", 8, 2, true, "12345625"},
                                         FieldCase{"OutgrownWithBlank", " 12345.25", 8, 2, false, ""},
                                         FieldCase{"Narrow", "  12.25", 8, 2, false, ""},
                                         FieldCase{"TooFewDecimals", "    12.2", 8, 2, false, ""},
                                         FieldCase{"NoPoint", "    1225", 8, 2, false, ""},
                                         FieldCase{"NoIntegerDigit", "     .25", 8, 2, false, ""},
                                         FieldCase{"Letter", "   1x.25", 8, 2, false, ""},
                                         FieldCase{"TwoSigns", "  --1.25", 8, 2, false, ""}),
                         [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// A line ends at CR LF alone, so the bare LF in the second file stays inside its line. The text
// after the last CR LF is still kept as a line, and cutOff tells that its end was lost.
TEST(ResultText, LinesEndInCrLfAndALostEndIsNoted) {
  ScratchFolder folder;
  WriteWholeFile(folder.File("whole"), "a\r\nb\r\n");
  WriteWholeFile(folder.File("cut"), "a\r\nb\nc");
  ResultText whole, cut;
  ASSERT_TRUE(ReadResultText(folder.File("whole"), whole));
  ASSERT_TRUE(ReadResultText(folder.File("cut"), cut));
  EXPECT_EQ(whole.lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(whole.cutOff);
  EXPECT_EQ(cut.lines, (std::vector<std::string>{"a", "b\nc"}));
  EXPECT_TRUE(cut.cutOff);
  EXPECT_FALSE(ReadResultText(folder.File("absent"), whole));
}

struct TextCase {
  const char* name;
  const char* field;
  int width;
  int decimals;
  const char* fault;  // the start of the reason, or nullptr for a text of some 80-bit value
};

class WrittenTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(WrittenTextTest, IsTextOfAValue) {
  const TextCase& c = GetParam();
  const char* fault = FixedTextFault(c.field, c.width, c.decimals);
  if (c.fault == nullptr) {
    EXPECT_EQ(fault, nullptr) << fault;
  } else {
    // A null pointer must end the test here, since the next line builds a std::string from it.
    ASSERT_NE(fault, nullptr) << c.field;
    // Only the start is compared, so the rest of a reason can be reworded without touching the
    // table.
    EXPECT_EQ(std::string(fault).rfind(c.fault, 0), 0u) << fault;
  }
}

// The worked examples of the number formats and the texts of the files, and
// texts no value has: a leading zero, a digit after the 18th significant one,
// an integer part of 37 digits (10^36 is written in scientific notation).
INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenTextTest,
    testing::Values(TextCase{"Half", "                          -0.5000000000000000", 45, 16, nullptr},
                    TextCase{"NegativeZero", "   -0.0000000000000000", 22, 16, nullptr},
                    TextCase{"Zero", "    0.0000000000000000", 22, 16, nullptr},
                    TextCase{"EighteenDigitsAndZeros", "18446744073709551600.0000000000000000", 22, 16, nullptr},
                    TextCase{"LargestOfTheTable", "         2484716031497041960.0000000000000000", 45, 16, nullptr},
                    TextCase{"ThirdIn18Decimals", "                         0.333333333333333333", 45, 18, nullptr},
                    TextCase{"SmallIn18Decimals", "                         0.000000000000001776", 45, 18, nullptr},
                    TextCase{"LeadingZero", "          -00.5000000000000000", 30, 16, "a leading zero"},
                    TextCase{"LeadingZeroOfALargeValue", " 0123.4560000000000000", 22, 16, "a leading zero"},
                    TextCase{"NineteenthDigit", "18446744073709551610.0000000000000000", 22, 16, "a digit other"},
                    TextCase{"FillerInDecimals", "            39182488719120.128500000000000100", 45, 18,
                             "a digit other"},
                    TextCase{"ThirtySevenDigits", "1000000000000000000000000000000000000.0", 5, 1, "more than 36"},
                    TextCase{"NoField", "   1.25", 8, 2, "no field"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ResultText, FileOfTheBoundIsReadAndOneByteMoreIsRefused) {
  ScratchFolder folder;
  std::string atBound = folder.File("at-bound"), beyond = folder.File("beyond");
  WriteWholeFile(atBound, "");
  WriteWholeFile(beyond, "");
  // Growing an empty file fills it with zero bytes, so it holds no CR LF: the whole content comes
  // back as one line with cutOff set.
  std::filesystem::resize_file(atBound, MaxResultFileBytes);
  std::filesystem::resize_file(beyond, MaxResultFileBytes + 1);
  ResultText text;
  ASSERT_TRUE(ReadResultText(atBound, text)) << text.refusal;
  EXPECT_EQ(text.lines.size(), 1u);
  EXPECT_TRUE(text.cutOff);
  EXPECT_TRUE(text.refusal.empty());
  EXPECT_FALSE(ReadResultText(beyond, text));
  EXPECT_TRUE(text.lines.empty());
  // The byte count follows the constant, but the 16 MiB is spelled out, so a changed bound needs
  // this text changed too.
  EXPECT_EQ(text.refusal, beyond + ": " + std::to_string(MaxResultFileBytes + 1) +
                              " bytes, more than any run writes (the bound is 16 MiB)");
}

TEST(ResultText, FileOfMoreLinesThanTheBoundIsRefused) {
  ScratchFolder folder;
  std::string lines;
  // Empty lines take two bytes each, 131072 for 65536 lines, so the line bound is reached far
  // below the byte bound.
  for (std::size_t i = 0; i < MaxResultFileLines; ++i) lines += "\r\n";
  WriteWholeFile(folder.File("at-bound"), lines);
  WriteWholeFile(folder.File("beyond"), lines + "x");
  ResultText text;
  ASSERT_TRUE(ReadResultText(folder.File("at-bound"), text));
  EXPECT_EQ(text.lines.size(), MaxResultFileLines);
  EXPECT_FALSE(ReadResultText(folder.File("beyond"), text));
  EXPECT_EQ(text.refusal, folder.File("beyond") + ": more than 65536 lines, more than any run writes");
  EXPECT_FALSE(ReadResultText(folder.File("absent"), text));
  EXPECT_EQ(text.refusal, "cannot read " + folder.File("absent"));
}

TEST(ResultText, LineEndSplitAcrossTheChunksOfReading) {
  // The reading takes 64 KiB at a time: a CR as the last byte of one chunk and
  // its LF as the first of the next still end one line.
  ScratchFolder folder;
  std::string first((1 << 16) - 1, 'a');
  WriteWholeFile(folder.File("split"), first + "\r\nb\r\n");
  ResultText text;
  ASSERT_TRUE(ReadResultText(folder.File("split"), text));
  EXPECT_EQ(text.lines, (std::vector<std::string>{first, "b"}));
  EXPECT_FALSE(text.cutOff);
}

TEST(ResultText, QuotedLineIsShortAndPrintable) {
  EXPECT_EQ(QuotedLine("    2  power"), "\"    2  power\"");
  // The length is passed because the text holds a NUL, at which a plain C string would end.
  // Unprintable bytes become two hexadecimal digits, while a quote or backslash gets a backslash
  // before it.
  EXPECT_EQ(QuotedLine(std::string("a\0b\tc\"d\\e\xff", 10)), "\"a\\x00b\\x09c\\\"d\\\\e\\xFF\"");
  std::string long_line(1000, 'x');
  // The NUL lies beyond the 80 characters shown, so it leaves no escape in the result, yet the
  // count in brackets is that of the whole line.
  long_line[500] = '\0';
  EXPECT_EQ(QuotedLine(long_line), "\"" + std::string(80, 'x') + "\"... (1000 bytes)");
}

TEST(ResultText, TokensStopAtTheirCount) {
  // The count is an upper limit: the remaining 3 and 4 are left out without an error.
  EXPECT_EQ(Tokens("  1 2   3 4", 2), (std::vector<std::string_view>{"1", "2"}));
  EXPECT_EQ(Tokens("  1 2   3 4").size(), 4u);
}

TEST(ResultText, DecimalTokensAreExact) {
  mpq_class value;
  // Neither value fits a double exactly, so a reading that went through one would fail here: 1/10
  // has no finite binary form, and near 2.5e18 doubles lie 512 apart.
  ASSERT_TRUE(ReadDecimalToken("-0.1000000000000000", value));
  EXPECT_EQ(value, mpq_class(-1, 10));
  ASSERT_TRUE(ReadDecimalToken("2484716031497041960.0000000000000000", value));
  EXPECT_EQ(value, mpq_class(mpz_class("2484716031497041960")));
  EXPECT_FALSE(ReadDecimalToken("1.2.3", value));
  EXPECT_FALSE(ReadDecimalToken("-", value));
  // 64 characters are one real token of the reading rules, 65 are not.
  EXPECT_TRUE(ReadDecimalToken("0." + std::string(62, '1'), value));
  EXPECT_FALSE(ReadDecimalToken("0." + std::string(63, '1'), value));
}

}  // namespace
