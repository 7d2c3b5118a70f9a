// The guide's text (README.md and docs/*.md of the source tree) for the tests that
// hold it to runs of the programs: a document's path, its text flowed into one
// line, and the check that it states a figure in the words built from a run.
#pragma once

#include <string>
#include <vector>

// The path of a document of the guide ("README.md", "docs/files.md").
std::string GuidePath(const std::string& name);

// The text with every run of blanks and line ends made one blank, so that a
// figure is found wherever the prose breaks its lines.
std::string Flowed(const std::string& text);

// The command lines a document shows, the lines that start with `start` (its
// indent and program, "    seminar-ephemeris "), each as the words after it.
std::vector<std::vector<std::string>> ShownCommands(const std::string& document, const std::string& start);

// A figure: the document and the words that state it, built from the value computed.
struct StatedFigure {
  std::string document;
  std::string words;
};

// Fails the test for each figure that its document does not state in those words.
void ExpectStated(const std::vector<StatedFigure>& figures);
