// The library's seeded runs, kept per seed for the tests that compare a
// program's run with them.
#include "support/seeded_runs.h"

#include <map>

#include "driver/pipeline.h"
#include "support/test_support.h"

void ReadRunFiles(std::string (&file)[kRunFileCount]) {
  for (int i = 0; i < kRunFileCount; ++i) file[i] = FileExists(kRunFiles[i]) ? ReadWholeFile(kRunFiles[i]) : "";
}

const SeededRun& LibraryRun(std::uint32_t seed) {
  static std::map<std::uint32_t, SeededRun> runs;
  auto found = runs.find(seed);
  if (found != runs.end()) return found->second;
  SeededRun run;
  {
    ScratchDirectory scratch;
    ScreenCapture screen;
    run.status = RunSeminar(PipelineOptions{seed});
    run.screen = screen.Text();
    ReadRunFiles(run.file);
  }
  return runs.emplace(seed, run).first->second;
}
