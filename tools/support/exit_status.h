// The exit statuses of the companions, named once: each companion's usage
// text and its section of the README say which of its cases gives which.
#pragma once

namespace ExitStatus {

inline constexpr int Success = 0;  // every check passed, everything asked for written
// A check failed (seminar-secular: also a design quantity that does not
// exist; seminar-plots: an input incomplete or malformed, the rest drawn).
inline constexpr int CheckFailed = 1;
// A file could not be read (missing, refused by the reading rule of
// bounded_file.h, cut off or damaged); for seminar-verify and seminar-secular
// also a file or folder that could not be written.
inline constexpr int FileFault = 2;
// seminar-plots and seminar-series: their output folder could not be written
// (seminar-plots: also gnuplot missing or failing). They keep this number of
// their own, documented before the others wrote theirs as FileFault.
inline constexpr int OutputFault = 3;
// A wrong command line (EX_USAGE of the BSD conventions), the number that
// src/arguments gives a misuse it answers itself (MisuseExitStatus).
inline constexpr int Usage = 64;

}  // namespace ExitStatus
