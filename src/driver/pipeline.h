// The seminar's fixed pipeline of 32 steps, and the program's entry that
// turns a fatal error into its message and exit status.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/random.h"

// The steps in their one order. A fatal error's location names the step that
// was running (None before the first and after the last); the benchmark's
// times are kept per step.
enum class PipelineStep : std::uint16_t {
  None = 0,
  SeedGenerator,
  OpenTableFile,
  CoefficientTable,
  CloseTableFile,
  OpenLog,
  LogHeading,
  TableEvaluation,
  GeneratingFunctionHeading,
  GeneratingFunctionFromTable,
  EndpointHeading,
  EndpointRecurrence,
  RecurrenceHeading,
  GeneratingFunctionByRecurrence,
  PowersOfPCosA,
  LegendreOfPCosA,
  SeriesComparison,
  AnalyticalHeading,
  OpenPowersFile,
  AllocatePowerLists,
  PowersOfOnePlusPCosA,
  ClosePowersFile,
  ReleasePowerLists,
  ReopenPowersFile,
  RadiusPowerChecks,
  ClosePowersFileAgain,
  OpenZonalFile,
  ZonalBuild,
  CloseZonalFile,
  VariantChecks,
  Integration,
  CloseLog,
  End,
};
inline constexpr int PipelineSteps = static_cast<int>(PipelineStep::End);

// What the step does, in a few words ("powers of p cos A").
const char* StepTitle(PipelineStep step);

// Seconds spent in each step of one run (entry s - 1 for step s).
struct StepTimes {
  double seconds[PipelineSteps];
};

struct PipelineOptions {
  // The generator's seed; without it the seed comes from the time of day.
  std::optional<std::uint32_t> seed;
  // Where the run records the time of each step (benchmarks only).
  StepTimes* times = nullptr;
  // Where the run leaves its generator as the last draw left it (for a test
  // that counts the draws).
  RandomGenerator* generatorAtEnd = nullptr;
};

// Runs all steps in the current directory. A FatalError unwinds out of it
// as a FatalErrorSignal.
void SeminarPipeline(const PipelineOptions& options = {});

// The program: handlers, the lock of the current directory, traps, the
// pipeline; returns the exit status (0, or the error number after its
// message on the screen).
int RunSeminar(const PipelineOptions& options = {});
