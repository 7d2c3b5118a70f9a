// Entry of the program seminar-secular.
#include "secular_program.h"

int main(int argc, char** argv) { return RunSeminarSecular(argc, argv); }
