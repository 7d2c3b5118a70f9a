// The sample angles' generator: seed' = seed * 134775813 + 1 (mod 2^32), the
// draw below n = floor(seed' * n / 2^32), and the seed that a time of day
// gives. The expected values are worked by hand from those formulas.
#include <gtest/gtest.h>

#include "runtime/random.h"

namespace {

TEST(RandomGenerator, SequenceFromZero) {
  // 0 -> 1 -> 134775814 -> 134775814 * 134775813 + 1 mod 2^32 = 3698175007.
  RandomGenerator generator{0};
  EXPECT_EQ(RandomBelow(generator, 360), 0);
  EXPECT_EQ(generator.seed, 1u);
  EXPECT_EQ(RandomBelow(generator, 360), 11);  // floor(134775814 * 360 / 2^32)
  EXPECT_EQ(generator.seed, 134775814u);
  EXPECT_EQ(RandomBelow(generator, 150), 129);  // floor(3698175007 * 150 / 2^32)
  EXPECT_EQ(generator.seed, 3698175007u);
}

TEST(RandomGenerator, LargestSeedWrapsModulo2To32) {
  // (2^32 - 1) * 134775813 + 1 = -134775812 mod 2^32 = 4160191484, a product
  // that a 32-bit multiplication must wrap rather than widen.
  RandomGenerator generator{4294967295u};
  EXPECT_EQ(RandomBelow(generator, 360), 348);  // floor(4160191484 * 360 / 2^32)
  EXPECT_EQ(generator.seed, 4160191484u);
}

TEST(RandomGenerator, StaysBelowItsBound) {
  RandomGenerator generator{12345};
  for (int i = 0; i < 10000; ++i) {
    EXPECT_EQ(RandomBelow(generator, 1), 0);
    EXPECT_LT(RandomBelow(generator, 360), 360);
  }
  EXPECT_EQ(RandomBelow(generator, 0), 0);
}

// Two generators are two states: drawing from one leaves the other where it was.
TEST(RandomGenerator, GeneratorsDrawApart) {
  RandomGenerator first{0}, second{0};
  RandomBelow(first, 360);
  RandomBelow(first, 360);
  EXPECT_EQ(second.seed, 0u);
  EXPECT_EQ(RandomBelow(second, 360), 0);
  EXPECT_EQ(RandomBelow(second, 360), 11);
  EXPECT_EQ(second.seed, first.seed);
}

TEST(RandomGenerator, SeedFromTheTimeOfDay) {
  // (s*256 + c)*65536 + h*256 + m for h:m:s and c hundredths.
  struct Case {
    int h, m, s, c;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0u},
      {12, 34, 56, 78, 944639010u},  // (56*256 + 78)*65536 + 12*256 + 34 = 14414*65536 + 3106
      {12, 30, 15, 50, 254938142u},  // (15*256 + 50)*65536 + 12*256 + 30 = 3890*65536 + 3102
      {23, 59, 59, 99, 996349755u},  // the last hundredth of the day: 15203*65536 + 5947
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SeedForTimeOfDay(c.h, c.m, c.s, c.c), c.seed) << c.h << ":" << c.m << ":" << c.s << "." << c.c;
  }
}

}  // namespace
