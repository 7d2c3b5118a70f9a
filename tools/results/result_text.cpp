// Splitting a result file into its CR LF lines within the bounds of what a run
// writes, quoting a line for a message, and its blank-separated tokens and
// integer tokens.
#include "result_text.h"

#include <cstdint>
#include <cstdio>

#include "support/bounded_file.h"
#include "support/message_text.h"

namespace {

// The path in a refusal escaped as bounded_file.h's refusals have it.
std::string SizeRefusal(const std::string& path, std::uintmax_t bytes) {
  return EscapedForMessage(path) + ": " + std::to_string(bytes) + " bytes, more than any run writes (the bound is " +
         std::to_string(MaxResultFileBytes >> 20) + " MiB)";
}

std::string LinesRefusal(const std::string& path) {
  return EscapedForMessage(path) + ": more than " + std::to_string(MaxResultFileLines) +
         " lines, more than any run writes";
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
                                                                  : "cannot read " + EscapedForMessage(path);
    const std::string named = EscapedForMessage(path) + ": ";
    text.why =
        text.refusal.compare(0, named.size(), named) == 0 ? text.refusal.substr(named.size()) : "cannot read the file";
    return false;
  }
  if (!current.empty()) {
    if (text.lines.size() == MaxResultFileLines) {
      text.lines = {};
      text.refusal = LinesRefusal(path);
      text.why = text.refusal.substr(EscapedForMessage(path).size() + 2);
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

}  // namespace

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
