// Untrusted bytes (a file's text, a file name, an argument) made fit for a
// one-line message on a terminal: every control byte and every byte that is
// not part of well-formed UTF-8 shown as an escape, and a long text cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest text a message quotes whole, in bytes.
inline constexpr std::size_t MessageTextBytes = 200;

// `text` with each byte below 0x20, 0x7F, each C1 control (U+0080 ... U+009F)
// and each byte outside a well-formed UTF-8 sequence written as \xHH (two
// upper-case hexadecimal digits per byte); other characters, the backslash
// among them, are kept, so that escaping an escaped text changes nothing and
// a whole message may be passed through once more. When the result would be
// longer than `most` bytes it is cut before the character that crosses
// `most` and "... (N bytes)" follows, N the length of `text`.
std::string EscapedForMessage(std::string_view text, std::size_t most = MessageTextBytes);

// EscapedForMessage with its cut, as a plain function for a pointer to it
// (the misuse line of the shared command-line reading, ProgramSyntax::shown).
std::string ShownInMessage(std::string_view text);
