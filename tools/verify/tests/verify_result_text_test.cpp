// Reading the number fields and lines of a result file exactly.
#include <gtest/gtest.h>

#include <string>

#include "result_text.h"
#include "verify_test_support.h"

namespace {

struct FieldCase {
  const char* name;
  const char* field;
  int width;
  int decimals;
  bool valid;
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

INSTANTIATE_TEST_SUITE_P(
    Fields, FixedFieldTest,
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

TEST(ResultText, DecimalTokensAreExact) {
  mpq_class value;
  ASSERT_TRUE(ReadDecimalToken("-0.1000000000000000", value));
  EXPECT_EQ(value, mpq_class(-1, 10));
  ASSERT_TRUE(ReadDecimalToken("2484716031497041960.0000000000000000", value));
  EXPECT_EQ(value, mpq_class(mpz_class("2484716031497041960")));
  EXPECT_FALSE(ReadDecimalToken("1.2.3", value));
  EXPECT_FALSE(ReadDecimalToken("-", value));
}

}  // namespace
