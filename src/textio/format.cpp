// Digits of a real and the fixed and scientific notations. The digit string
// comes from one scaling by 10^(17-E) and one rounding to an integer, so at
// most 18 significant digits ever reach the text. The rules, the range of the
// exponent estimate and of the rounding by 2^63: docs/numbers.md.
#include "textio/format.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// T_j, the Real80 nearest 10^(8*2^j), j = 0..9 (10^8 ... 10^4096).
const Real80 kPowerSteps[10] = {
    1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L,
};
constexpr Real80 kTenTo4096 = 1e4096L;

Real80 PowerOfTen(int m) {
  if (m <= LargestExactPowerOfTen) return ExactTens.value[m];
  Real80 p = ExactTens.value[m % 8];
  int bits = m / 8;
  for (int j = 0; bits != 0 && j < 10; ++j, bits >>= 1) {
    if (bits & 1) p = p * kPowerSteps[j];
  }
  return p;
}

}  // namespace

Real80 ScaleByPowerOfTen(Real80 x, int k) {
  if (k > 4096) {
    x = x * kTenTo4096;
    k -= 4096;
  } else if (k < -4096) {
    x = x / kTenTo4096;
    k += 4096;
  }
  if (k > 0) return x * PowerOfTen(k);
  if (k < 0) return x / PowerOfTen(-k);
  return x;
}

namespace {

// The unbiased binary exponent of a normal Real80, read from its sign-exponent
// word alone: a load of just those two bytes is served by the store of the
// value, where a wider one would wait for the store to complete.
int BinaryExponent(const Real80& a) {
  std::uint16_t signAndExponent;
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&a) + 8, sizeof signAndExponent);
  return (signAndExponent & 0x7FFF) - 16383;
}

// x * 10^k for the k of a digit string, as ScaleByPowerOfTen; up to 10^27
// the power is the exact one taken directly.
inline Real80 ScaledForDigits(Real80 x, int k) {
  if (k > 0 && k <= LargestExactPowerOfTen) return x * ExactTens.value[k];
  if (k < 0 && k >= -LargestExactPowerOfTen) return x / ExactTens.value[-k];
  return ScaleByPowerOfTen(x, k);
}

// Rounds 0 <= y < 2^63 to an integer, ties to even: adding 2^63 leaves no
// fraction bits in the 64-bit significand, which then holds 2^63 + the integer.
// Preconditions: the rounding mode is to nearest (the program never changes
// it) and the precision of the x87 is the full 64 bits (Linux's default);
// 0 <= y < 2^63, so that y + 2^63 < 2^64 keeps a unit in the last place of 1.
// DigitsOf meets the range: |x| 10^(17-E) < 2^63 for every normal |x|, the
// estimate E never being two too low (tested at both ends of every binade).
constexpr Real80 TwoTo63 = 9223372036854775808.0L;
Real80 RoundToInteger(Real80 y) {
  Real80 shifted = y + TwoTo63;
  return shifted - TwoTo63;
}

// The rounded integer itself, read from the significand of y + 2^63 (no
// conversion through the x87 control word).
unsigned long long RoundedInteger(Real80 y) {
  Real80 shifted = y + TwoTo63;
  unsigned long long significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  return significand - (1ULL << 63);
}

// "00" .. "99".
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs Pairs;

// The eight digits split in halves, then in pairs: three short chains of
// divisions in place of one of four.
void WriteNineDigits(char* at, unsigned v) {
  at[0] = static_cast<char>('0' + v / 100000000u);
  v %= 100000000u;
  unsigned high = v / 10000u;
  unsigned low = v % 10000u;
  std::memcpy(at + 1, Pairs.text + 2 * (high / 100u), 2);
  std::memcpy(at + 3, Pairs.text + 2 * (high % 100u), 2);
  std::memcpy(at + 5, Pairs.text + 2 * (low / 100u), 2);
  std::memcpy(at + 7, Pairs.text + 2 * (low % 100u), 2);
}

}  // namespace

DecimalDigits DigitsOf(Real80 x) {
  DecimalDigits d;
  Real80 a = std::fabs(x);
  if (a == 0.0L || !std::isnormal(a)) {
    d.digits[0] = 0;
    d.count = 0;
    d.exponent = 0;
    return d;
  }
  int e2 = BinaryExponent(x);  // a = f * 2^e2, 1 <= f < 2 (the sign lies outside the exponent)
  // floor(e2 * 19728 / 65536), 19728 / 65536 = 0.3010254 just below log10(2):
  // E is floor(log10 a) or one below it (then the integer reaches 10^18 and
  // is divided by ten), except for 620 binary exponents from -681 down to
  // -16374, where it can be one above: the string then starts with a zero
  // and has 17 significant digits (docs/numbers.md, "The exponent estimate").
  int e = (e2 * 19728) >> 16;
  Real80 scaled = ScaledForDigits(a, 17 - e);
  Real80 y = RoundToInteger(scaled);
  unsigned long long v;
  if (y >= 1e18L) {
    v = RoundedInteger(y / 10.0L);
    e += 1;
  } else {
    v = RoundedInteger(scaled);
  }
  // v is an integer below 10^18.
  WriteNineDigits(d.digits, static_cast<unsigned>(v / 1000000000ULL));
  WriteNineDigits(d.digits + 9, static_cast<unsigned>(v % 1000000000ULL));
  d.digits[18] = 0;
  d.count = 18;
  d.exponent = e;
  return d;
}

