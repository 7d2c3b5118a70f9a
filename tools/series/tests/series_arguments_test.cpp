// The command line read by the shared routine with seminar-series' syntax:
// every accepted form into its record (the misuses are the program's tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series/series_arguments.h"

namespace {

ParsedArguments Parse(const std::vector<const char*>& words) {
  std::vector<const char*> argv{"seminar-series"};
  argv.insert(argv.end(), words.begin(), words.end());
  return ParseArguments(SeriesSyntax, static_cast<int>(argv.size()), argv.data());
}

struct AcceptedCase {
  std::vector<const char*> words;  // after the program's name
  const char* directory;
  const char* output;
};

TEST(SeriesArguments, EachAcceptedFormGivesItsRecord) {
  const AcceptedCase cases[] = {
      {{}, ".", ""},
      {{"out"}, "out", ""},
      {{"out", "--output", "pages"}, "out", "pages"},
      {{"--output", "pages", "out"}, "out", "pages"},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words[0]);
    ParsedArguments parsed = Parse(c.words);
    ASSERT_EQ(parsed.action, ArgumentsAction::Run);
    SeriesArguments a = SeriesArgumentsOf(parsed);
    EXPECT_EQ(a.directory, c.directory);
    EXPECT_EQ(a.output, c.output);
  }
}

}  // namespace
