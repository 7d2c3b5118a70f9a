// The reading rules: tokens of characters above code 32 (at most 32 for an
// integer, 64 for a real), CR as line end with one LF belonging to it, and
// code 26 as the end of the data wherever it stands.
#include "textio/reading.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <unistd.h>

#include "textio/fatal.h"
#include "textio/format.h"
#include "textio/parse_memory.h"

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
    if (channel.record != nullptr && !channel.record->complete) KeepFileBytes(channel, channel.buffer, static_cast<int>(n));
    return true;
  }
}

// The next byte without consuming it; -1 at the end of the file.
inline int Peek(TextChannel& channel, std::uint16_t operation) {
  if (channel.position < channel.end) return channel.buffer[channel.position];
  if (!Refill(channel, operation)) return -1;
  return channel.buffer[channel.position];
}

// Sixteen bytes at a time: a bit for each byte that is a blank (codes 0 to
// 32 except 26), and one for each byte that ends a token (codes 0 to 32).
inline unsigned BlankMask(__m128i bytes) {
  __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes);
  __m128i mark = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(EndOfDataMark)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(mark, low)));
}

inline unsigned TokenEndMask(__m128i bytes) {
  __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes);
  return static_cast<unsigned>(_mm_movemask_epi8(low));
}

// Skips codes 0 to 32 except 26; stops at the end of the file or before 26.
[[gnu::always_inline]] inline void SkipBlanks(TextChannel& channel, std::uint16_t operation) {
  for (;;) {
    while (channel.end - channel.position >= 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(channel.buffer + channel.position));
      unsigned others = ~BlankMask(bytes) & 0xFFFFu;
      if (others != 0) {
        channel.position += __builtin_ctz(others);
        return;
      }
      channel.position += 16;
    }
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

namespace {


inline Real80 FromExactInteger(unsigned long long v) {
  if ((v >> 63) == 0) return static_cast<Real80>(static_cast<long long>(v));
  return static_cast<Real80>(v);
}

// The number written by eight digit values 0..9, one a byte, the first
// digit in the lowest byte: pairs, then fours, then all eight.
inline unsigned long long ValueOfEightDigits(unsigned long long low) {
  low = (low * 10 + (low >> 8)) & 0x00FF00FF00FF00FFULL;
  low = (low * 100 + (low >> 16)) & 0x0000FFFF0000FFFFULL;
  return (low * 10000 + (low >> 32)) & 0xFFFFFFFFULL;
}

// Eight ASCII digits at once: true when all eight bytes are '0' .. '9'.
inline bool EightDigits(const char* c, unsigned long long& value) {
  unsigned long long chunk;
  std::memcpy(&chunk, c, 8);
  unsigned long long low = chunk - 0x3030303030303030ULL;
  unsigned long long high = chunk + 0x4646464646464646ULL;  // sets bit 7 of bytes above '9'
  if (((chunk | low | high) & 0x8080808080808080ULL) != 0) return false;
  value = ValueOfEightDigits(low);
  return true;
}

}  // namespace

namespace {

// The mantissa of a real token: an optional sign, digits with an optional
// point. All digits, before and after the point, form one integer built as
// v := v * 10 + digit with each step rounded. The first 19 digits stay below
// 2^64, where every such step is exact: they are gathered in 64 bits.
struct Mantissa {
  const char* stop;  // the first character that is not part of it
  Real80 value;
  int digits;
  int fractionDigits;
  bool point;
  bool negative;
};

// Four ASCII digits at once, as EightDigits.
inline bool FourDigits(const char* c, unsigned& value) {
  unsigned chunk;
  std::memcpy(&chunk, c, 4);
  unsigned low = chunk - 0x30303030u;
  unsigned high = chunk + 0x46464646u;
  if (((chunk | low | high) & 0x80808080u) != 0) return false;
  low = (low * 10 + (low >> 8)) & 0x00FF00FFu;
  value = (low * 100 + (low >> 16)) & 0xFFFFu;
  return true;
}

// The integer of the mantissa while it is being built: exact in 64 bits for
// its first 19 digits, then by the rounded Real80 steps.
struct DigitString {
  unsigned long long exact;
  Real80 v;
  int digits;
};

constexpr int ExactDigits = 19;

// A run of digits: eight or four at a time while they fit the exact 19,
// then one by one.
[[gnu::always_inline]] inline const char* TakeDigits(const char* c, const char* const end, DigitString& s) {
  unsigned long long eight;
  while (s.digits <= ExactDigits - 8 && end - c >= 8 && EightDigits(c, eight)) {
    s.exact = s.exact * 100000000ULL + eight;
    s.digits += 8;
    c += 8;
  }
  unsigned four;
  if (s.digits <= ExactDigits - 4 && end - c >= 4 && FourDigits(c, four)) {
    s.exact = s.exact * 10000ULL + four;
    s.digits += 4;
    c += 4;
  }
  for (; c < end; ++c) {
    unsigned d = static_cast<unsigned char>(*c) - '0';
    if (d > 9) break;
    if (s.digits < ExactDigits) {
      s.exact = s.exact * 10 + d;
    } else {
      if (s.digits == ExactDigits) s.v = FromExactInteger(s.exact);
      s.v = s.v * 10.0L;
      if (d != 0) s.v = s.v + static_cast<Real80>(d);  // adding zero leaves v as it is
    }
    ++s.digits;
  }
  return c;
}

[[gnu::always_inline]] inline Mantissa ScanMantissa(const char* c, const char* const end) {
  Mantissa m{c, 0.0L, 0, 0, false, false};
  if (c < end && (*c == '+' || *c == '-')) {
    m.negative = *c == '-';
    ++c;
  }
  DigitString s{0, 0.0L, 0};
  c = TakeDigits(c, end, s);
  if (c < end && *c == '.') {
    m.point = true;
    int before = s.digits;
    c = TakeDigits(c + 1, end, s);
    m.fractionDigits = s.digits - before;
  }
  m.stop = c;
  m.value = s.digits <= ExactDigits ? FromExactInteger(s.exact) : s.v;
  m.digits = s.digits;
  return m;
}

// The mantissa scaled by 10^(exponent - fraction digits); false when the
// value leaves the range.
[[gnu::always_inline]] inline bool ScaleMantissa(const Mantissa& m, int exponent, Real80& value) {
  Real80 v = m.value;
  int k = exponent - m.fractionDigits;
  if (v != 0.0L && k != 0) {
    if (k < 0 && k >= -LargestExactPowerOfTen) {
      v = v / ExactTens.value[-k];
    } else if (k > 0 && m.digits + k > 4900) {
      // At most `digits` decimals before the point: past 10^4900 the product may leave the range.
      if (!ScaleWithoutTrap(v, k, v)) return false;
    } else {
      v = ScaleByPowerOfTen(v, k);
    }
  }
  value = m.negative ? -v : v;
  return true;
}

}  // namespace

bool ParseRealToken(const char* token, int length, Real80& value) {
  value = 0.0L;
  if (length == 0) return true;
  const char* const end = token + length;
  Mantissa m = ScanMantissa(token, end);
  if (m.digits == 0 && !m.point) return false;
  const char* c = m.stop;
  int exponent = 0;
  if (c < end && (*c == 'E' || *c == 'e')) {
    ++c;
    bool negativeExponent = false;
    if (c < end && (*c == '+' || *c == '-')) {
      negativeExponent = *c == '-';
      ++c;
    }
    const char* first = c;
    for (; c < end && IsDigit(*c); ++c) {
      if (exponent < 100000) exponent = exponent * 10 + (*c - '0');
    }
    if (c == first) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (c != end) return false;
  if (exponent < -4998 || exponent > 4998) return false;
  return ScaleMantissa(m, exponent, value);
}

namespace {

// The token at the read position, found in the buffer itself when it ends
// there; otherwise copied out across refills.
struct Token {
  const char* text;
  int length;
};

Token NextToken(TextChannel& channel, int limit, char* copy, std::uint16_t operation) {
  RequireReading(channel, operation);
  SkipBlanks(channel, operation);
  const unsigned char* start = channel.buffer + channel.position;
  int available = channel.end - channel.position;
  int scan = available < limit ? available : limit;
  int i = 0;
  for (; i + 16 <= scan; i += 16) {
    unsigned ends = TokenEndMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(start + i)));
    if (ends != 0) {
      int length = i + __builtin_ctz(ends);
      channel.position += length;
      return Token{reinterpret_cast<const char*>(start), length};
    }
  }
  for (; i < scan; ++i) {
    if (start[i] <= 32) {
      channel.position += i;
      return Token{reinterpret_cast<const char*>(start), i};
    }
  }
  if (scan == limit) {
    channel.position += limit;
    return Token{reinterpret_cast<const char*>(start), limit};
  }
  int length = ReadToken(channel, limit, copy, operation);
  return Token{copy, length};
}

}  // namespace

