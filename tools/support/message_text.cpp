// Escaping for messages on the UTF-8 rule of utf8_text: a character is kept
// or each of its bytes escaped, and the cut falls between characters.
#include "message_text.h"

#include <cstdio>

#include "utf8_text.h"

namespace {

// A control character of one byte (C0 or DEL), or of two (C1, U+0080 ... U+009F: C2 80 ... C2 9F).
bool IsControl(std::string_view text, std::size_t at, std::size_t length) {
  const unsigned char first = static_cast<unsigned char>(text[at]);
  if (length == 1) return first < 0x20 || first == 0x7F;
  return length == 2 && first == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

void AppendEscapes(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
    out += escape;
  }
}

}  // namespace

std::string EscapedForMessage(std::string_view text, std::size_t most) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = Utf8SequenceLength(text, at);
    std::string piece;
    if (length == 0) {
      length = 1;
      AppendEscapes(text.substr(at, 1), piece);
    } else if (IsControl(text, at, length)) {
      AppendEscapes(text.substr(at, length), piece);
    } else {
      piece = text.substr(at, length);
    }
    if (out.size() + piece.size() > most) {
      out += "... (" + std::to_string(text.size()) + " bytes)";
      return out;
    }
    out += piece;
    at += length;
  }
  return out;
}

std::string ShownInMessage(std::string_view text) { return EscapedForMessage(text); }
