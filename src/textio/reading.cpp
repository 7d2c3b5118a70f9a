// The reading rules (docs/numbers.md, "Reading"): tokens of characters above
// code 32 (at most 32 for an integer, 64 for a real), CR as line end with one
// LF belonging to it, and code 26 as the end of the data wherever it stands.
#include "textio/reading.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <unistd.h>

#include "textio/eight_digits.h"
#include "textio/fatal.h"
#include "textio/format.h"
#include "textio/parse_memory.h"

namespace {

constexpr unsigned char EndOfDataMark = 26;
constexpr unsigned char CarriageReturn = 13;
constexpr unsigned char LineFeed = 10;
constexpr int IntegerTokenLimit = 32;
constexpr int RealTokenLimit = 64;
// The token parsers load eight bytes at a time and may touch up to seven
// bytes past a token's end (never using them): a token handed to them has
// this many readable bytes after it.
constexpr int TokenPadding = 8;

// ---- The buffer of the channel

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
    if (channel.parse.record != nullptr && !channel.parse.record->complete)
      KeepFileBytes(channel.parse, channel.buffer, static_cast<int>(n));
    return true;
  }
}

// The next byte without consuming it; -1 at the end of the file.
inline int Peek(TextChannel& channel, std::uint16_t operation) {
  if (channel.position < channel.end) return channel.buffer[channel.position];
  if (!Refill(channel, operation)) return -1;
  return channel.buffer[channel.position];
}

// ---- Blanks, token ends and line ends, sixteen bytes at a time

inline __m128i SixteenBytesAt(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// A bit for each byte that ends a token (codes 0 to 32).
inline unsigned TokenEndMask(__m128i bytes) {
  __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes);
  return static_cast<unsigned>(_mm_movemask_epi8(low));
}

// A bit for each byte that is a blank: codes 0 to 32 except 26.
inline unsigned BlankMask(__m128i bytes) {
  __m128i mark = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(EndOfDataMark)));
  return TokenEndMask(bytes) & ~static_cast<unsigned>(_mm_movemask_epi8(mark));
}

