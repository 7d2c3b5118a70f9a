// The verifier's own formation of the writer's text against the documented
// rules' worked examples (each value the Real80 nearest the number named),
// and the search for a value of a range whose text is a printed one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "verify/writer_text.h"

namespace {

// One row of the worked examples: the call's arguments and the text it must return, blanks
// included. The row passes through WrittenExampleTest, and its name becomes the test's suffix, so
// names must be unique and made of letters, digits or underscores.
struct WrittenExample {
  const char* name;
  long double value;
  int width;
  int decimals;  // NoDecimals: E(width)
  const char* text;
};

// A mark for this table alone, tested before the call and not passed on to FixedText. It must
// differ from every real count of decimals.
constexpr int NoDecimals = -100;

// Rows with a less obvious path: 2^64 is scaled by 10^-2 to the 18 digits 184467440737095516, and
// the two integer places left are filled with zeros. 0.009 with two decimals keeps 2 - 3 + 1 = 0
// digits; the dropped 9 carries into a new digit 1 one decade up, hence 0.01, while 0.004 drops a
// 4 and shows 0.00.
const WrittenExample Examples[] = {
    {"One", 1.0L, 22, 16, "    1.0000000000000000"},
    {"MinusOne", -1.0L, 22, 16, "   -1.0000000000000000"},
    {"MinusTenToMinus16", -1e-16L, 22, 16, "   -0.0000000000000001"},
    {"Zero", 0.0L, 22, 16, "    0.0000000000000000"},
    {"NegativeZeroKeepsItsSign", -0.0L, 22, 16, "   -0.0000000000000000"},
    {"NegativeShownAsZeroKeepsItsSign", -1e-17L, 22, 16, "   -0.0000000000000000"},
    {"MinusHalf", -0.5L, 45, 16, "                          -0.5000000000000000"},
    {"NineteenDigitInteger", 2484716031497041960.0L, 45, 16, "         2484716031497041960.0000000000000000"},
    {"TwoTo64KeepsEighteenDigits", 18446744073709551616.0L, 45, 16, "        18446744073709551600.0000000000000000"},
    {"TenTo36TurnsScientific", 1e36L, 45, 16, "                    1.00000000000000000E+0036"},
    {"TwentyDecimalsAreEighteen", 1.0L, 45, 20, "                         1.000000000000000000"},
    {"OneThird", 1.0L / 3.0L, 45, 20, "                         0.333333333333333333"},
    {"OneInFiveOne", 1.0L, 5, 1, "  1.0"},
    {"MinusOneInTenOne", -1.0L, 10, 1, "      -1.0"},
    {"SevenTenths", 0.7L, 10, 2, "      0.70"},
    {"TieCutUpward", 0.125L, 10, 2, "      0.13"},
    {"CutUpwardToOneUnit", 0.009L, 10, 2, "      0.01"},
    {"CutDownToZero", 0.004L, 10, 2, "      0.00"},
    {"NegativeCutToZero", -0.001L, 10, 2, "     -0.00"},
    {"TenDecimals", 1.0L, 18, 10, "      1.0000000000"},
    {"FillerZerosAfterEighteenDigits", 123456.789L, 25, 16, "  123456.7890000000000000"},
    {"MinusTwoThirds", -2.0L / 3.0L, 30, 16, "           -0.6666666666666667"},
    {"OneSeventh", 1.0L / 7.0L, 30, 15, "             0.142857142857143"},
    {"TwentyTwoSevenths", 22.0L / 7.0L, 35, 15, "                  3.142857142857143"},
    {"SemiAxis", 7015.954L, 15, 6, "    7015.954000"},
    {"Eccentricity", 0.001L, 15, 9, "    0.001000000"},
    {"ScientificSmall", 1.234e-16L, 12, NoDecimals, " 1.234E-0016"},
    {"ScientificNegativeCutUpward", -9.8765e-16L, 12, NoDecimals, "-9.877E-0016"},
    {"ScientificZero", 0.0L, 12, NoDecimals, " 0.000E+0000"},
    {"ScientificNegativeZeroHasTheBlank", -0.0L, 12, NoDecimals, " 0.000E+0000"},
    // 2^-681 = 9.9671949510975675355...e-206: the exponent estimate is one too
    // high there, the string starts with a zero.
    {"EstimateOneTooHigh", 0x1p-681L, 30, NoDecimals, "     0.99671949510975675E-0205"},
};

class WrittenExampleTest : public testing::TestWithParam<WrittenExample> {};

TEST_P(WrittenExampleTest, IsTheWritersText) {
  const WrittenExample& e = GetParam();
  // ScientificText takes its significant digits from the width: 12 gives 12 - 8 = 4, and 30 is
  // held to 18.
  std::string text =
      e.decimals == NoDecimals ? ScientificText(e.value, e.width) : FixedText(e.value, e.width, e.decimals);
  EXPECT_EQ(text, e.text);
}

INSTANTIATE_TEST_SUITE_P(Rules, WrittenExampleTest, testing::ValuesIn(Examples),
                         [](const testing::TestParamInfo<WrittenExample>& info) {
                           return std::string(info.param.name);
                         });

// The short form is E(12) with two characters erased: " 1.084E-0019" becomes " 1.084E-19". It
// therefore keeps the whole exponent only below 100 in size.
TEST(ShortScientific, TenCharactersWithoutTheLeadingExponentDigits) {
  EXPECT_EQ(ShortScientificText(0.0L), " 0.000E+00");
  EXPECT_EQ(ShortScientificText(-4.51e-17L), "-4.510E-17");
  EXPECT_EQ(ShortScientificText(1.665e-16L), " 1.665E-16");
  EXPECT_EQ(ShortScientificText(0x1p-63L), " 1.084E-19");  // 1.0842021724855044340e-19
  // WriterText pads the ten characters with 12 blanks to fill 22 columns.
  EXPECT_EQ(WriterText(-0x1p-63L, {22, ShortForm}), "            -1.084E-19");
}

TEST(ShortScientific, DigitsOfTheStringHaveNoLeadingZero) {
  // From 2^-680 up every string starts with a digit 1 to 9 (the estimate of
  // the exponent is at most one short and then corrected).
  for (long double x : {0x1p-680L, 1e-19L, 0.1L, 0.9999999999999999999L, 1.0L, 9.999999999999999999e17L, 1e300L}) {
    WriterDigits d = DigitsOfReal(x);
    // An assertion that ends the test, since front() below needs a string that is not empty. The
    // value is cast to double just for the message, where the 0.99... case shows as 1.
    ASSERT_EQ(d.digits.size(), 18u) << static_cast<double>(x);
    EXPECT_NE(d.digits.front(), '0') << static_cast<double>(x);
  }
  // Zero returns before any scaling, with no digits and exponent 0; the notations then read each
  // absent digit as '0'.
  EXPECT_TRUE(DigitsOfReal(0.0L).digits.empty());
}

// A printed field and the range of values it must be the text of; the
// field's width is its length.
struct RangeCase {
  const char* name;
  const char* printed;
  // Both ends belong to the range.
  long double low, high;
  int decimals;  // ShortForm for the short scientific form
  bool found;
};

// The false rows fail for different reasons: -0.451E-16 names a number inside its range, but the
// writer would print it as -4.510E-17. In 12345.000000000000001 the last digit is the 20th, past
// the 18 the writer keeps, so it can only be 0. FixedTextOfAnEndOnly is found through low itself,
// because 1.2e-15, the number printed, lies below 1.24e-15.
const RangeCase RangeCases[] = {
    {"ZeroOfARangeAboutZero", "           0.000E+00", -1e-20L, 1e-20L, ShortForm, true},
    {"MinusZeroIsNoShortText", "          -0.000E+00", -1e-20L, 1e-20L, ShortForm, false},
    {"ZeroWithAnExponentIsNoText", "           0.000E-19", -1e-20L, 1e-20L, ShortForm, false},
    {"LeadingZeroIsNoText", "          -0.451E-16", -4.52e-17L, -4.50e-17L, ShortForm, false},
    {"ShortTextOfAValueInside", "          -4.510E-17", -4.52e-17L, -4.50e-17L, ShortForm, true},
    {"ShortTextOfAValueOutside", "          -4.510E-17", -4.50e-17L, -4.40e-17L, ShortForm, false},
    {"FixedNegativeZeroOfANegativeValue", "  -0.0000000000000000", -1e-17L, 1e-17L, 16, true},
    {"FixedNegativeZeroWithinAWideRange", "  -0.0000000000000000", -1e-15L, 1e-15L, 16, true},
    {"FixedNegativeZeroOfNoNegativeValue", "  -0.0000000000000000", 0.0L, 1e-17L, 16, false},
    {"FixedTextInsideTheRange", "   0.0000000000000012", 1.1e-15L, 1.3e-15L, 16, true},
    {"FixedTextBeyondTheRange", "   0.0000000000000014", 1.1e-15L, 1.3e-15L, 16, false},
    {"FixedTextOfAnEndOnly", "   0.0000000000000012", 1.24e-15L, 1.3e-15L, 16, true},
    {"NonZeroFillerDigit", "        12345.000000000000001", 12344.0L, 12346.0L, 15, false},
    {"FillerZeros", "        12345.000000000000000", 12344.0L, 12346.0L, 15, true},
};

class RangeCaseTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeCaseTest, FindsAValueWithThatTextExactlyWhenOneExists) {
  const RangeCase& c = GetParam();
  // The leading blanks of a row set the width, so changing them changes the notation tested.
  Notation notation{static_cast<int>(std::string(c.printed).size()), c.decimals};
  EXPECT_EQ(IsTextOfValueIn(c.printed, c.low, c.high, notation), c.found);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeCaseTest, testing::ValuesIn(RangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
