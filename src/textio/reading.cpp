// The reading rules: tokens of characters above code 32 (at most 32 for an
// integer, 64 for a real), CR as line end with one LF belonging to it, and
// code 26 as the end of the data wherever it stands.
#include "textio/reading.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <unistd.h>

#include "textio/fatal.h"
#include "textio/format.h"

namespace {

constexpr unsigned char EndOfDataMark = 26;
constexpr unsigned char CarriageReturn = 13;
constexpr unsigned char LineFeed = 10;
constexpr int IntegerTokenLimit = 32;
constexpr int RealTokenLimit = 64;

void RequireReading(TextChannel& channel, std::uint16_t operation) {
  if (channel.state != ChannelState::Reading) FatalError(ChannelNotOpenForReading, operation);
}

// Brings the next block into the buffer; false at the end of the file.
bool Refill(TextChannel& channel, std::uint16_t operation) {
  if (channel.atEnd || channel.isNull) {
    channel.atEnd = true;
    return false;
  }
  for (;;) {
    ssize_t n = read(channel.fd, channel.buffer, ChannelBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FatalError(DeviceReadFault, operation);
    channel.position = 0;
    channel.end = static_cast<int>(n);
    if (n == 0) {
      channel.atEnd = true;
      return false;
    }
    return true;
  }
}

// The next byte without consuming it; -1 at the end of the file.
inline int Peek(TextChannel& channel, std::uint16_t operation) {
  if (channel.position < channel.end) return channel.buffer[channel.position];
  if (!Refill(channel, operation)) return -1;
  return channel.buffer[channel.position];
}

// Skips codes 0 to 32 except 26; stops at the end of the file or before 26.
void SkipBlanks(TextChannel& channel, std::uint16_t operation) {
  for (;;) {
    while (channel.position < channel.end) {
      unsigned char b = channel.buffer[channel.position];
      if (b > 32 || b == EndOfDataMark) return;
      ++channel.position;
    }
    if (!Refill(channel, operation)) return;
  }
}

int ReadToken(TextChannel& channel, int limit, char* token, std::uint16_t operation) {
  RequireReading(channel, operation);
  SkipBlanks(channel, operation);
  int length = 0;
  while (length < limit) {
    if (channel.position >= channel.end && !Refill(channel, operation)) break;
    unsigned char b = channel.buffer[channel.position];
    if (b <= 32) break;
    token[length++] = static_cast<char>(b);
    ++channel.position;
  }
  return length;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ParseIntegerToken(const char* token, int length, std::int32_t& value) {
  value = 0;
  if (length == 0) return true;
  int i = 0;
  bool negative = false;
  if (token[i] == '+' || token[i] == '-') {
    negative = token[i] == '-';
    ++i;
  }
  constexpr std::int64_t Saturated = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  int digits = 0;
  if (i < length && token[i] == '$') {
    for (++i; i < length; ++i, ++digits) {
      int h = HexValue(token[i]);
      if (h < 0) return false;
      magnitude = magnitude * 16 + h;
      if (magnitude > Saturated) magnitude = Saturated;
    }
  } else {
    for (; i < length; ++i, ++digits) {
      if (!IsDigit(token[i])) return false;
      magnitude = magnitude * 10 + (token[i] - '0');
      if (magnitude > Saturated) magnitude = Saturated;
    }
  }
  if (digits == 0) return false;
  std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

namespace {

// v * 10^k where the product may leave the range: computed with the traps
// masked, so that an overflow is reported as a bad token, not as a fault.
bool ScaleWithoutTrap(Real80 v, int k, Real80& result) {
  fenv_t environment;
  feholdexcept(&environment);
  result = ScaleByPowerOfTen(v, k);
  bool finite = std::isfinite(result);
  feclearexcept(FE_ALL_EXCEPT);
  fesetenv(&environment);
  return finite;
}

}  // namespace

bool ParseRealToken(const char* token, int length, Real80& value) {
  value = 0.0L;
  if (length == 0) return true;
  int i = 0;
  bool negative = false;
  if (token[i] == '+' || token[i] == '-') {
    negative = token[i] == '-';
    ++i;
  }
  // All digits, before and after the point, as one integer: exact in 64 bits
  // while below 2^64, where every Real80 step v*10 + digit is exact as well.
  unsigned long long exact = 0;
  bool inExact = true;
  Real80 v = 0.0L;
  int digits = 0;
  int fractionDigits = 0;
  int significantDigits = 0;  // digits from the first non-zero one on
  bool point = false;
  for (; i < length; ++i) {
    char c = token[i];
    if (IsDigit(c)) {
      int d = c - '0';
      ++digits;
      if (point) ++fractionDigits;
      if (significantDigits > 0 || d != 0) ++significantDigits;
      if (inExact) {
        if (exact <= (~0ULL - 9) / 10) {
          exact = exact * 10 + static_cast<unsigned>(d);
          continue;
        }
        inExact = false;
        v = static_cast<Real80>(exact);
      }
      v = v * 10.0L;
      v = v + static_cast<Real80>(d);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0 && !point) return false;
  int exponent = 0;
  if (i < length && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < length && (token[i] == '+' || token[i] == '-')) {
      negativeExponent = token[i] == '-';
      ++i;
    }
    int exponentDigits = 0;
    for (; i < length && IsDigit(token[i]); ++i, ++exponentDigits) {
      if (exponent < 100000) exponent = exponent * 10 + (token[i] - '0');
    }
    if (exponentDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != length) return false;
  if (exponent < -4998 || exponent > 4998) return false;
  if (inExact) v = static_cast<Real80>(exact);
  int k = exponent - fractionDigits;
  if (v != 0.0L && k != 0) {
    if (k > 0 && significantDigits + k > 4900) {
      if (!ScaleWithoutTrap(v, k, v)) return false;
    } else {
      v = ScaleByPowerOfTen(v, k);
    }
  }
  value = negative ? -v : v;
  return true;
}

std::int32_t ReadInteger(TextChannel& channel) {
  char token[IntegerTokenLimit];
  int length = ReadToken(channel, IntegerTokenLimit, token, OpReadInteger);
  std::int32_t value;
  if (!ParseIntegerToken(token, length, value)) FatalError(BadNumberToken, OpReadInteger);
  return value;
}

Real80 ReadReal(TextChannel& channel) {
  char token[RealTokenLimit];
  int length = ReadToken(channel, RealTokenLimit, token, OpReadReal);
  Real80 value;
  if (!ParseRealToken(token, length, value)) FatalError(BadNumberToken, OpReadReal);
  return value;
}

void SkipLine(TextChannel& channel) {
  RequireReading(channel, OpSkipLine);
  for (;;) {
    while (channel.position < channel.end) {
      unsigned char b = channel.buffer[channel.position];
      if (b == EndOfDataMark) return;
      ++channel.position;
      if (b == CarriageReturn) {
        if (Peek(channel, OpSkipLine) == LineFeed) ++channel.position;
        return;
      }
    }
    if (!Refill(channel, OpSkipLine)) return;
  }
}

bool AtEndOfData(TextChannel& channel) {
  RequireReading(channel, OpAtEndOfData);
  SkipBlanks(channel, OpAtEndOfData);
  int next = Peek(channel, OpAtEndOfData);
  return next < 0 || next == EndOfDataMark;
}
