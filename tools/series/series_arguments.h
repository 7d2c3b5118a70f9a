// The command line of seminar-series: its syntax for the shared reading of
// every program's command line, and the plain record it gives: the directory
// of the run and the folder the forms go to.
#pragma once

#include <string>

#include "arguments/program_arguments.h"

struct SeriesArguments {
  std::string directory = ".";
  std::string output;  // empty: DIRECTORY/series
};

// `seminar-series [DIRECTORY] [--output FOLDER]`: at most one
// DIRECTORY, the option once with a value that is not empty; its usage is
// the text of --help.
extern const ProgramSyntax SeriesSyntax;

// The record of a command line that the syntax accepted (action Run).
SeriesArguments SeriesArgumentsOf(const ParsedArguments& parsed);
