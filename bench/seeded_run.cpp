// A development tool, not the program: runs the whole pipeline in the
// current directory with a given seed, so that runs can be compared byte
// for byte and timed stage by stage. Usage: seminar_seeded SEED
#include <cstdio>
#include <cstdlib>

#include "driver/pipeline.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED\n", argv[0]);
    return 2;
  }
  PipelineOptions options;
  options.seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0));
  return RunSeminar(options);
}
