// Scratch folders, the real run of the seminar and the runs of seminar-verify.
#include "verify_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

const char* const ResultFiles[6] = {"lect0201.res", "lect0201.rez", "lect0201.rep",
                                    "lect0301.res", "lect0301.rez", "lect0302.rez"};

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::path(testing::TempDir()) / "seminar-verify-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  char* made = mkdtemp(buffer.data());
  if (made != nullptr) path_ = made;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  for (char c : text) {
    if (c == '\'') {
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

bool RunSeminarIn(const std::string& folder) {
#ifdef SEMINAR_BINARY
  std::string command("cd ");
  command.append(Quoted(folder)).append(" && ").append(Quoted(SEMINAR_BINARY)).append(" > screen.out");
  return StatusOf(std::system(command.c_str())) == 0;
#else
  (void)folder;
  return false;
#endif
}

const std::string& RealRunFolder() {
  static ScratchFolder folder;
  static const std::string path = RunSeminarIn(folder.Path()) ? folder.Path() : std::string();
  return path;
}

void CopyRealRun(const std::string& folder) {
  for (const char* name : ResultFiles) {
    fs::copy_file(fs::path(RealRunFolder()) / name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
  }
  fs::copy_file(fs::path(RealRunFolder()) / "probmain.txt", fs::path(folder) / "probmain.txt",
                fs::copy_options::overwrite_existing);
}

VerifyRun RunVerify(const std::vector<std::string>& arguments) {
  std::string command = Quoted(SEMINAR_VERIFY_BINARY);
  for (const std::string& argument : arguments) command.append(" ").append(Quoted(argument));
  command += " 2>&1";
  VerifyRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  run.status = StatusOf(pclose(pipe));
  return run;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

FailedCheck FindFailedCheck(const std::string& output, const std::string& check, const std::string& file, int line) {
  std::vector<std::string> out = OutputLines(output);
  FailedCheck found;
  std::string namedLine = "      " + file + " line " + std::to_string(line) + ": ";
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].rfind("FAIL  " + check, 0) != 0) continue;
    found.failed = true;
    for (std::size_t j = i + 1; j < out.size() && out[j].rfind("      ", 0) == 0; ++j) {
      found.named = found.named || out[j].rfind(namedLine, 0) == 0;
    }
  }
  return found;
}
