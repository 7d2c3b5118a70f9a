// Entry of the program seminar-ephemeris.
#include "ephemeris_program.h"

int main(int argc, char** argv) { return RunSeminarEphemeris(argc, argv); }
