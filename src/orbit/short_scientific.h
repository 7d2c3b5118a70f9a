// ShortScientific: the 10-character scientific text of a small difference,
// E(12) with the two leading exponent digits removed (" 1.234E-16").
#pragma once

#include "textio/real80.h"

inline constexpr int ShortScientificLength = 10;

struct ShortScientificText {
  char text[ShortScientificLength + 1];  // ends with 0
};

// Sign place, digit, point, three digits, "E", exponent sign, two exponent
// digits: characters 9 and 10 of E(12) are dropped.
ShortScientificText ShortScientific(Real80 x);
