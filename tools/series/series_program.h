// The program seminar-series: reads the six result files of a run's directory
// and writes their series as web pages, LaTeX, SymPy and JSON, with its exit
// statuses.
#pragma once

inline constexpr int SeriesWritten = 0;
inline constexpr int SeriesFileFault = 2;    // a result file missing or damaged; the others written
inline constexpr int SeriesOutputFault = 3;  // the output folder not writable
// A wrong command line: MisuseExitStatus (64) of the shared reading, after
// the one line on stderr that names it.

// Messages and progress go to stderr, one line each; --help and --version to stdout.
int RunSeminarSeries(int argc, const char* const* argv);
