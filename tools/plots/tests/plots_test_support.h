// Helpers of the seminar-plots tests beside the shared ones of tests/common:
// the fixture protocol, cutting it, and running the program with a chosen PATH.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/program_runs.h"
#include "common/test_files.h"
#include "plots/protocol_sections.h"
#include "protocol/protocol_walk.h"

// The hand-made protocol of tests/data (every check's section, shortened).
std::string FixtureProtocol();
// The hand-made table of coefficient errors of tests/data, and its path.
std::string ErrorsFixture();
std::string ErrorsFixturePath();

// The text up to the start of the first line that contains marker (exclusive),
// or up to `keep` characters into that line (a line cut without its line end).
std::string CutBeforeLine(const std::string& text, const std::string& marker, std::size_t keep = 0);
// The text without the lines from the first one containing `from` up to
// (not including) the first later one containing `to`.
std::string WithoutLines(const std::string& text, const std::string& from, const std::string& to);
// The text with the first line containing marker replaced by replacement.
std::string WithLineReplaced(const std::string& text, const std::string& marker,
                             const std::string& replacement);
// 1-based number of the first line that contains marker.
int LineNumberOf(const std::string& text, const std::string& marker);

// The protocol's model of a text, read as the program reads its file.
std::unique_ptr<ProtocolWalk> Parsed(const std::string& text);

// A folder holding an executable `gnuplot` that records its working directory
// and arguments in calls.txt beside it and exits with `status`.
std::string FakeGnuplotFolder(const ScratchFolder& scratch, int status);

// Runs seminar-plots with the given arguments and PATH, in workingFolder
// (when not empty).
ProgramOutcome RunPlots(const std::vector<std::string>& arguments, const std::string& path,
                        const std::string& workingFolder = "");
// The same with one argument, or none when it is empty.
ProgramOutcome RunPlots(const std::string& argument, const std::string& path,
                        const std::string& workingFolder = "");

// The PATH of the test's environment, and whether gnuplot is found on it.
std::string TestPath();
bool GnuplotOnPath();
