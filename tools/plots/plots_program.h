// The program seminar-plots: reads "probmain.txt" of a directory and draws
// the seminar's checks into its folder plots/, with its exit statuses.
#pragma once

inline constexpr int PlotsDone = 0;
inline constexpr int ProtocolIncomplete = 1;  // plots drawn for the complete sections only
inline constexpr int ProtocolMissing = 2;     // no protocol could be read, nothing drawn
inline constexpr int PlottingFailed = 3;      // plots folder not writable, gnuplot absent or failing
inline constexpr int UsageError = 64;

// argv[1], when given, is the directory that holds the protocol (default: the
// current directory). Messages go to stderr, one line each.
int RunSeminarPlots(int argc, char** argv);
