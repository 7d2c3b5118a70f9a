// The text of the runtime-error message and the floating-point traps. The
// exit itself, which writes out the channels first, is fatal_exit.cpp's.
#include "textio/fatal.h"

#include <cfenv>
#include <cstdio>

std::uint16_t CurrentStep = 0;

namespace {

char HexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15u]; }

}  // namespace

void FormatFatalMessage(const FatalErrorSignal& signal, char* text, int capacity) {
  char location[10];
  for (int i = 0; i < 4; ++i) location[i] = HexDigit(signal.step >> (12 - 4 * i));
  location[4] = ':';
  for (int i = 0; i < 4; ++i) location[5 + i] = HexDigit(signal.operation >> (12 - 4 * i));
  location[9] = 0;
  std::snprintf(text, static_cast<std::size_t>(capacity), "Runtime error %03d at %s.\r\n", signal.number % 1000,
                location);
}

void EnableFloatingPointTraps() {
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void DisableFloatingPointTraps() {
  fedisableexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}