namespace {

// The common tokens read in place: up to nine decimal digits with an
// optional minus, ended by a blank inside the buffer. Anything else goes
// through the general token rules.
[[gnu::always_inline]] inline bool ReadShortInteger(TextChannel& channel, std::int32_t& value) {
  const unsigned char* p = channel.buffer + channel.position;
  if (channel.end - channel.position < 12) return false;
  bool negative = *p == '-';
  const unsigned char* q = p + (negative ? 1 : 0);
  unsigned v = 0;
  int n = 0;
  unsigned d;
  while (n < 10 && (d = static_cast<unsigned>(q[n]) - '0') <= 9) {
    v = v * 10 + d;
    ++n;
  }
  if (n == 0 || n == 10 || q[n] > 32) return false;
  channel.position = static_cast<int>(q + n - channel.buffer);
  value = negative ? -static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v);
  return true;
}

// Up to eight decimal digits with an optional minus at p, `length` bytes
// in all: its value, or false for any other token.
[[gnu::always_inline]] inline bool ShortIntegerAt(const unsigned char* p, int length, std::int32_t& value) {
  bool negative = *p == '-';
  int count = length - (negative ? 1 : 0);
  if (count < 1 || count > 8) return false;
  unsigned long long chunk;
  std::memcpy(&chunk, p + (negative ? 1 : 0), 8);
  // Only the count bytes of the token are tested; the bytes after it are
  // shifted out, and the missing leading digits read as zeros.
  unsigned long long low = chunk - 0x3030303030303030ULL;
  unsigned long long high = chunk + 0x4646464646464646ULL;
  unsigned long long tested = 0x8080808080808080ULL >> (8 * (8 - count));
  if (((chunk | low | high) & tested) != 0) return false;
  auto v = static_cast<std::int32_t>(ValueOfEightDigits(low << (8 * (8 - count))));
  value = negative ? -v : v;
  return true;
}

