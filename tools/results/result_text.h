// A result file (or the protocol) as the seminar writes it: lines ended by
// CR LF. The text of each line without its line end, and whether the last line
// lost its end; the bounds beyond which a file is refused unread; its tokens.
// Plain text only: the exact reading of its number fields is exact_fields.h.
#pragma once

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
  // size against the bound, PATH escaped as EscapedForMessage does. Empty
  // when it was read.
  std::string refusal;
  // The same without the path: "cannot read the file", "a FIFO, not a
  // regular file", "N bytes, more than any run writes (...)".
  std::string why;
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

// The blank-separated tokens of a line, the first `most` of them.
std::vector<std::string_view> Tokens(std::string_view line, std::size_t most = std::numeric_limits<std::size_t>::max());

// An integer token: an optional sign and decimal digits.
bool ReadIntegerToken(std::string_view token, int& value);
