// Starting gnuplot on a script file: found on PATH, started directly (no
// shell) in the figures' folder, its messages sent to a log file there; and
// text made safe as a gnuplot string literal.
#pragma once

#include <string>

// The full path of an executable program found on PATH, or "" when none is.
std::string FindProgramOnPath(const char* program);

// Runs `gnuplot script` with folder as working directory and its standard
// output and error in folder/logName. Returns gnuplot's exit status, or -1
// when it could not be started or ended by a signal.
int RunGnuplotScript(const std::string& gnuplot, const std::string& folder, const char* script, const char* logName);

// Text as a gnuplot string literal in double quotes: quotes and backslashes
// escaped, a line end as \n, other control bytes left out.
std::string QuotedForGnuplot(const std::string& text);
