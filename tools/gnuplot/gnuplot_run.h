// Starting gnuplot on a script file: found on PATH, started directly (no
// shell) in the figures' folder, its messages sent to a log file there; and
// text made safe as a gnuplot string literal.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The full path of an executable program found on PATH, or "" when none is.
std::string FindProgramOnPath(const char* program);

// Runs `gnuplot script` with folder as working directory and its standard
// output and error in folder/logName. Returns gnuplot's exit status, or -1
// when it could not be started or ended by a signal.
int RunGnuplotScript(const std::string& gnuplot, const std::string& folder, const char* script, const char* logName);

// Text as a gnuplot string literal in double quotes: quotes and backslashes
// escaped, a line end as \n, other control bytes left out.
std::string QuotedForGnuplot(const std::string& text);

enum class FigureStatus { Drawn, NoGnuplot, GnuplotFailed, CannotWrite };

// Writes the files (name, text) into `folder` (made when missing), the script
// among them, and runs gnuplot on `script` there, its messages in `logName`
// (removed when empty). `message` tells what went wrong: the folder not
// writable, gnuplot not on PATH (`drawn` names what is then not drawn), or its
// status and log.
FigureStatus DrawGnuplotFigures(const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& files, const char* script,
                                const char* logName, const char* drawn, std::string& message);
