// A result file as the seminar writes it: lines ended by CR LF. The text of
// each line without its line end, and whether the last line lost its end.
#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

struct ResultText {
  std::vector<std::string> lines;
  bool cutOff = false;  // the last line has no CR LF
};

// False when the file cannot be opened or read.
bool ReadResultText(const std::string& path, ResultText& text);

// The fixed-notation field of F(width, decimals): blanks, an optional "-",
// digits, "." and exactly `decimals` digits, right-aligned in `width` columns
// (or longer, with no blank, when the text outgrew its field). Its value is
// scaled / 10^decimals.
bool ReadFixedField(std::string_view field, int width, int decimals, mpz_class& scaled);

// The blank-separated tokens of a line.
std::vector<std::string_view> Tokens(std::string_view line);

// A decimal token read exactly: an optional sign, digits with an optional point.
bool ReadDecimalToken(std::string_view token, mpq_class& value);

// An integer token: an optional sign and decimal digits.
bool ReadIntegerToken(std::string_view token, int& value);
