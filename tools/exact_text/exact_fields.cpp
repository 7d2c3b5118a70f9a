// The number fields of a result file read exactly (decimal text to rational,
// no rounding), and the rules by which the writer forms the text of a fixed
// field.
#include "exact_fields.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest real token the reading rules take as one number.
constexpr std::size_t LongestRealToken = 64;

// The text of a fixed field: what follows its blanks.
std::string_view FieldText(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  return field.substr(i);
}

}  // namespace

bool ReadFixedField(std::string_view field, int width, int decimals, mpz_class& scaled) {
  if (field.size() < static_cast<std::size_t>(width)) return false;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (field.size() > static_cast<std::size_t>(width) && i > 0) return false;
  if (field.size() - i > LongestRealToken) return false;
  bool negative = i < field.size() && field[i] == '-';
  if (negative) ++i;
  std::size_t integerStart = i;
  while (i < field.size() && IsDigit(field[i])) ++i;
  if (i == integerStart || i >= field.size() || field[i] != '.') return false;
  std::string digits(field.substr(integerStart, i - integerStart));
  ++i;
  if (field.size() - i != static_cast<std::size_t>(decimals)) return false;
  for (std::size_t j = i; j < field.size(); ++j) {
    if (!IsDigit(field[j])) return false;
  }
  digits += field.substr(i);
  scaled.set_str(digits, 10);
  if (negative) scaled = -scaled;
  return true;
}

// F(w,d) writes "-" or nothing, the integer part ("0" when the value is below
// 1, else the E + 1 digits of its 18-digit string, the first not 0), "." and
// d digits; from the 19th significant digit on, every place is "0" (the
// digits of a real stop at 18). Any such text is the text of some 80-bit
// value: their spacing, at most 2^-63 relative, is finer than a unit of the
// 18th digit. E >= 36 is written in scientific notation instead, so the
// integer part has at most 36 digits.
const char* FixedTextFault(std::string_view field, int width, int decimals) {
  mpz_class scaled;
  if (!ReadFixedField(field, width, decimals > 18 ? 18 : decimals, scaled)) return "no field of its format";
  std::string_view text = FieldText(field);
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  std::size_t point = text.find('.');
  if (point > 1 && text.front() == '0') return "a leading zero";
  if (point > 36) return "more than 36 digits before the point, where the format turns to scientific notation";
  int significant = 0;
  for (char c : text) {
    if (c == '.') continue;
    if (significant > 0 || c != '0') ++significant;
    if (significant > 18 && c != '0') return "a digit other than 0 after the 18th significant digit";
  }
  return nullptr;
}

bool ReadDecimalToken(std::string_view token, mpq_class& value) {
  if (token.size() > LongestRealToken) return false;
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  std::string digits;
  std::size_t fraction = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    if (IsDigit(token[i])) {
      digits += token[i];
      if (point) ++fraction;
    } else if (token[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits.empty()) return false;
  mpz_class numerator(digits, 10);
  mpz_class denominator;
  mpz_ui_pow_ui(denominator.get_mpz_t(), 10, fraction);
  value = mpq_class(negative ? mpz_class(-numerator) : numerator, denominator);
  value.canonicalize();
  return true;
}
