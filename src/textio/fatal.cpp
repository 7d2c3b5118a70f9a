// The text of the runtime-error message and the floating-point traps. The
// exit itself, which writes out the channels first, is fatal_exit.cpp's. The
// message is formatted by hand: the floating-point handler formats it too,
// where only async-signal-safe calls may be made.
#include "textio/fatal.h"

#include <cfenv>

std::uint16_t CurrentStep = 0;

namespace {

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15u]; }

// The text's characters as far as the capacity leaves room for the closing 0.
struct MessageText {
  char* text;
  int capacity;
  int length = 0;
  void Put(char c) {
    if (length < capacity - 1) text[length++] = c;
  }
  void Put(const char* s) {
    while (*s != 0) Put(*s++);
  }
};

}  // namespace

int FormatFatalMessage(const FatalErrorSignal& signal, char* text, int capacity) {
  if (capacity <= 0) return 0;
  MessageText message{text, capacity};
  // The error numbers lie in 0 .. 999: three decimal digits with leading zeros.
  unsigned number = static_cast<unsigned>(signal.number % 1000);
  message.Put("Runtime error ");
  message.Put(static_cast<char>('0' + number / 100));
  message.Put(static_cast<char>('0' + number / 10 % 10));
  message.Put(static_cast<char>('0' + number % 10));
  message.Put(" at ");
  for (int i = 0; i < 4; ++i) message.Put(HexDigit(signal.step >> (12 - 4 * i)));
  message.Put(':');
  for (int i = 0; i < 4; ++i) message.Put(HexDigit(signal.operation >> (12 - 4 * i)));
  message.Put(".\r\n");
  text[message.length] = 0;
  return message.length;
}

void EnableFloatingPointTraps() {
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void DisableFloatingPointTraps() {
  fedisableexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}
