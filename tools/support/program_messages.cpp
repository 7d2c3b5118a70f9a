// The message line formed apart from its writing, so that its form is tested
// without capturing standard error.
#include "program_messages.h"

#include <cstdio>

#include "message_text.h"

std::string MessageLine(std::string_view program, std::string_view message) {
  return std::string(program) + ": " + EscapedForMessage(message, MessageLineBytes);
}

void Complain(std::string_view program, std::string_view message) {
  const std::string line = MessageLine(program, message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}
