// Entry of the program seminar-plots.
#include "plots_program.h"

int main(int argc, char** argv) { return RunSeminarPlots(argc, argv); }