constexpr int WindowBytes = 64;

// For the 64 bytes at p: a bit for each blank and one for each byte that
// ends a token.
struct WindowMasks {
  std::uint64_t blanks;
  std::uint64_t tokenEnds;
};

inline WindowMasks MasksOfWindow(const unsigned char* p) {
  WindowMasks masks{0, 0};
  for (int i = 0; i < WindowBytes; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    masks.blanks |= static_cast<std::uint64_t>(BlankMask(bytes)) << i;
    masks.tokenEnds |= static_cast<std::uint64_t>(TokenEndMask(bytes)) << i;
  }
  return masks;
}

// `count` short integers (as ShortIntegerAt) with their blanks, all within
// the next 64 bytes: the tokens are found from the masks of the window, so
// that each one is converted without waiting for the end of the one before.
// Nothing is consumed when any of them is not of this kind.
bool ReadShortIntegersInWindow(TextChannel& channel, std::int32_t* values, int count) {
  // The window and the eight bytes read at the last token start lie inside the buffer.
  if (channel.end - channel.position < WindowBytes + 16) return false;
  const unsigned char* p = channel.buffer + channel.position;
  WindowMasks masks = MasksOfWindow(p);
  std::uint64_t others = ~masks.blanks;
  int next = 0;
  for (int i = 0; i < count; ++i) {
    std::uint64_t from = ~std::uint64_t{0} << next;
    if ((others & from) == 0) return false;
    int start = __builtin_ctzll(others & from);
    std::uint64_t ends = masks.tokenEnds & (~std::uint64_t{0} << start);
    if (ends == 0) return false;
    next = __builtin_ctzll(ends);
    if (!ShortIntegerAt(p + start, next - start, values[i])) return false;
  }
  channel.position += next;
  return true;
}

