// seminar-verify: reads the six result files of a run of the seminar from a
// folder and checks every block, term and coefficient against exact mathematics.
#pragma once

// argv: [DIRECTORY] [--errors FILE] [--seed N] (the seed of the run, when it
// is not to be found from the protocol). Exit status 0 when every check passes,
// 1 when one fails, 2 when a file is missing or cannot be read or written.
int RunSeminarVerify(int argc, char** argv);
