// The real run of the seminar and the runs of seminar-verify.
#include "verify_test_support.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the sort is what makes two listings
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

bool RunSeminarIn(const std::string& folder) {
#ifdef SEMINAR_BINARY
  ProgramCall call;
  call.program = SEMINAR_BINARY;
  call.directory = folder;
  return RunProgram(call).status == 0;
#else
  (void)folder;
  return false;
#endif
}

const std::string& RealRunFolder() {
#ifdef SEMINAR_BINARY
  return SeminarRunFolder(SEMINAR_BINARY);
#else
  // Static, because the function returns a reference to it.
  static const std::string none;
  return none;
#endif
}

void CopyRealRun(const std::string& folder) {
  for (const ResultFileInfo& file : ResultFiles) {
    fs::copy_file(fs::path(RealRunFolder()) / file.name, fs::path(folder) / file.name,
                  fs::copy_options::overwrite_existing);
  }
  fs::copy_file(fs::path(RealRunFolder()) / "probmain.txt", fs::path(folder) / "probmain.txt",
                fs::copy_options::overwrite_existing);
}

ProgramOutcome RunVerify(const std::vector<std::string>& arguments) {
  return RunProgramIn(SEMINAR_VERIFY_BINARY, "", arguments);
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
    // A check's fault lines are the unbroken run of lines indented by six blanks below it. Faults
    // that Report only counts are not found.
    for (std::size_t j = i + 1; j < out.size() && out[j].rfind("      ", 0) == 0; ++j) {
      found.named = found.named || out[j].rfind(namedLine, 0) == 0;
    }
  }
  return found;
}
