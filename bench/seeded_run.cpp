// A development tool, not the program: runs the whole pipeline in the
// current directory with a given seed, so that runs can be compared byte
// for byte and timed stage by stage. Usage: seminar_seeded SEED [--times]
// (--times: the seconds of each pipeline step on standard error).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/pipeline.h"
#include "textio/parse_memory.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s SEED [--times]\n", argv[0]);
    return 2;
  }
  PipelineOptions options;
  options.seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0));
  StepTimes times{};
  bool showTimes = argc == 3 && std::strcmp(argv[2], "--times") == 0;
  if (showTimes) options.times = &times;
  int status = RunSeminar(options);
  if (showTimes) {
    for (int step = 1; step <= PipelineSteps; ++step) {
      if (times.seconds[step - 1] >= 0.0005) std::fprintf(stderr, "step %2d %8.2f ms\n", step, 1e3 * times.seconds[step - 1]);
    }
    std::fprintf(stderr, "kept %llu KiB\n", static_cast<unsigned long long>(ParseMemoryBytes() / 1024));
  }
  return status;
}
