// Up to eight decimal digits tested and converted at once, eight bytes in
// one 64-bit word (the first character in the lowest byte, as x86 loads it):
// the fast path of the integer and real tokens (docs/numbers.md).
#pragma once

#include <cstring>

// The number written by eight digit values 0..9, one a byte, the first
// digit in the lowest byte: pairs, then fours, then all eight. Exact for
// every such word: a pair d0 * 10 + d1 <= 99 stays within its byte, a four
// <= 9999 within its 16 bits and the eight <= 99999999 within 32 bits, so no
// step carries into its neighbour. Any other byte value gives a meaningless
// number.
inline unsigned ValueOfEightDigits(unsigned long long low) {
  low = (low * 10 + (low >> 8)) & 0x00FF00FF00FF00FFULL;
  low = (low * 100 + (low >> 16)) & 0x0000FFFF0000FFFFULL;
  return static_cast<unsigned>((low * 10000 + (low >> 32)) & 0xFFFFFFFFULL);
}

// The `count` bytes at c (1 to 8, from eight readable bytes; the bytes after
// the count are read and ignored) tested as decimal digits at once: true,
// with the number they write, when all are.
//
// Why the test is exact. Bit 7 of a byte of chunk | (chunk - 0x30..) |
// (chunk + 0x46..) is set for a byte b taken alone exactly when b is not a
// digit: b >= 0x80 sets it in b; b < 0x30 gives b - 0x30 + 256 >= 0xD0; b >
// 0x39 gives b + 0x46 >= 0x80; a digit gives b - 0x30 <= 9 and b + 0x46 <=
// 0x7F, neither with bit 7. A digit lends no borrow and passes no carry to
// the byte above it, so every byte up to and including the first non-digit
// (counted from the lowest) is judged on its own value: a string of digits
// passes, and a string with a non-digit among its `count` bytes fails at
// its first one. Borrows and carries run only upwards, past that byte or
// into the ignored bytes. Tested for every eight-digit string and every
// non-digit at every place (tests/textio_digits_test.cpp).
[[gnu::always_inline]] inline bool DigitsAt(const char* c, int count, unsigned& value) {
  unsigned long long chunk;
  std::memcpy(&chunk, c, 8);
  unsigned long long low = chunk - 0x3030303030303030ULL;
  unsigned long long high = chunk + 0x4646464646464646ULL;
  unsigned long long tested = 0x8080808080808080ULL >> (8 * (8 - count));
  if (((chunk | low | high) & tested) != 0) return false;
  // The digits moved to the top bytes: the bytes below read as leading zeros.
  value = ValueOfEightDigits(low << (8 * (8 - count)));
  return true;
}
