// The program seminar-plots: reads "probmain.txt" of a directory (and a table
// of coefficient errors, when one is named) and draws the seminar's checks
// into its folder plots/, with its exit statuses.
#pragma once

#include "arguments/program_arguments.h"

inline constexpr int PlotsDone = 0;
inline constexpr int ProtocolIncomplete = 1;  // plots drawn for the complete inputs only
inline constexpr int ProtocolMissing =
    2;  // the protocol or the errors table unreadable, nothing drawn
inline constexpr int PlottingFailed = 3;  // plots folder not writable, gnuplot absent or failing
inline constexpr int UsageError = MisuseExitStatus;

// seminar-plots [directory] [--errors FILE]: the directory holds the protocol
// (default: the current directory); FILE is the table of coefficient errors
// that seminar-verify writes. Messages go to stderr, one line each; --help and
// --version answer on stdout.
int RunSeminarPlots(int argc, char** argv);
