// SeminarPipeline: the stages in their one fixed order, the log's heading
// lines between them and the opening and closing of the results channel.
#include "driver/pipeline.h"

#include <ctime>

#include "driver/directory_lock.h"
#include "integration/integration_stage.h"
#include "legendre/coefficient_table.h"
#include "legendre/generating_function_checks.h"
#include "legendre/table_evaluation_check.h"
#include "orbit/radius_power_check.h"
#include "orbit/variant_check.h"
#include "terms/legendre_of_pcosa.h"
#include "terms/power_expansions.h"
#include "terms/series_comparison.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/reading.h"
#include "runtime/random.h"
#include "zonal/zonal_stage.h"

namespace {

// The clock of the step that is running, for a run that records its times.
struct StepClock {
  StepTimes* times = nullptr;
  timespec started{};
};
StepClock Clock;

double SecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec - start.tv_nsec);
}

void EndStepClock() {
  if (Clock.times == nullptr || CurrentStep < 1 || CurrentStep > PipelineSteps) return;
  Clock.times->seconds[CurrentStep - 1] += SecondsSince(Clock.started);
}

void Step(std::uint16_t number) {
  EndStepClock();
  CurrentStep = number;
  if (Clock.times != nullptr) clock_gettime(CLOCK_MONOTONIC, &Clock.started);
}

void LogLine(const char* text) {
  WriteText(LogFile, text);
  WriteLineEnd(LogFile);
}

void LogEmptyLine() { WriteLineEnd(LogFile); }

}  // namespace

void SeminarPipeline(const PipelineOptions& options) {
  Clock.times = options.times;
  if (Clock.times != nullptr) {
    for (double& seconds : Clock.times->seconds) seconds = 0.0;
  }
  CurrentStep = 0;
  Step(1);
  if (options.seed) {
    RandomSeed = *options.seed;
  } else {
    SeedFromClock();
  }
  Step(2);
  OpenResultFile("lect0201.res");
  Step(3);
  LegendreTableStage();
  Step(4);
  CloseResultFile();
  Step(5);
  OpenLogFile("probmain.txt");
  Step(6);
  LogLine(" Seminar 3. the Main problem.");
  LogEmptyLine();
  LogLine(" recurrence formulae for Legandre polinoms");
  LogLine(" accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n");
  Step(7);
  TableEvaluationCheck();
  Step(8);
  LogEmptyLine();
  LogLine(" with analytic expression");
  LogLine(" producting function");
  Step(9);
  GeneratingFunctionTableCheck();
  Step(10);
  LogEmptyLine();
  LogLine(" with right calculations");
  Step(11);
  EndpointRecurrenceCheck();
  Step(12);
  LogEmptyLine();
  LogLine(" with right calculations");
  Step(13);
  GeneratingFunctionRecurrenceCheck();
  Step(14);
  PowersOfPCosAStage();
  Step(15);
  LegendreOfPCosAStage();
  Step(16);
  CompareSeriesWithRecurrence();
  Step(17);
  LogEmptyLine();
  LogLine(" analytical operations");
  Step(18);
  OpenResultFile("lect0301.res");
  Step(19);
  AllocatePowerLists();
  Step(20);
  SetUpPowersOfOnePlusPCosA();
  ExpandPowers();
  Step(21);
  CloseResultFile();
  Step(22);
  ReleasePowerLists();
  Step(23);
  ReopenForReading(ResultFile);
  Step(24);
  RadiusPowerStage('E');
  RadiusPowerStage('v');
  Step(25);
  CloseResultFile();
  Step(26);
  OpenResultFile("lect0301.rez");
  Step(27);
  ZonalStage();
  Step(28);
  CloseResultFile();
  Step(29);
  VariantStage();
  Step(30);
  OpenResultFile("lect0302.rez");
  IntegrationStage();
  CloseResultFile();
  Step(31);
  CloseLogFile();
  Step(32);
  FlushChannel(Screen);
  EndStepClock();
  Clock.times = nullptr;
  CurrentStep = 0;
}

int RunSeminar(const PipelineOptions& options) {
  // The handlers come first, so the break key also ends a run that waits
  // for the directory; the lock comes before the first file is opened.
  InstallFaultHandlers();
  int directoryLock = LockCurrentDirectory();
  EnableFloatingPointTraps();
  int status = 0;
  try {
    SeminarPipeline(options);
  } catch (const FatalErrorSignal& signal) {
    WriteFatalMessage(signal);
    status = signal.number;
  }
  DisableFloatingPointTraps();
  // The kept parses belong to this run: the memory goes back before the end.
  ForgetAllParsedFiles();
  UnlockDirectory(directoryLock);
  return status;
}
