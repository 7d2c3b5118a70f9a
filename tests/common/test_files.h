// What the test programs of the seminar and of its companions share about
// files and text: scratch folders, whole files read and written, CR LF lines
// split and joined, and the integer field I(w) of the output notation.
#pragma once

#include <string>
#include <vector>

// The folder for temporary files, with a final "/": $TMPDIR, or else the
// test framework's own.
std::string TemporaryArea();
// A directory made afresh there from a prefix such as "seminar-test".
std::string MakeTemporaryDirectory(const char* prefix);

// A fresh folder in the temporary area, removed with its contents (made
// writable first) when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* prefix = "seminar-test");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The bytes of a file, "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// The lines of a text with CR LF line ends, without their line ends; a last
// line without one is a line too.
std::vector<std::string> SplitCrLfLines(const std::string& text);
// Every line followed by CR LF.
std::string JoinCrLfLines(const std::vector<std::string>& lines);

// I(w): the value in decimal, "-" before a negative one, preceded by blanks
// up to w characters (a longer value keeps all its digits).
std::string IntegerField(long long value, int width);
