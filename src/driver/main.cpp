// The program seminar: no command line, one run of the pipeline.
#include "driver/pipeline.h"

int main() { return RunSeminar(); }
