// Lines and numbers of the protocol text: the line ends of the seminar's
// channels and the number tokens of its fixed and scientific notations.
#include "protocol_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Cuts the text into views without copying, then turns a line's characters into long doubles in
// one of two ways: as a run of blank-separated fields, or as numbers set between fixed labels.
// Both ways pass each number through the same strict parser and store from values[1] on, so the
// caller's array needs capacity + 1 elements. On failure, values already stored stay in the array.
constexpr char EndOfData = 26;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
}

// Parses a whole token as a real; false when anything is left over.
bool ParseReal(std::string_view token, long double& value) {
  // The limit leaves room in the 65-byte buffer for the terminating zero that strtold needs and a
  // view lacks.
  if (token.empty() || token.size() > 64) return false;
  for (char c : token) {
    // Keeps out forms that strtold would accept, such as "inf", "nan" and hexadecimal.
    if (!IsNumberChar(c)) return false;
  }
  char buffer[65];
  std::memcpy(buffer, token.data(), token.size());
  buffer[token.size()] = '\0';
  char* end = nullptr;
  // strtold sets errno on a range error but never clears it, so an older ERANGE would reject a
  // good number.
  errno = 0;
  value = std::strtold(buffer, &end);
  if (end != buffer + token.size() || errno == ERANGE) return false;
  return std::isfinite(value);
}

// Cuts a token of several fixed-notation numbers after `decimals` digits behind
// each point; a token in scientific notation is never cut.
int ReadToken(std::string_view token, int decimals, long double* values, int count, int capacity) {
  bool scientific = token.find_first_of("Ee") != std::string_view::npos;
  while (!token.empty()) {
    std::size_t length = token.size();
    std::size_t point = token.find('.');
    // With decimals = 3, "12.345-6.789" has its point at 2, so the first cut is at 6; the rest,
    // "-6.789", is read whole.
    if (!scientific && point != std::string_view::npos && decimals > 0 &&
        point + 1 + static_cast<std::size_t>(decimals) < token.size()) {
      length = point + 1 + static_cast<std::size_t>(decimals);
    }
    if (count >= capacity) return -1;
    long double value = 0;
    if (!ParseReal(token.substr(0, length), value)) return -1;
    values[++count] = value;
    token.remove_prefix(length);
  }
  return count;
}

}  // namespace

ProtocolLines SplitProtocolLines(std::string_view text) {
  ProtocolLines result{{}, false};
  std::size_t end = text.find(EndOfData);
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      result.lines.push_back(text.substr(start, i - start));
      // CR LF is one line end
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  // A last line without an end leaves start short of the size: "a\r\nb" gives the line "a" and
  // true.
  result.cutLastLine = start < text.size();
  return result;
}

std::string_view WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

int ReadLineNumbers(std::string_view line, int decimals, long double* values, int capacity) {
  int count = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    count = ReadToken(line.substr(start, i - start), decimals, values, count, capacity);
    if (count < 0) return -1;
  }
  return count;
}

bool MatchLabelledLine(std::string_view line, std::string_view pattern, long double* values,
                       int capacity) {
  line = WithoutTrailingBlanks(line);
  std::size_t at = 0;
  int count = 0;
  for (char want : pattern) {
    // Digits, signs, points and E are taken greedily, so a label right after '#' must not begin
    // with one of them.
    if (want != '#') {
      if (at >= line.size() || line[at] != want) return false;
      ++at;
      continue;
    }
    while (at < line.size() && IsBlank(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && IsNumberChar(line[at])) ++at;
    if (count >= capacity) return false;
    long double value = 0;
    if (!ParseReal(line.substr(start, at - start), value)) return false;
    values[++count] = value;
  }
  return at == line.size();
}

bool AsSmallInteger(long double value, int& result) {
  // Written as a negated range so that NaN fails too, and tested before the cast, which is
  // undefined for values beyond int.
  if (!(value >= -32768.0L && value <= 65535.0L)) return false;
  if (value != std::floor(value)) return false;
  result = static_cast<int>(value);
  return true;
}
