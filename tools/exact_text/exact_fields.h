// The number fields of a result file read exactly: a fixed-notation field and
// a decimal token as rationals (GMP), and the rules by which the writer forms
// the text of a fixed field.
#pragma once

#include <gmpxx.h>

#include <string_view>

#include "results/result_text.h"

// The fixed-notation field of F(width, decimals): blanks, an optional "-",
// digits, "." and exactly `decimals` digits, right-aligned in `width` columns
// (or longer, with no blank, when the text outgrew its field). Its value is
// scaled / 10^decimals. A text of more than 64 characters, which the reading
// rules never take as one number, is refused.
bool ReadFixedField(std::string_view field, int width, int decimals, mpz_class& scaled);

// Why a field that ReadFixedField accepts is no text that F(width, decimals)
// writes for any 80-bit value, or nullptr when it is one: the integer part is
// "0" or begins with a digit other than 0; it has at most 36 digits (from
// 10^36 on the writer turns to scientific notation); every digit after the
// 18th significant one is 0 (the writer keeps 18 and fills with zeros);
// decimals above 18 count as 18.
const char* FixedTextFault(std::string_view field, int width, int decimals);

// A decimal token read exactly: an optional sign, digits with an optional
// point; at most 64 characters, the longest real token the reading rules take.
bool ReadDecimalToken(std::string_view token, mpq_class& value);
