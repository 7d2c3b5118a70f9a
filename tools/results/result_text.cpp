// Splitting a result file into its CR LF lines within the bounds of what a run
// writes, quoting a line for a message, and reading its number tokens exactly
// (decimal text to rational, no rounding) with the writer's rules for them.
#include "result_text.h"

#include <cstdint>
#include <cstdio>

#include "bounded_file.h"

namespace {

std::string SizeRefusal(const std::string& path, std::uintmax_t bytes) {
  return path + ": " + std::to_string(bytes) + " bytes, more than any run writes (the bound is " +
         std::to_string(MaxResultFileBytes >> 20) + " MiB)";
}

std::string LinesRefusal(const std::string& path) {
  return path + ": more than " + std::to_string(MaxResultFileLines) + " lines, more than any run writes";
}

// The bytes of a chunk added to the lines: a line ends at LF when CR stands
// before it (the CR may have come with the chunk before). False when the
// lines grow past their bound.
bool TakeChunk(std::string_view chunk, std::string& current, ResultText& text) {
  while (!chunk.empty()) {
    std::size_t lf = chunk.find('\n');
    if (lf == std::string_view::npos) {
      current.append(chunk);
      return true;
    }
    current.append(chunk.substr(0, lf + 1));
    chunk.remove_prefix(lf + 1);
    if (current.size() >= 2 && current[current.size() - 2] == '\r') {
      current.resize(current.size() - 2);
      if (text.lines.size() == MaxResultFileLines) return false;
      text.lines.push_back(std::move(current));
      current.clear();
    }
  }
  return true;
}

}  // namespace

bool ReadResultText(const std::string& path, ResultText& text) {
  text = ResultText{};
  // The shared reading rule: a regular file only, never more than the bound
  // read; by chunks, so that the lines are bounded as they come.
  std::string current;
  bool tooManyLines = false;
  const BoundedRead read = ReadFileInChunks(path, MaxResultFileBytes, [&](std::string_view chunk) {
    tooManyLines = !TakeChunk(chunk, current, text);
    return !tooManyLines;
  });
  if (read.status != BoundedReadStatus::Read || tooManyLines) {
    text.lines = {};
    text.refusal = tooManyLines                                   ? LinesRefusal(path)
                   : read.status == BoundedReadStatus::TooLarge   ? SizeRefusal(path, read.bytes)
                   : read.status == BoundedReadStatus::NotRegular ? read.refusal
                                                                  : "cannot read " + path;
    return false;
  }
  if (!current.empty()) {
    if (text.lines.size() == MaxResultFileLines) {
      text.lines = {};
      text.refusal = LinesRefusal(path);
      return false;
    }
    text.lines.push_back(std::move(current));
    text.cutOff = true;
  }
  return true;
}

std::string QuotedLine(std::string_view line) {
  constexpr std::size_t Shown = 80;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < line.size() && i < Shown; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      quoted += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      quoted += escape;
    }
  }
  quoted += '"';
  if (line.size() > Shown) quoted += "... (" + std::to_string(line.size()) + " bytes)";
  return quoted;
}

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

std::vector<std::string_view> Tokens(std::string_view line, std::size_t most) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size() && tokens.size() < most) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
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
