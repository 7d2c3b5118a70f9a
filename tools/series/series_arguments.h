// The command line of seminar-series: its syntax for the shared reading of
// every program's command line, and the plain record it gives: the directory
// of the run, the folder the forms go to, the KaTeX to copy beside the pages.
#pragma once

#include <string>

#include "arguments/program_arguments.h"

struct SeriesArguments {
  std::string directory = ".";
  std::string output;  // empty: DIRECTORY/series
  std::string katex = "/usr/share/javascript/katex";
};

// `seminar-series [DIRECTORY] [--output FOLDER] [--katex DIR]`: at most one
// DIRECTORY, each option once with a value that is not empty; its usage is
// the text of --help.
extern const ProgramSyntax SeriesSyntax;

// The record of a command line that the syntax accepted (action Run).
SeriesArguments SeriesArgumentsOf(const ParsedArguments& parsed);
