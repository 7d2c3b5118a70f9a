// The command line of seminar-series read into a plain record: the directory
// of the run, the folder the forms go to, the KaTeX to copy beside the page,
// and whether help or the version was asked for.
#pragma once

#include <string>

struct SeriesArguments {
  bool valid = true;
  std::string problem;  // why the command line is wrong, one line
  bool help = false;
  bool version = false;
  std::string directory = ".";
  bool directoryGiven = false;
  std::string output;  // empty: DIRECTORY/series
  std::string katex = "/usr/share/javascript/katex";
};

// Reads `seminar-series [DIRECTORY] [--output FOLDER] [--katex DIR]` with -h,
// --help and --version; an option given twice or without its value, an
// unknown option or a second directory make the record invalid.
SeriesArguments ReadSeriesArguments(int argc, const char* const* argv);

// The usage text that --help prints.
const char* SeriesUsage();
