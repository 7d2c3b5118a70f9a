// Splitting a result file into its CR LF lines, and reading its number tokens
// exactly (decimal text to rational, no rounding).
#include "result_text.h"

#include <filesystem>
#include <fstream>
#include <iterator>

bool ReadResultText(const std::string& path, ResultText& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string all;
  try {
    all.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  if (in.bad()) return false;
  text = ResultText{};
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find("\r\n", start);
    if (end == std::string::npos) {
      text.lines.push_back(all.substr(start));
      text.cutOff = true;
      break;
    }
    text.lines.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadFixedField(std::string_view field, int width, int decimals, mpz_class& scaled) {
  if (field.size() < static_cast<std::size_t>(width)) return false;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (field.size() > static_cast<std::size_t>(width) && i > 0) return false;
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

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

bool ReadDecimalToken(std::string_view token, mpq_class& value) {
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

bool ReadIntegerToken(std::string_view token, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  if (i == token.size() || token.size() - i > 9) return false;
  value = 0;
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) return false;
    value = value * 10 + (token[i] - '0');
  }
  if (negative) value = -value;
  return true;
}
