// The rule of well-formed UTF-8 (The Unicode Standard, table 3-7), and any
// text made valid UTF-8 so that a JSON writer takes it without failing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length (1 ... 4) of the well-formed UTF-8 sequence that starts at
// text[at], or 0 when none does: no overlong form, no surrogate
// (U+D800 ... U+DFFF), nothing above U+10FFFF, no sequence cut short.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// `text` where it is valid UTF-8; otherwise each byte outside a well-formed
// sequence is written as the four characters \xHH and the rest is kept. The
// result is always valid UTF-8; control characters are left to the JSON
// writer, which escapes them.
std::string ValidUtf8(std::string_view text);
