// Scratch folders in the temporary area, whole files and CR LF lines, and the
// integer field, for every test program of the project.
#include "common/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives the tests fresh folders, byte-exact file access and text helpers for CR LF output. Folder
// names pass from TemporaryArea through MakeTemporaryDirectory to ScratchFolder, which owns its
// folder until it is destroyed. Files are opened in binary mode so that line ends reach the split
// and join functions unchanged.
std::string TemporaryArea() {
  const char* chosen = std::getenv("TMPDIR");
  if (chosen == nullptr || chosen[0] == 0) return ::testing::TempDir();
  std::string area = chosen;
  if (area.back() != '/') area += '/';
  return area;
}

std::string MakeTemporaryDirectory(const char* prefix) {
  std::string pattern = TemporaryArea() + prefix + "-XXXXXX";
  // mkdtemp overwrites the six X in the string itself, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

ScratchFolder::ScratchFolder(const char* prefix) : path_(MakeTemporaryDirectory(prefix)) {}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Entries cannot be removed from a folder without write permission, so the owner's rights come
  // back first. Errors go to ignored because a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\n\r\nb" gives "a", "" and "b"; a lone LF stays inside its line.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string JoinCrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string IntegerField(long long value, int width) {
  std::string digits = std::to_string(value);
  // The comparison comes first because an unsigned difference would wrap: 42 in width 5 gets three
  // blanks, -123 in width 2 none.
  std::size_t blanks =
      digits.size() < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - digits.size() : 0;
  return std::string(blanks, ' ') + digits;
}
