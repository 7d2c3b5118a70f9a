// seminar-verify: reads the six result files of a run of the seminar from a
// folder and checks every block, term and coefficient against exact mathematics
// and against the program's own arithmetic on the printed numbers it read.
#pragma once

// argv: [DIRECTORY] [--errors FILE] [--seed N] (the seed of the run, when it
// is not to be found from the protocol), or --help, or --version. Exit status
// 0 when every check passes, 1 when one fails, 2 when a file is missing, cannot
// be read, is larger than any run writes, or cannot be written, 64 for a wrong
// command line.
int RunSeminarVerify(int argc, char** argv);
