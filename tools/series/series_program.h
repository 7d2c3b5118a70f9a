// The program seminar-series: reads the six result files of a run's directory
// and writes their series as web pages, LaTeX, SymPy and JSON, with its exit
// statuses.
#pragma once

#include "support/exit_status.h"

// Its cases, on the companions' shared statuses.
inline constexpr int SeriesWritten = ExitStatus::Success;
inline constexpr int SeriesFileFault = ExitStatus::FileFault;  // a result file missing or damaged; the others written
inline constexpr int SeriesOutputFault = ExitStatus::OutputFault;  // the output folder not writable
// A wrong command line: ExitStatus::Usage (64), which the shared reading of
// the command line gives after the one line on stderr that names it.

// Messages and progress go to stderr, one line each; --help and --version to stdout.
int RunSeminarSeries(int argc, const char* const* argv);
