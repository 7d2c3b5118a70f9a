// The writer's digits and notations step by step as docs/numbers.md states
// them ("The digits of a real", "Scaling by a power of ten", "Fixed and
// scientific notation"), every operation an 80-bit one rounded to nearest.
#include "writer_text.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int StringDigits = 18;
constexpr int LongestText = 255;
constexpr int ScientificFrom = 36;  // F(w,d) turns to E form from this decimal exponent on

// floor(a / b) for b > 0.
int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// T_j, the Real80 nearest 10^(8 * 2^j), j = 0 .. 9; the compiler rounds each
// literal to nearest.
constexpr long double PowerSteps[10] = {1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};

// x * 10^k: beyond 10^4096 one step by T_9 first, then P = 10^(m mod 8) (exact)
// times T_j for each set bit j of m / 8, from the lowest, then one product or
// quotient. Up to |k| = 27 every factor and product is exact.
long double ScaledByPowerOfTen(long double x, int k) {
  if (k > 4096) {
    x = x * PowerSteps[9];
    k -= 4096;
  } else if (k < -4096) {
    x = x / PowerSteps[9];
    k += 4096;
  }
  int m = std::abs(k);
  long double p = 1.0L;
  for (int i = 0; i < m % 8; ++i) p = p * 10.0L;
  int bits = m / 8;
  for (int j = 0; bits != 0 && j < 10; ++j, bits >>= 1) {
    if ((bits & 1) != 0) p = p * PowerSteps[j];
  }
  if (k > 0) return x * p;
  if (k < 0) return x / p;
  return x;
}

// The cut to `keep` digits, ties upward, a carry out of the first digit
// giving "1" one decade up.
void CutDigits(WriterDigits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
    return;
  }
  d.digits.assign(1, '1');
  ++d.exponent;
}

char DigitAt(const WriterDigits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  if (text.size() > static_cast<std::size_t>(LongestText)) text.resize(LongestText);
  return text;
}

// The sign place, n significant digits, "E", the exponent's sign and four digits.
std::string ScientificBody(long double x, int significant) {
  WriterDigits d = DigitsOfReal(x);
  CutDigits(d, significant);
  std::string text(1, std::signbit(x) && x != 0.0L ? '-' : ' ');
  text += DigitAt(d, 0);
  text += '.';
  for (int i = 1; i < significant; ++i) text += DigitAt(d, i);
  text += 'E';
  text += d.exponent >= 0 ? '+' : '-';
  int e = std::abs(d.exponent);
  for (int place : {1000, 100, 10, 1}) text += static_cast<char>('0' + e / place % 10);
  return text;
}

}  // namespace

WriterDigits DigitsOfReal(long double x) {
  WriterDigits d;
  long double a = std::fabs(x);
  if (a == 0.0L || !std::isnormal(a)) return d;
  int e2 = std::ilogb(a);
  int e = FloorDivide(e2 * 19728, 65536);
  long double y = std::nearbyint(ScaledByPowerOfTen(a, StringDigits - 1 - e));  // ties to even
  if (y >= 1e18L) {
    y = std::nearbyint(y / 10.0L);
    ++e;
  }
  std::string digits = std::to_string(static_cast<unsigned long long>(y));
  d.digits = std::string(static_cast<std::size_t>(StringDigits) - digits.size(), '0') + digits;
  d.exponent = e;
  return d;
}

std::string FixedText(long double x, int width, int decimals) {
  if (decimals > StringDigits) decimals = StringDigits;
  WriterDigits d = DigitsOfReal(x);
  if (d.exponent >= ScientificFrom) return RightAligned(ScientificBody(x, StringDigits), width);
  CutDigits(d, decimals + d.exponent + 1);
  std::string text = std::signbit(x) ? "-" : "";
  int e = d.exponent, next = 0;
  if (e < 0) {
    text += '0';
  } else {
    for (; next <= e; ++next) text += DigitAt(d, next);
  }
  if (decimals > 0) {
    text += '.';
    int zeros = e < 0 ? std::min(-e - 1, decimals) : 0;
    text.append(static_cast<std::size_t>(zeros), '0');
    for (int i = zeros; i < decimals; ++i) text += DigitAt(d, next++);
  }
  return RightAligned(text, width);
}

std::string ScientificText(long double x, int width) {
  int significant = std::min(std::max(width - 8, 2), StringDigits);
  return RightAligned(ScientificBody(x, significant), width);
}

std::string ShortScientificText(long double x) {
  std::string text = ScientificText(x, 12);
  return text.erase(8, 2);
}

std::string WriterText(long double x, Notation notation) {
  if (notation.decimals == ShortForm) return RightAligned(ShortScientificText(x), notation.width);
  return FixedText(x, notation.width, notation.decimals);
}

bool IsTextOfValueIn(std::string_view printed, long double low, long double high, Notation notation) {
  if (!(low <= high)) return false;
  // Zero counts as +0: no difference that a stage forms is -0 (its sums start
  // at +0, and x - x is +0).
  auto isText = [&](long double c) {
    if (c == 0.0L) c = 0.0L;
    return low <= c && c <= high && (c == 0.0L || std::isnormal(c)) && WriterText(c, notation) == printed;
  };
  if (isText(low) || isText(high)) return true;
  std::string number(printed.substr(std::min(printed.find_first_not_of(' '), printed.size())));
  char* end = nullptr;
  long double nearest = std::strtold(number.c_str(), &end);  // rounded to nearest
  if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(nearest)) return false;
  // A negative text that shows zero is the text of the negative values nearest zero.
  if (nearest == 0.0L && std::signbit(nearest)) nearest = -LDBL_MIN;
  long double below = nearest, above = nearest;
  for (int step = 0; step <= 2; ++step) {
    for (long double c : {below, above}) {
      if (isText(c)) return true;
    }
    below = std::nextafter(below, -HUGE_VALL);
    above = std::nextafter(above, HUGE_VALL);
  }
  return false;
}
