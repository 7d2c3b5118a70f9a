// Entry of the program seminar-series.
#include "series_program.h"

int main(int argc, char** argv) { return RunSeminarSeries(argc, argv); }