void CutDigits(DecimalDigits& d, int keep) {
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[i] == '9') {
    d.digits[i] = '0';
    --i;
  }
  if (i >= 0) {
    d.digits[i] = static_cast<char>(d.digits[i] + 1);
    return;
  }
  // Carry out of the first digit: the string becomes "1" one decade up.
  d.digits[0] = '1';
  d.count = 1;
  d.exponent += 1;
}

namespace {

constexpr int kMaxText = 255;

struct TextBuilder {
  char body[512];
  int length = 0;
  void Put(char c) {
    if (length < static_cast<int>(sizeof body)) body[length++] = c;
  }
};

char DigitAt(const DecimalDigits& d, int index) { return index < d.count ? d.digits[index] : '0'; }

void BuildScientific(Real80 x, int significant, TextBuilder& t) {
  DecimalDigits d = DigitsOf(x);
  CutDigits(d, significant);
  t.Put(std::signbit(x) && x != 0.0L ? '-' : ' ');
  t.Put(DigitAt(d, 0));
  t.Put('.');
  for (int i = 1; i < significant; ++i) t.Put(DigitAt(d, i));
  t.Put('E');
  int e = d.exponent;
  t.Put(e >= 0 ? '+' : '-');
  if (e < 0) e = -e;
  t.Put(static_cast<char>('0' + e / 1000 % 10));
  t.Put(static_cast<char>('0' + e / 100 % 10));
  t.Put(static_cast<char>('0' + e / 10 % 10));
  t.Put(static_cast<char>('0' + e % 10));
}

void BuildFixed(Real80 x, int decimals, TextBuilder& t) {
  if (decimals > 18) decimals = 18;
  DecimalDigits d = DigitsOf(x);
  if (d.exponent >= 36) {
    BuildScientific(x, 18, t);
    return;
  }
  CutDigits(d, decimals + d.exponent + 1);
  if (std::signbit(x)) t.Put('-');
  int e = d.exponent;
  int next = 0;  // next digit of the string to show
  if (e < 0) {
    t.Put('0');
  } else {
    for (; next <= e; ++next) t.Put(DigitAt(d, next));
  }
  if (decimals > 0) {
    t.Put('.');
    int zeros = 0;
    if (e < 0) zeros = (-e - 1 < decimals) ? -e - 1 : decimals;
    for (int i = 0; i < zeros; ++i) t.Put('0');
    for (int i = zeros; i < decimals; ++i) t.Put(DigitAt(d, next++));
  }
}

// F(w,d) as BuildFixed, for a field of at most 128 columns: the digits are
// taken from a copy of the string padded with zeros, and every run of
// characters is copied in a piece of fixed length (the bytes beyond the run
// are overwritten after or lie past the text's end, within its 256). 0 when
// the value needs the scientific form (E >= 36).
int FixedInto(Real80 x, int width, int decimals, char* text) {
  if (decimals > 18) decimals = 18;
  DecimalDigits d = DigitsOf(x);
  if (d.exponent >= 36) return 0;
  CutDigits(d, decimals + d.exponent + 1);
  // At most 37 digits before the point and 18 after it.
  char padded[64];
  std::memset(padded, '0', sizeof padded);
  std::memcpy(padded, d.digits, 18);
  for (int i = d.count; i < 18; ++i) padded[i] = '0';
  constexpr int LongestBody = 1 + 37 + 1 + 18;
  char body[LongestBody + 40];
  int n = 0;
  if (std::signbit(x)) body[n++] = '-';
  int e = d.exponent;
  int next = 0;
  if (e < 0) {
    body[n++] = '0';
  } else {
    std::memcpy(body + n, padded, 38);  // e + 1 <= 37 digits
    n += e + 1;
    next = e + 1;
  }
  if (decimals > 0) {
    body[n++] = '.';
    int zeros = 0;
    if (e < 0) zeros = (-e - 1 < decimals) ? -e - 1 : decimals;
    std::memset(body + n, '0', 18);                    // zeros <= 18
    std::memcpy(body + n + zeros, padded + next, 18);  // decimals - zeros <= 18
    n += decimals;
  }
  int blanks = width > n ? width - n : 0;
  std::memset(text, ' ', 128);  // blanks <= 128
  std::memcpy(text + blanks, body, LongestBody + 1);
  text[blanks + n] = 0;
  return blanks + n;
}

}  // namespace

int FormatRealInto(Real80 x, int width, int decimals, char* text) {
  // Fields up to 128 columns never reach the cut at 255 characters.
  if (decimals >= 0 && width <= 128) {
    int length = FixedInto(x, width, decimals, text);
    if (length > 0) return length;
  }
  TextBuilder t;
  if (decimals >= 0) {
    BuildFixed(x, decimals, t);
  } else {
    int significant = width - 8;
    if (significant < 2) significant = 2;
    if (significant > 18) significant = 18;
    BuildScientific(x, significant, t);
  }
  int blanks = width > t.length ? width - t.length : 0;
  int length = 0;
  for (int i = 0; i < blanks && length < kMaxText; ++i) text[length++] = ' ';
  for (int i = 0; i < t.length && length < kMaxText; ++i) text[length++] = t.body[i];
  text[length] = 0;
  return length;
}

std::string FormatReal(Real80 x, int width, int decimals) {
  char text[kMaxText + 1];
  int length = FormatRealInto(x, width, decimals, text);
  return std::string(text, static_cast<std::size_t>(length));
}