// Skips codes 0 to 32 except 26; stops at the end of the file or before 26.
[[gnu::always_inline]] inline void SkipBlanks(TextChannel& channel, std::uint16_t operation) {
  for (;;) {
    while (channel.end - channel.position >= 16) {
      unsigned others = ~BlankMask(SixteenBytesAt(channel.buffer + channel.position)) & 0xFFFFu;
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

// Up to and including the next CR and one LF after it; stops before 26 and
// at the end of the file.
void SkipRestOfLine(TextChannel& channel) {
  const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(CarriageReturn));
  const __m128i mark = _mm_set1_epi8(static_cast<char>(EndOfDataMark));
  for (;;) {
    while (channel.end - channel.position >= 16) {
      __m128i bytes = SixteenBytesAt(channel.buffer + channel.position);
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

// ---- Finding a token

// The token at the read position: in the buffer itself when it ends there
// with its padding, otherwise copied out (across refills) into `copy`.
struct Token {
  const char* text;
  int length;
};

// The token copied byte by byte across refills, up to `limit` characters.
Token CopiedToken(TextChannel& channel, int limit, char* copy, std::uint16_t operation) {
  int length = 0;
  while (length < limit) {
    if (channel.position >= channel.end && !Refill(channel, operation)) break;
    unsigned char b = channel.buffer[channel.position];
    if (b <= 32) break;
    copy[length++] = static_cast<char>(b);
    ++channel.position;
  }
  std::memset(copy + length, 0, TokenPadding);
  return Token{copy, length};
}

// The token in place, ended after `length` bytes; copied when its padding
// would leave the buffer.
Token TokenInBuffer(TextChannel& channel, int length, char* copy) {
  const unsigned char* start = channel.buffer + channel.position;
  channel.position += length;
  if (channel.position + TokenPadding <= ChannelBufferSize) return Token{reinterpret_cast<const char*>(start), length};
  std::memcpy(copy, start, static_cast<std::size_t>(length));
  std::memset(copy + length, 0, TokenPadding);
  return Token{copy, length};
}

// Skips the blanks and takes the next token of at most `limit` characters;
// `copy` holds limit + TokenPadding bytes.
Token NextToken(TextChannel& channel, int limit, char* copy, std::uint16_t operation) {
  SkipBlanks(channel, operation);
  const unsigned char* start = channel.buffer + channel.position;
  int available = channel.end - channel.position;
  int scan = available < limit ? available : limit;
  int i = 0;
  for (; i + 16 <= scan; i += 16) {
    unsigned ends = TokenEndMask(SixteenBytesAt(start + i));
    if (ends != 0) return TokenInBuffer(channel, i + __builtin_ctz(ends), copy);
  }
  for (; i < scan; ++i) {
    if (start[i] <= 32) return TokenInBuffer(channel, i, copy);
  }
  if (scan == limit) return TokenInBuffer(channel, limit, copy);
  return CopiedToken(channel, limit, copy, operation);
}

// ---- Integer tokens

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An optional sign, then decimal digits or "$" and hexadecimal digits, in
// the range of 32 bits; an empty token reads as 0. The magnitude is held
// back above the range so that a long token cannot wrap around.
bool ParseGeneralInteger(const char* token, int length, std::int32_t& value) {
  value = 0;
  if (length == 0) return true;
  const char* c = token;
  const char* const end = token + length;
  bool negative = *c == '-';
  if (*c == '+' || *c == '-') ++c;
  bool hex = c < end && *c == '$';
  if (hex) ++c;
  if (c == end) return false;
  constexpr std::int64_t Saturated = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (; c < end; ++c) {
    int digit = hex ? HexValue(*c) : (*c >= '0' && *c <= '9' ? *c - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    if (magnitude > Saturated) magnitude = Saturated;
  }
  std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

// The tokens of the files, at most eight digits after an optional minus,
// are tested at once; every other token goes the general way.
[[gnu::always_inline]] inline bool ParseIntegerPadded(const char* token, int length, std::int32_t& value) {
  bool negative = *token == '-';
  int count = length - (negative ? 1 : 0);
  unsigned digits;
  if (count < 1 || count > 8 || !DigitsAt(token + (negative ? 1 : 0), count, digits)) {
    return ParseGeneralInteger(token, length, value);
  }
  value = negative ? -static_cast<std::int32_t>(digits) : static_cast<std::int32_t>(digits);
  return true;
}

// ---- Real tokens

inline Real80 FromExactInteger(unsigned long long v) {
  if ((v >> 63) == 0) return static_cast<Real80>(static_cast<long long>(v));
  return static_cast<Real80>(v);
}

// The integer of all the mantissa's digits while it is being built by
// v := v * 10 + digit with each step rounded: its first 19 digits stay below
// 2^64, where every such step is exact, and are gathered in 64 bits; the
// further digits take the rounded Real80 steps one by one.
constexpr int ExactDigits = 19;

struct DigitString {
  unsigned long long exact;
  Real80 v;
  int digits;
};

// A run of digits: eight or four at a time while they fit the exact 19,
// then one by one.
[[gnu::always_inline]] inline const char* TakeDigits(const char* c, const char* const end, DigitString& s) {
  unsigned run;
  while (s.digits <= ExactDigits - 8 && end - c >= 8 && DigitsAt(c, 8, run)) {
    s.exact = s.exact * 100000000ULL + run;
    s.digits += 8;
    c += 8;
  }
  if (s.digits <= ExactDigits - 4 && end - c >= 4 && DigitsAt(c, 4, run)) {
    s.exact = s.exact * 10000ULL + run;
    s.digits += 4;
    c += 4;
  }
  for (; c < end; ++c) {
    unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*c)) - '0';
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

// The integer of the digits scaled by 10^k; false when the value leaves
// the range.
[[gnu::always_inline]] inline bool ScaleDigits(const DigitString& s, int k, Real80& value) {
  Real80 v = s.digits <= ExactDigits ? FromExactInteger(s.exact) : s.v;
  if (v == 0.0L || k == 0) {
    value = v;
  } else if (k < 0 && k >= -LargestExactPowerOfTen) {
    value = v / ExactTens.value[-k];
  } else if (k > 0 && s.digits + k > 4900) {
    // At most `digits` decimals before the point: past 10^4900 the product may leave the range.
    return ScaleWithoutTrap(v, k, value);
  } else {
    value = ScaleByPowerOfTen(v, k);
  }
  return true;
}

// The exponent after "E" or "e": an optional sign and decimal digits. The
// position after it, or nullptr when it has no digit.
const char* ScanExponent(const char* c, const char* const end, int& exponent) {
  bool negative = false;
  if (c < end && (*c == '+' || *c == '-')) {
    negative = *c == '-';
    ++c;
  }
  const char* first = c;
  int e = 0;
  for (; c < end && *c >= '0' && *c <= '9'; ++c) {
    if (e < 100000) e = e * 10 + (*c - '0');
  }
  exponent = negative ? -e : e;
  return c == first ? nullptr : c;
}

// A real token's pattern read from c up to `bound` at most: an optional
// sign, digits with an optional point (at least one digit or the point), an
// optional exponent. It stops at the first character that does not continue
// the pattern; whether that character may end the token is the caller's
// question. The value follows once the token is known whole.
struct RealPattern {
  const char* stop;
  DigitString digits;
  int fractionDigits;
  int exponent;
  bool matched;
  bool negative;
};

[[gnu::always_inline]] inline RealPattern ScanReal(const char* c, const char* const bound) {
  RealPattern r{c, DigitString{0, 0.0L, 0}, 0, 0, false, false};
  if (c < bound && (*c == '+' || *c == '-')) {
    r.negative = *c == '-';
    ++c;
  }
  c = TakeDigits(c, bound, r.digits);
  bool point = c < bound && *c == '.';
  if (point) {
    int before = r.digits.digits;
    c = TakeDigits(c + 1, bound, r.digits);
    r.fractionDigits = r.digits.digits - before;
  }
  r.matched = r.digits.digits != 0 || point;
  r.stop = c;
  if (r.matched && c < bound && (*c == 'E' || *c == 'e')) {
    int exponent;
    const char* after = ScanExponent(c + 1, bound, exponent);
    r.matched = after != nullptr;
    r.stop = r.matched ? after : c + 1;
    r.exponent = exponent;
  }
  return r;
}

// The value of a whole token's pattern: all digits as one integer, scaled
// once by 10^(exponent - fraction digits), then negated after a "-"; false
// for an exponent outside -4998 .. 4998 or a value outside the range.
[[gnu::always_inline]] inline bool ValueOfReal(const RealPattern& r, Real80& value) {
  if (r.exponent < -4998 || r.exponent > 4998) return false;
  if (!ScaleDigits(r.digits, r.exponent - r.fractionDigits, value)) return false;
  if (r.negative) value = -value;
  return true;
}

// A token of `length` bytes with its padding; an empty token reads as 0.
bool ParseRealPadded(const char* token, int length, Real80& value) {
  value = 0.0L;
  if (length == 0) return true;
  RealPattern r = ScanReal(token, token + length);
  return r.matched && r.stop == token + length && ValueOfReal(r, value);
}

// ---- The reads of a channel

std::int32_t ReadOneInteger(TextChannel& channel) {
  char copy[IntegerTokenLimit + TokenPadding];
  Token token = NextToken(channel, IntegerTokenLimit, copy, OpReadInteger);
  std::int32_t value;
  if (!ParseIntegerPadded(token.text, token.length, value)) FatalError(BadNumberToken, OpReadInteger);
  return value;
}

// A real token scanned in the buffer itself, where it lies whole with its
// padding: ended by a byte of code 32 or below, or cut at 64 characters.
// Any other token is left to the general reading.
[[gnu::always_inline]] inline bool ReadRealInBuffer(TextChannel& channel, Real80& value) {
  if (channel.end - channel.position <= RealTokenLimit ||
      channel.position + RealTokenLimit + TokenPadding > ChannelBufferSize) {
    return false;
  }
  const char* start = reinterpret_cast<const char*>(channel.buffer + channel.position);
  const char* const bound = start + RealTokenLimit;
  RealPattern r = ScanReal(start, bound);
  if (r.stop == start || !r.matched) return false;
  if (r.stop != bound && static_cast<unsigned char>(*r.stop) > 32) return false;
  if (!ValueOfReal(r, value)) return false;
  channel.position += static_cast<int>(r.stop - start);
  return true;
}

Real80 ReadOneReal(TextChannel& channel) {
  SkipBlanks(channel, OpReadReal);
  Real80 value;
  if (ReadRealInBuffer(channel, value)) return value;
  char copy[RealTokenLimit + TokenPadding];
  Token token = NextToken(channel, RealTokenLimit, copy, OpReadReal);
  if (!ParseRealPadded(token.text, token.length, value)) FatalError(BadNumberToken, OpReadReal);
  return value;
}

constexpr int WindowBytes = 64;

// `count` integer tokens with their blanks, all within the next 64 bytes:
// the tokens are found from the masks of the window, so that each one is
// converted without waiting for the end of the one before. Nothing is
// consumed when any of them is empty or not a valid token; the reads one by
// one then give the value or the error.
bool ReadIntegersInWindow(TextChannel& channel, std::int32_t* values, int count) {
  // The window and the padding of its last token lie inside the buffer.
  if (channel.end - channel.position < WindowBytes + TokenPadding) return false;
  const unsigned char* p = channel.buffer + channel.position;
  std::uint64_t blanks = 0;
  std::uint64_t tokenEnds = 0;
  for (int i = 0; i < WindowBytes; i += 16) {
    __m128i bytes = SixteenBytesAt(p + i);
    blanks |= static_cast<std::uint64_t>(BlankMask(bytes)) << i;
    tokenEnds |= static_cast<std::uint64_t>(TokenEndMask(bytes)) << i;
  }
  int next = 0;
  for (int i = 0; i < count; ++i) {
    std::uint64_t starts = ~blanks & (~std::uint64_t{0} << next);
    if (starts == 0) return false;
    int start = __builtin_ctzll(starts);
    std::uint64_t ends = tokenEnds & (~std::uint64_t{0} << start);
    if (ends == 0) return false;
    next = __builtin_ctzll(ends);
    int length = next - start;
    if (length == 0 || length > IntegerTokenLimit) return false;
    if (!ParseIntegerPadded(reinterpret_cast<const char*>(p + start), length, values[i])) return false;
  }
  channel.position += next;
  return true;
}

void ReadIntegersOfLine(TextChannel& channel, std::int32_t* values, int count) {
  if (ReadIntegersInWindow(channel, values, count)) return;
  for (int i = 0; i < count; ++i) values[i] = ReadOneInteger(channel);
}

// ---- The way back from a replay to the file itself

// The channel stops replaying and reads the file itself: from its first
// byte, the readings of the tape so far are made again, so that the channel
// stands where the replay stood. At the end of the tape, the channel goes on
// adding its results to it (unless another channel already does so).
[[gnu::noinline]] void ReadOnFromFile(TextChannel& channel) {
  ParseRecord* record = channel.parse.record;
  std::uint32_t replayed = channel.parse.replayAt;
  channel.parse.replaying = false;
  channel.parse.record = nullptr;
  bool rewound = RewindForReading(channel);
  const unsigned char* t = record->tape;
  const unsigned char* stop = record->tape + replayed;
  LineNumbers ignored;
  while (rewound && t < stop) {
    unsigned char tag = *t++;
    if (IsEndOfDataEntry(tag)) {
      AtEndOfData(channel);
      continue;
    }
    int integers = TapeLineIntegerCount(tag);
    bool withReal = TapeLineHasReal(tag);
    t = TapeLineNumbers(t, TapeLineIsWide(tag), integers, withReal, ignored);
    ReadLineNumbers(channel, integers, withReal, ignored);
  }
  if (rewound && ExtendsTapeFrom(*record, replayed)) {
    channel.parse.record = record;
  } else {
    LetGoOfParse(record);
  }
}

// A reading made outside the lines of numbers leaves the kept parse: a
// replaying channel goes on reading the file itself from the same place, a
// recording one stops keeping its parse.
inline void ReadingByHand(TextChannel& channel) {
  if (channel.parse.replaying) {
    ReadOnFromFile(channel);
  } else if (channel.parse.record != nullptr) {
    StopKeepingParse(channel.parse);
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
  RequireReading(channel, OpReadInteger);
  ReadIntegersOfLine(channel, values, count);
}

Real80 ReadReal(TextChannel& channel) {
  ReadingByHand(channel);
  RequireReading(channel, OpReadReal);
  return ReadOneReal(channel);
}

void SkipLine(TextChannel& channel) {
  ReadingByHand(channel);
  RequireReading(channel, OpSkipLine);
  SkipRestOfLine(channel);
}

void ReadLineNumbersFromFile(TextChannel& channel, int integers, bool withReal, LineNumbers& numbers) {
  if (channel.parse.replaying) ReadOnFromFile(channel);
  if (integers > 0) {
    RequireReading(channel, OpReadInteger);
    ReadIntegersOfLine(channel, numbers.integer, integers);
  }
  if (withReal) {
    RequireReading(channel, OpReadReal);
    numbers.real = ReadOneReal(channel);
  }
  RequireReading(channel, OpSkipLine);
  SkipRestOfLine(channel);
  if (channel.parse.record != nullptr) KeepLine(channel.parse, integers, withReal, numbers);
}

bool AtEndOfData(TextChannel& channel) {
  bool atEnd;
  if (channel.parse.replaying) {
    if (RecallEndOfData(channel.parse, atEnd)) return atEnd;
    ReadOnFromFile(channel);
  }
  RequireReading(channel, OpAtEndOfData);
  SkipBlanks(channel, OpAtEndOfData);
  int next = Peek(channel, OpAtEndOfData);
  atEnd = next < 0 || next == EndOfDataMark;
  if (channel.parse.record != nullptr) KeepEndOfData(channel.parse, atEnd);
  return atEnd;
}

// The same parsers on a text in memory, copied first so that it carries the
// padding they may touch.
bool ParseIntegerToken(const char* token, int length, std::int32_t& value) {
  char padded[IntegerTokenLimit + TokenPadding];
  if (length > IntegerTokenLimit) return false;
  std::memcpy(padded, token, static_cast<std::size_t>(length));
  std::memset(padded + length, 0, TokenPadding);
  return ParseIntegerPadded(padded, length, value);
}

bool ParseRealToken(const char* token, int length, Real80& value) {
  char padded[RealTokenLimit + TokenPadding];
  if (length > RealTokenLimit) return false;
  std::memcpy(padded, token, static_cast<std::size_t>(length));
  std::memset(padded + length, 0, TokenPadding);
  return ParseRealPadded(padded, length, value);
}
