// seminar-verify: reads the six result files of a run of the seminar from a
// folder and checks every block, term and coefficient against exact mathematics.
#pragma once

// argv: [DIRECTORY] [--errors FILE], or --help, or --version. Exit status 0
// when every check passes, 1 when one fails, 2 when a file is missing or
// cannot be read or written, 64 for a wrong command line.
int RunSeminarVerify(int argc, char** argv);
