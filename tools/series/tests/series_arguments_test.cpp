// The command line read into its record: every accepted form and every misuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series_arguments.h"

namespace {

struct ArgumentCase {
  std::vector<const char*> words;  // after the program's name
  bool valid;
  const char* directory;
  const char* output;
  const char* problem;  // a part of the message, for the invalid ones
};

SeriesArguments Read(const std::vector<const char*>& words) {
  std::vector<const char*> argv{"seminar-series"};
  argv.insert(argv.end(), words.begin(), words.end());
  return ReadSeriesArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(SeriesArguments, AcceptsEachFormAndNamesEachMisuse) {
  const std::vector<ArgumentCase> cases = {
      {{}, true, ".", "", ""},
      {{"out"}, true, "out", "", ""},
      {{"out", "--output", "pages"}, true, "out", "pages", ""},
      {{"--output", "pages", "out"}, true, "out", "pages", ""},
      {{"--katex", "/k", "out"}, true, "out", "", ""},
      {{"a", "b"}, false, "a", "", "more than one directory"},
      {{"--output"}, false, ".", "", "--output needs a value"},
      {{"--output", ""}, false, ".", "", "--output needs a value"},
      {{"--output", "x", "--output", "y"}, false, ".", "x", "--output given twice"},
      {{"--katex"}, false, ".", "", "--katex needs a value"},
      {{"--errors", "f"}, false, "f", "", "unknown option '--errors'"},
      {{"-x"}, false, ".", "", "unknown option '-x'"},
  };
  for (const ArgumentCase& c : cases) {
    SeriesArguments a = Read(c.words);
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words[0]);
    EXPECT_EQ(a.valid, c.valid);
    if (c.valid) {
      EXPECT_EQ(a.directory, c.directory);
      EXPECT_EQ(a.output, c.output);
    } else {
      EXPECT_NE(a.problem.find(c.problem), std::string::npos) << a.problem;
    }
  }
}

TEST(SeriesArguments, HelpAndVersionAreFlags) {
  EXPECT_TRUE(Read({"-h"}).help);
  EXPECT_TRUE(Read({"--help"}).help);
  EXPECT_TRUE(Read({"--version"}).version);
  EXPECT_EQ(Read({"--katex", "/k"}).katex, "/k");
  EXPECT_EQ(Read({}).katex, "/usr/share/javascript/katex");
}

}  // namespace
