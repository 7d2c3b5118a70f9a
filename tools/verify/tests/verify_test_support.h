// Helpers of the seminar-verify tests beside the shared ones of tests/common:
// the files of a real run of the seminar, and running seminar-verify on a folder.
#pragma once

#include <string>
#include <vector>

#include "common/program_runs.h"
#include "common/test_files.h"
#include "results/result_files.h"

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// Runs the seminar in the folder; true when it ended with status 0.
bool RunSeminarIn(const std::string& folder);

// A folder holding the result files of one real run, made once per test
// program (empty when the seminar is not part of this build).
const std::string& RealRunFolder();

// Copies the result files and the protocol of the real run into the folder.
void CopyRealRun(const std::string& folder);

// The checks seminar-verify runs on a run: nineteen on the result files, ten
// on the protocol.
inline constexpr int CheckCount = 29;

// seminar-verify with the arguments: its exit status, standard output and standard error.
ProgramOutcome RunVerify(const std::vector<std::string>& arguments);

// seminar-verify's output in lines.
std::vector<std::string> OutputLines(const std::string& output);

// In seminar-verify's output: whether a check whose title begins with `check`
// failed, and whether one of its fault lines names the file's line.
struct FailedCheck {
  bool failed = false;
  bool named = false;
};
FailedCheck FindFailedCheck(const std::string& output, const std::string& check, const std::string& file, int line);
