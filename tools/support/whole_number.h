// A number given as text (an argument, a field of a file) that must be a
// number and nothing else: the whole text read, the value finite.
#pragma once

#include <string_view>

// The decimal (or C hexadecimal) floating-point number that fills the whole
// of `text`, as strtod reads it (rounded to nearest): false for an empty
// text, a text that begins with a blank or holds anything after the number,
// an infinity or NaN, and a value beyond the range of a double (overflow, or
// underflow into the subnormal range or to zero from a non-zero text).
bool ReadWholeNumber(std::string_view text, double& value);
