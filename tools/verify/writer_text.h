// The text the seminar's writer makes of an 80-bit real, formed here anew from
// its documented rules (docs/numbers.md): the 18-digit string, the cut with
// ties upward, F(w,d), E(w) and the protocol's ten-character short form; and
// whether a printed text is the writer's text of some value in a range.
#pragma once

#include <string>
#include <string_view>

// The 18 digits of |x| and the decimal exponent of the first; empty for zero
// and for a value with no normalised form.
struct WriterDigits {
  std::string digits;
  int exponent = 0;
};
WriterDigits DigitsOfReal(long double x);

// F(width, decimals), blanks before it up to `width`.
std::string FixedText(long double x, int width, int decimals);
// E(width), blanks before it up to `width`.
std::string ScientificText(long double x, int width);
// E(12) without its 9th and 10th characters (the two leading exponent digits).
std::string ShortScientificText(long double x);

// A writer's notation: F(width, decimals), or the short form right-aligned in
// `width` columns when decimals is ShortForm.
inline constexpr int ShortForm = -1;
struct Notation {
  int width;
  int decimals;
};
std::string WriterText(long double x, Notation notation);

// True when `printed` is the writer's text in this notation of some 80-bit
// value x with low <= x <= high. The texts are monotone in x, so the values
// whose text is `printed` form one range: it meets [low, high] when low's or
// high's text is `printed`, or when the value nearest the printed number (or
// one of its neighbours, for the writer's double rounding) lies inside and
// has that text. Only zero and normal values count: no value that the
// stages compare or print comes near the denormal range, whose texts
// ("-0.000E+00" for a negative one) the writer never makes of them.
bool IsTextOfValueIn(std::string_view printed, long double low, long double high, Notation notation);