// A real token without an exponent, ended by a blank inside the buffer
// within the 64 characters of a token.
[[gnu::always_inline]] inline bool ReadPlainReal(TextChannel& channel, Real80& value) {
  if (channel.end - channel.position <= RealTokenLimit) return false;
  const char* p = reinterpret_cast<const char*>(channel.buffer + channel.position);
  Mantissa m = ScanMantissa(p, p + RealTokenLimit);
  if (m.stop == p + RealTokenLimit || static_cast<unsigned char>(*m.stop) > 32) return false;
  if (m.digits == 0 && !m.point) return false;
  if (!ScaleMantissa(m, 0, value)) return false;
  channel.position += static_cast<int>(m.stop - p);
  return true;
}

}  // namespace

namespace {

[[gnu::always_inline]] inline std::int32_t ReadOneInteger(TextChannel& channel) {
  SkipBlanks(channel, OpReadInteger);
  std::int32_t value;
  if (ReadShortInteger(channel, value)) return value;
  char copy[IntegerTokenLimit];
  Token token = NextToken(channel, IntegerTokenLimit, copy, OpReadInteger);
  if (!ParseIntegerToken(token.text, token.length, value)) FatalError(BadNumberToken, OpReadInteger);
  return value;
}

// A reading made outside the lines of numbers leaves the kept parse.
inline void ReadingByHand(TextChannel& channel) {
  if (channel.record != nullptr) LeaveParseMemory(channel);
}

void ReadIntegersInLine(TextChannel& channel, std::int32_t* values, int count) {
  RequireReading(channel, OpReadInteger);
  if (ReadShortIntegersInWindow(channel, values, count)) return;
  for (int i = 0; i < count; ++i) values[i] = ReadOneInteger(channel);
}

Real80 ReadRealInLine(TextChannel& channel) {
  RequireReading(channel, OpReadReal);
  SkipBlanks(channel, OpReadReal);
  Real80 value;
  if (ReadPlainReal(channel, value)) return value;
  char copy[RealTokenLimit];
  Token token = NextToken(channel, RealTokenLimit, copy, OpReadReal);
  if (!ParseRealToken(token.text, token.length, value)) FatalError(BadNumberToken, OpReadReal);
  return value;
}

void SkipRestOfLine(TextChannel& channel) {
  RequireReading(channel, OpSkipLine);
  const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(CarriageReturn));
  const __m128i mark = _mm_set1_epi8(static_cast<char>(EndOfDataMark));
  for (;;) {
    while (channel.end - channel.position >= 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(channel.buffer + channel.position));
      unsigned stops = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, mark))));
      if (stops != 0) {
        channel.position += __builtin_ctz(stops);
        break;
      }
      channel.position += 16;
    }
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

}  // namespace

std::int32_t ReadInteger(TextChannel& channel) {
  ReadingByHand(channel);
  RequireReading(channel, OpReadInteger);
  return ReadOneInteger(channel);
}

void ReadIntegers(TextChannel& channel, std::int32_t* values, int count) {
  ReadingByHand(channel);
  ReadIntegersInLine(channel, values, count);
}

Real80 ReadReal(TextChannel& channel) {
  ReadingByHand(channel);
  return ReadRealInLine(channel);
}

void SkipLine(TextChannel& channel) {
  ReadingByHand(channel);
  SkipRestOfLine(channel);
}

void ReadLineNumbersFromFile(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers) {
  if (integers > 0) ReadIntegersInLine(channel, numbers.integer, integers);
  if (withReal) numbers.real = ReadRealInLine(channel);
  SkipRestOfLine(channel);
  if (channel.record != nullptr) KeepLine(channel, integers, withReal, numbers);
}

bool AtEndOfData(TextChannel& channel) {
  bool atEnd;
  if (channel.replaying && RecallEndOfData(channel, atEnd)) return atEnd;
  RequireReading(channel, OpAtEndOfData);
  SkipBlanks(channel, OpAtEndOfData);
  int next = Peek(channel, OpAtEndOfData);
  atEnd = next < 0 || next == EndOfDataMark;
  if (channel.record != nullptr) KeepEndOfData(channel, atEnd);
  return atEnd;
}
