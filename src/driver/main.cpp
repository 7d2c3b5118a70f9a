// The program seminar: its command line read, then one run of the pipeline
// (or the usage, the version, or the refusal of a misuse).
#include "driver/command_line.h"

int main(int argc, char** argv) { return SeminarProgram(argc, argv); }
