// A development tool: `seminar --seed SEED` that can also time each step,
// so that runs can be compared byte for byte and timed stage by stage.
// Usage: seminar_seeded SEED [--times] (--times: the seconds of each
// pipeline step on standard error), or seminar_seeded --steps (the number
// and title of every step, one a line, on standard output).
#include <cstdio>
#include <cstring>

#include "arguments/program_arguments.h"
#include "driver/pipeline.h"
#include "textio/parse_memory.h"

namespace {

void WriteStepTitles() {
  for (int step = 1; step <= PipelineSteps; ++step) {
    std::printf("%d %s\n", step, StepTitle(static_cast<PipelineStep>(step)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--steps") == 0) {
    WriteStepTitles();
    return 0;
  }
  std::uint32_t seed = 0;
  if (argc < 2 || argc > 3 || !ParseUnsigned32(argv[1], seed) || (argc == 3 && std::strcmp(argv[2], "--times") != 0)) {
    std::fprintf(stderr, "usage: %s SEED [--times] | --steps  (SEED decimal, 0 to 4294967295)\n", argv[0]);
    return MisuseExitStatus;
  }
  PipelineOptions options;
  options.seed = seed;
  StepTimes times{};
  bool showTimes = argc == 3;
  if (showTimes) options.times = &times;
  int status = RunSeminar(options);
  if (showTimes) {
    for (int step = 1; step <= PipelineSteps; ++step) {
      if (times.seconds[step - 1] >= 0.0005)
        std::fprintf(stderr, "step %2d %8.2f ms\n", step, 1e3 * times.seconds[step - 1]);
    }
    std::fprintf(stderr, "kept %llu KiB\n", static_cast<unsigned long long>(ParseMemoryBytes() / 1024));
  }
  return status;
}
