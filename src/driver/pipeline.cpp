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
#include "zonal/zonal_stage.h"

namespace {

// The clock of the step that is running, for a run that records its times.
struct StepClock {
  // Null when no times are wanted; EndStepClock and Step then leave the clock unread.
  StepTimes* times = nullptr;
  timespec started{};
};
// One clock for the whole process, as CurrentStep is one variable: two pipelines must not run at
// the same time.
StepClock Clock;

double SecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative and the sum still holds: from 1 s 900000000 ns to 3 s
  // 100000000 ns it gives 2 - 0.8 = 1.2 seconds.
  return static_cast<double>(now.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec - start.tv_nsec);
}

void EndStepClock() {
  // Step 0 (None) has no entry, so the first call of Step charges nothing; the range test also
  // keeps the index within 0..31.
  if (Clock.times == nullptr || CurrentStep < 1 || CurrentStep > PipelineSteps) return;
  Clock.times->seconds[CurrentStep - 1] += SecondsSince(Clock.started);
}

void Step(PipelineStep step) {
  // The old step is charged before CurrentStep changes, since EndStepClock takes its entry from
  // CurrentStep; the other way round, each time would land one step too late.
  EndStepClock();
  CurrentStep = static_cast<std::uint16_t>(step);
  if (Clock.times != nullptr) clock_gettime(CLOCK_MONOTONIC, &Clock.started);
}

void LogLine(const char* text) {
  WriteText(LogFile, text);
  WriteLineEnd(LogFile);
}

void LogEmptyLine() { WriteLineEnd(LogFile); }

}  // namespace

const char* StepTitle(PipelineStep step) {
  switch (step) {
    case PipelineStep::None: return "no step";
    case PipelineStep::SeedGenerator: return "seed of the generator";
    case PipelineStep::OpenTableFile: return "open lect0201.res";
    case PipelineStep::CoefficientTable: return "coefficient table";
    case PipelineStep::CloseTableFile: return "close lect0201.res";
    case PipelineStep::OpenLog: return "open probmain.txt";
    case PipelineStep::LogHeading: return "heading of the protocol";
    case PipelineStep::TableEvaluation: return "table evaluation check";
    case PipelineStep::GeneratingFunctionHeading: return "heading: generating function";
    case PipelineStep::GeneratingFunctionFromTable: return "generating function (table)";
    case PipelineStep::EndpointHeading: return "heading: endpoint values";
    case PipelineStep::EndpointRecurrence: return "endpoint recurrence";
    case PipelineStep::RecurrenceHeading: return "heading: recurrence";
    case PipelineStep::GeneratingFunctionByRecurrence: return "generating function (recurrence)";
    case PipelineStep::PowersOfPCosA: return "powers of p cos A";
    case PipelineStep::LegendreOfPCosA: return "Legendre polynomials of p cos A";
    case PipelineStep::SeriesComparison: return "series against recurrence";
    case PipelineStep::AnalyticalHeading: return "heading: analytical operations";
    case PipelineStep::OpenPowersFile: return "open lect0301.res";
    case PipelineStep::AllocatePowerLists: return "allocation of the term lists";
    case PipelineStep::PowersOfOnePlusPCosA: return "powers of 1 + p cos A";
    case PipelineStep::ClosePowersFile: return "close lect0301.res";
    case PipelineStep::ReleasePowerLists: return "release of the term lists";
    case PipelineStep::ReopenPowersFile: return "reopen lect0301.res";
    case PipelineStep::RadiusPowerChecks: return "radius-power checks";
    case PipelineStep::ClosePowersFileAgain: return "close lect0301.res again";
    case PipelineStep::OpenZonalFile: return "open lect0301.rez";
    case PipelineStep::ZonalBuild: return "zonal harmonic build";
    case PipelineStep::CloseZonalFile: return "close lect0301.rez";
    case PipelineStep::VariantChecks: return "variant checks";
    case PipelineStep::Integration: return "integration";
    case PipelineStep::CloseLog: return "close probmain.txt";
    case PipelineStep::End: return "end of the run";
  }
  // Reached only for a number that is no enumerator, such as one cast from an integer. With no
  // default label, a compiler can still warn when a new step lacks its title.
  return "";
}

