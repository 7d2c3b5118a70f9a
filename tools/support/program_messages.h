// The one way a companion speaks to its user about what went wrong: a line
// on standard error that starts with the program's name, every untrusted byte
// in it escaped, so that no file name or file text can end the line early or
// drive the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest message line after the program's name, in bytes: the untrusted
// parts of a message are cut before this where they are put in (at
// MessageTextBytes each), so the cut here only keeps any one line bounded.
inline constexpr std::size_t MessageLineBytes = 1000;

// "PROGRAM: MESSAGE" with the message escaped whole by EscapedForMessage
// (control bytes and bytes outside UTF-8 as \xHH, cut at MessageLineBytes
// with "... (N bytes)"), without the line end. Escaping is idempotent, so
// parts escaped where they were put in stay as they are.
std::string MessageLine(std::string_view program, std::string_view message);

// MessageLine and its line end on standard error, in one write.
void Complain(std::string_view program, std::string_view message);
