// Entry of the program seminar-verify.
#include "verify_program.h"

int main(int argc, char** argv) { return RunSeminarVerify(argc, argv); }
