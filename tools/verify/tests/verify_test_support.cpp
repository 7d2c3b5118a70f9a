// The real run of the seminar and the runs of seminar-verify.
#include "verify_test_support.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

const char* const ResultFiles[6] = {"lect0201.res", "lect0201.rez", "lect0201.rep",
                                    "lect0301.res", "lect0301.rez", "lect0302.rez"};

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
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
  static const std::string none;
  return none;
#endif
}

void CopyRealRun(const std::string& folder) {
  for (const char* name : ResultFiles) {
    fs::copy_file(fs::path(RealRunFolder()) / name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
  }
}

ProgramOutcome RunVerify(const std::vector<std::string>& arguments) {
  ProgramCall call;
  call.program = SEMINAR_VERIFY_BINARY;
  call.arguments = arguments;
  return RunProgram(call);
}
