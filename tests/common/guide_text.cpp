// The guide's documents read for the tests that recompute their figures.
#include "common/guide_text.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "common/test_files.h"

std::string GuidePath(const std::string& name) { return std::string(SEMINAR_GUIDE_ROOT) + "/" + name; }

// Runs of spaces and newlines become one space, so a phrase wrapped across lines is found as one
// string: "12 \n terms" gives "12 terms". Tabs stay.
std::string Flowed(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return out;
}

std::vector<std::vector<std::string>> ShownCommands(const std::string& document, const std::string& start) {
  std::vector<std::vector<std::string>> commands;
  std::istringstream in(ReadWholeFile(GuidePath(document)));
  for (std::string line; std::getline(in, line);) {
    // With position 0, rfind matches only at the start of the line, so an indented command is
    // passed over.
    if (line.rfind(start, 0) != 0) continue;
    std::istringstream words(line.substr(start.size()));
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    commands.push_back(arguments);
  }
  return commands;
}

void ExpectStated(const std::vector<StatedFigure>& figures) {
  std::map<std::string, std::string> flowed;
  for (const StatedFigure& figure : figures) {
    // Each document is read and flowed once; figure.words is searched as given, so it must hold
    // single spaces and no newlines.
    if (!flowed.count(figure.document)) flowed[figure.document] = Flowed(ReadWholeFile(GuidePath(figure.document)));
    // A failed EXPECT lets the loop go on to the remaining figures.
    EXPECT_NE(flowed[figure.document].find(figure.words), std::string::npos)
        << figure.document << " does not state, as the run gives it: \"" << figure.words << "\"";
  }
}
