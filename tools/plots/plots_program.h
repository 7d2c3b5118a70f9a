// The program seminar-plots: reads "probmain.txt" of a directory (and a table
// of coefficient errors, when one is named) and draws the seminar's checks
// into its folder plots/, with its exit statuses.
#pragma once

#include "support/exit_status.h"

// Its cases, on the companions' shared statuses.
inline constexpr int PlotsDone = ExitStatus::Success;
inline constexpr int ProtocolIncomplete =
    ExitStatus::CheckFailed;  // plots drawn for the complete inputs only
inline constexpr int ProtocolMissing =
    ExitStatus::FileFault;  // the protocol or the errors table unreadable, nothing drawn
inline constexpr int PlottingFailed =
    ExitStatus::OutputFault;  // plots folder not writable, gnuplot absent or failing
inline constexpr int UsageError = ExitStatus::Usage;

// seminar-plots [directory] [--errors FILE]: the directory holds the protocol
// (default: the current directory); FILE is the table of coefficient errors
// that seminar-verify writes. Messages go to stderr, one line each; --help and
// --version answer on stdout.
int RunSeminarPlots(int argc, char** argv);
