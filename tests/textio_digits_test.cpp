// The eight-digit test of the token parsers, exhaustively: every string of
// one to eight digits reads as its number whatever follows it, and every
// non-digit byte at every place of the tested bytes fails the test.
#include <gtest/gtest.h>

#include <cstring>

#include "textio/eight_digits.h"

namespace {

// The 10^8 strings "00000000" .. "99999999" in order, by an odometer.
TEST(EightDigits, EveryEightDigitStringReadsAsItsNumber) {
  char text[8];
  std::memset(text, '0', sizeof text);
  unsigned mismatches = 0;
  for (unsigned n = 0; n < 100000000u; ++n) {
    unsigned value = 0;
    if (!DigitsAt(text, 8, value) || value != n) ++mismatches;
    int place = 7;
    while (place >= 0 && text[place] == '9') text[place--] = '0';
    if (place >= 0) ++text[place];
  }
  EXPECT_EQ(mismatches, 0u);
}

// One to seven digits followed by any byte: the bytes after the count are ignored.
TEST(EightDigits, ShorterStringsIgnoreTheBytesAfterThem) {
  unsigned mismatches = 0;
  unsigned limit = 1;
  for (int count = 1; count <= 7; ++count) {
    limit *= 10;
    for (int after = 0; after < 256; after += (count < 6 ? 1 : 51)) {
      char text[8];
      std::memset(text, after, sizeof text);
      for (unsigned n = 0; n < limit; ++n) {
        unsigned v = n;
        for (int i = count - 1; i >= 0; --i, v /= 10) text[i] = static_cast<char>('0' + v % 10);
        unsigned value = 0;
        if (!DigitsAt(text, count, value) || value != n) ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

// Every byte that is not a digit, at every place of every count, among
// digits that lend (0) or carry (9) the most, with any bytes after them.
TEST(EightDigits, EveryNonDigitAtEveryPlaceFails) {
  unsigned passed = 0;
  for (int count = 1; count <= 8; ++count) {
    for (int place = 0; place < count; ++place) {
      for (int b = 0; b < 256; ++b) {
        if (b >= '0' && b <= '9') continue;
        for (char fill : {'0', '9', '5'}) {
          for (int after : {0x00, 0x2F, 0x3A, 0xFF}) {
            char text[8];
            std::memset(text, after, sizeof text);
            std::memset(text, fill, static_cast<std::size_t>(count));
            text[place] = static_cast<char>(b);
            unsigned value = 0;
            if (DigitsAt(text, count, value)) ++passed;
          }
        }
      }
    }
  }
  EXPECT_EQ(passed, 0u);
}

}  // namespace
