// Shared helpers of the seminar-verify tests: scratch folders, the files of a
// real run of the seminar, and running seminar-verify on a folder.
#pragma once

#include <string>
#include <vector>

std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// A fresh folder under the system's temporary folder, removed with its contents.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The six result files.
extern const char* const ResultFiles[6];

// Runs the seminar in the folder; true when it ended with status 0.
bool RunSeminarIn(const std::string& folder);

// A folder holding the result files of one real run, made once per test
// program (empty when the seminar is not part of this build).
const std::string& RealRunFolder();

// Copies the result files and the protocol of the real run into the folder.
void CopyRealRun(const std::string& folder);

struct VerifyRun {
  int status;
  std::string output;
};
// seminar-verify with the arguments (each quoted for the shell), its output and exit status.
VerifyRun RunVerify(const std::vector<std::string>& arguments);

// The file's text split at CR LF, and joined back.
std::vector<std::string> SplitCrLf(const std::string& text);
std::string JoinCrLf(const std::vector<std::string>& lines);

// seminar-verify's output in lines.
std::vector<std::string> OutputLines(const std::string& output);

// In seminar-verify's output: whether a check whose title begins with `check`
// failed, and whether one of its fault lines names the file's line.
struct FailedCheck {
  bool failed = false;
  bool named = false;
};
FailedCheck FindFailedCheck(const std::string& output, const std::string& check, const std::string& file, int line);
