// The program's command line: no argument for the seminar's run, --seed N for
// a run with a chosen seed, --help and --version; anything else is a misuse.
#pragma once

#include "arguments/program_arguments.h"

extern const char UsageText[];
extern const ProgramSyntax SeminarSyntax;

// The one option of SeminarSyntax: its value and number in a parse.
inline constexpr int SeedOption = 0;

ParsedArguments ParseCommandLine(int argc, const char* const* argv);

// The program: a run of the pipeline, the usage, the version, or the
// refusal of a misuse; returns the exit status.
int SeminarProgram(int argc, const char* const* argv);
