// A result file as the seminar writes it: lines ended by CR LF. The text of
// each line without its line end, and whether the last line lost its end; the
// bounds beyond which a file is refused unread; the exact reading of its
// number fields, and the rules by which the writer forms their text.
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The largest file a run writes is lect0301.res, 898637 bytes in 12150 lines
// (the protocol has some 350 kB). A file of more than 16 MiB (18 times that)
// or of more than 2^16 lines (5 times) is no file of a run, and is refused
// before it costs time or memory: what a reader keeps per line (the line, its
// numbers, a fault message) then stays within some tens of MB, whatever the
// file holds. The byte bound is the wider one, so that a run's file with its
// lines longer than they are still passes it.
inline constexpr std::size_t MaxResultFileBytes = std::size_t{16} << 20;
inline constexpr std::size_t MaxResultFileLines = std::size_t{1} << 16;

struct ResultText {
  std::vector<std::string> lines;
  bool cutOff = false;  // the last line has no CR LF
  // Why the file was not read, one line naming it: "cannot read PATH", or its
  // size against the bound. Empty when it was read.
  std::string refusal;
};

// False when the file cannot be opened or read, is not a regular file (the
// shared reading rule of bounded_file.h: refused before it is opened) or is
// beyond the bounds above; text.refusal then says so.
bool ReadResultText(const std::string& path, ResultText& text);

// A line as a fault message quotes it: in double quotes, cut after its first
// 80 bytes (the cut said with the line's length), every byte outside the
// printable ASCII range and every backslash and double quote shown as an
// escape (\xHH, \\, \").
std::string QuotedLine(std::string_view line);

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

// The blank-separated tokens of a line, the first `most` of them.
std::vector<std::string_view> Tokens(std::string_view line, std::size_t most = std::numeric_limits<std::size_t>::max());

// A decimal token read exactly: an optional sign, digits with an optional
// point; at most 64 characters, the longest real token the reading rules take.
bool ReadDecimalToken(std::string_view token, mpq_class& value);

// An integer token: an optional sign and decimal digits.
bool ReadIntegerToken(std::string_view token, int& value);