void SeminarPipeline(const PipelineOptions& options) {
  Clock.times = options.times;
  if (Clock.times != nullptr) {
    // EndStepClock adds to the entries, so they must start at zero; steps that a fatal error keeps
    // from running then read 0 too.
    for (double& seconds : Clock.times->seconds) seconds = 0.0;
  }
  // A run ended by a fatal error leaves its last step here. Without this reset the first Step
  // would charge that step with the time since the old start.
  CurrentStep = static_cast<std::uint16_t>(PipelineStep::None);
  Step(PipelineStep::SeedGenerator);
  // The run's one generator: every stage that draws is handed it in turn.
  RandomGenerator generator = options.seed ? RandomGenerator{*options.seed} : SeedFromClock();
  Step(PipelineStep::OpenTableFile);
  OpenResultFile("lect0201.res");
  Step(PipelineStep::CoefficientTable);
  LegendreTableStage(ResultFile);
  Step(PipelineStep::CloseTableFile);
  // The table must be closed before the checks, which reopen the same channel by the name it still
  // carries.
  CloseResultFile();
  Step(PipelineStep::OpenLog);
  OpenLogFile("probmain.txt");
  Step(PipelineStep::LogHeading);
  LogLine(" Seminar 3. the Main problem.");
  LogEmptyLine();
  LogLine(" recurrence formulae for Legandre polinoms");
  LogLine(" accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n");
  Step(PipelineStep::TableEvaluation);
  // The check reopens and closes ResultFile itself, so no open or close step stands around it.
  // ResultFile must stay on lect0201.res until GeneratingFunctionTableCheck has read it as well.
  TableEvaluationCheck(ResultFile);
  Step(PipelineStep::GeneratingFunctionHeading);
  LogEmptyLine();
  LogLine(" with analytic expression");
  LogLine(" producting function");
  Step(PipelineStep::GeneratingFunctionFromTable);
  GeneratingFunctionTableCheck(ResultFile);
  Step(PipelineStep::EndpointHeading);
  LogEmptyLine();
  LogLine(" with right calculations");
  Step(PipelineStep::EndpointRecurrence);
  EndpointRecurrenceCheck();
  Step(PipelineStep::RecurrenceHeading);
  LogEmptyLine();
  LogLine(" with right calculations");
  Step(PipelineStep::GeneratingFunctionByRecurrence);
  GeneratingFunctionRecurrenceCheck();
  Step(PipelineStep::PowersOfPCosA);
  PowersOfPCosAStage();
  Step(PipelineStep::LegendreOfPCosA);
  LegendreOfPCosAStage();
  Step(PipelineStep::SeriesComparison);
  // The first stage to be handed the generator. The radius-power and variant stages go on from the
  // state it leaves, so changing their order or their number of draws changes the later numbers
  // for a given seed.
  CompareSeriesWithRecurrence(LogFile, generator);
  Step(PipelineStep::AnalyticalHeading);
  LogEmptyLine();
  LogLine(" analytical operations");
  Step(PipelineStep::OpenPowersFile);
  OpenResultFile("lect0301.res");
  Step(PipelineStep::AllocatePowerLists);
  // The lists must exist before the set-up and the expansion below, and are given back once
  // lect0301.res is closed.
  AllocatePowerLists();
  Step(PipelineStep::PowersOfOnePlusPCosA);
  SetUpPowersOfOnePlusPCosA();
  ExpandPowers(ResultFile);
  Step(PipelineStep::ClosePowersFile);
  CloseResultFile();
  Step(PipelineStep::ReleasePowerLists);
  ReleasePowerLists();
  Step(PipelineStep::ReopenPowersFile);
  // The same channel turns from writing to reading: it still names lect0301.res, whose expansions
  // the two radius-power passes take as input.
  ReopenForReading(ResultFile);
  Step(PipelineStep::RadiusPowerChecks);
  RadiusPowerStage(ResultFile, generator, 'E');
  RadiusPowerStage(ResultFile, generator, 'v');
  Step(PipelineStep::ClosePowersFileAgain);
  CloseResultFile();
  Step(PipelineStep::OpenZonalFile);
  // The extension is rez, not res: the zonal series goes to a file of its own beside the power
  // expansions.
  OpenResultFile("lect0301.rez");
  Step(PipelineStep::ZonalBuild);
  ZonalStage(ResultFile);
  Step(PipelineStep::CloseZonalFile);
  // IntegrationStage later opens lect0301.rez by name through its own reader, so the series has to
  // be completely written and closed by then.
  CloseResultFile();
  Step(PipelineStep::VariantChecks);
  // Gets ResultFile closed and last opened on lect0301.rez; it has to come before the channel
  // moves to lect0302.rez.
  VariantStage(ResultFile, generator);
  Step(PipelineStep::Integration);
  // Opening, integrating and closing share one step here, so a failure to open the file is located
  // under Integration, and its time counts there.
  OpenResultFile("lect0302.rez");
  IntegrationStage(ResultFile);
  CloseResultFile();
  Step(PipelineStep::CloseLog);
  // The log closes only after the integration, which still writes its term and closing lines to
  // it.
  CloseLogFile();
  Step(PipelineStep::End);
  FlushChannel(Screen);
  // No further Step call follows to charge the last step, so its time, the flush included, is
  // added here.
  EndStepClock();
  // Reached only by a run that completes; after a fatal error the caller's generator is left as it
  // was.
  if (options.generatorAtEnd != nullptr) *options.generatorAtEnd = generator;
  Clock.times = nullptr;
  CurrentStep = static_cast<std::uint16_t>(PipelineStep::None);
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
    // The error number becomes the exit status, and control goes on to the same cleanup as after a
    // normal end, so traps, kept parses and the lock are given up on both paths.
    status = signal.number;
  }
  DisableFloatingPointTraps();
  // The kept parses belong to this run: the memory goes back before the end.
  ForgetAllParsedFiles();
  UnlockDirectory(directoryLock);
  return status;
}
