// Runs one stage that reads a file on arbitrary bytes as that file, in a
// directory that holds the pipeline's own other files. Used by the libFuzzer
// targets and by the test that replays the committed corpus.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "integration/integration_stage.h"
#include "legendre/coefficient_table.h"
#include "legendre/generating_function_checks.h"
#include "legendre/table_evaluation_check.h"
#include "orbit/radius_power_check.h"
#include "orbit/sample_orbits.h"
#include "orbit/variant_check.h"
#include "terms/legendre_of_pcosa.h"
#include "terms/power_expansions.h"
#include "terms/series_comparison.h"
#include "terms/term_list.h"
#include "textio/channel.h"
#include "runtime/constants.h"
#include "textio/fatal.h"
#include "textio/parse_memory.h"
#include "textio/reading.h"
#include "zonal/element_series.h"
#include "zonal/zonal_stage.h"

namespace fuzzing {

// One target per stage and input file; the last one is the reading rules
// alone. The list is fuzz_targets.def.
enum class StageTarget : int {
#define FUZZ_TARGET(enumerator, name, input) enumerator,
#include "fuzz_targets.def"
#undef FUZZ_TARGET
};

struct TargetEntry {
  StageTarget target;
  const char* name;       // folder of its corpus and name of its fuzzer
  const char* inputName;  // the file that receives the bytes
};

inline constexpr TargetEntry Targets[] = {
#define FUZZ_TARGET(enumerator, name, input) {StageTarget::enumerator, #name, input},
#include "fuzz_targets.def"
#undef FUZZ_TARGET
};
inline constexpr int TargetCount = sizeof Targets / sizeof Targets[0];

// nullptr for an unknown name.
inline const TargetEntry* TargetNamed(const char* name) {
  for (const TargetEntry& entry : Targets) {
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}

inline const TargetEntry& EntryOf(StageTarget target) { return Targets[static_cast<int>(target)]; }

// How a run ended. The harness runs without floating-point traps (a trap ends
// the process, it cannot unwind); a raised flag stands for the trap that would
// have ended the program with 207, 200 or 205.
enum class RunEnd { Normal, FatalError, FloatingPointFault };

struct RunOutcome {
  RunEnd end;
  int number;  // the error number; 0 for a normal end
};

// The reader of the series comparison: declared as the stage declares its own.
inline TextChannel SeriesReader;
inline TextChannel NumbersReader;

// Gives back the descriptor of a channel left open by an unwinding FatalError.
inline void CloseQuietly(TextChannel& channel) {
  DetachKeptParse(channel);
  if (channel.fd >= 0) close(channel.fd);
  channel.fd = -1;
  channel.state = ChannelState::Closed;
  channel.position = 0;
  channel.end = 0;
}

inline void WriteBytes(const char* name, const std::uint8_t* data, std::size_t size) {
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

// Attaches a name to the closed ResultFile, as the earlier steps leave it.
inline void NameResultFile(const char* name) {
  OpenForReading(ResultFile, name);
  CloseChannel(ResultFile);
}

// The writer stages in pipeline order: every file that a reader may find.
inline void WritePipelineFiles() {
  ResetGlobalChannels();
  DisableFloatingPointTraps();
  OpenLogFile(NullDeviceName);
  OpenResultFile("lect0201.res");
  LegendreTableStage(ResultFile);
  CloseResultFile();
  PowersOfPCosAStage();
  LegendreOfPCosAStage();
  OpenResultFile("lect0301.res");
  AllocatePowerLists();
  SetUpPowersOfOnePlusPCosA();
  ExpandPowers(ResultFile);
  CloseResultFile();
  ReleasePowerLists();
  OpenResultFile("lect0301.rez");
  ZonalStage(ResultFile);
  CloseResultFile();
  CloseLogFile();
  ResetGlobalChannels();
}

// Reading rules alone: the file as integers, as reals, as term lines and as
// lines. Each pass ends at the end of the data or at its first bad token; the
// trace holds every number read and how each pass ended.
struct ReadingTrace {
  std::string text;
  void Note(const void* bytes, std::size_t size) { text.append(static_cast<const char*>(bytes), size); }
};

inline void NoteReal(ReadingTrace& trace, Real80 x) {
  unsigned char bytes[10];
  std::memcpy(bytes, &x, sizeof bytes);
  trace.Note(bytes, sizeof bytes);
}

inline ReadingTrace ReadingPasses(const char* name) {
  ReadingTrace trace;
  for (int pass = 1; pass <= 4; ++pass) {
    int end = 0;
    try {
      if (pass == 1) {
        OpenForReading(NumbersReader, name);
      } else {
        ReopenForReading(NumbersReader);
      }
      while (!AtEndOfData(NumbersReader)) {
        if (pass == 1) {
          std::int32_t v = ReadInteger(NumbersReader);
          trace.Note(&v, sizeof v);
        }
        if (pass == 2) {
          Real80 x = ReadReal(NumbersReader);
          // A token whose value leaves the range is error 106, never a value.
          if (!(x - x == 0.0L)) std::abort();
          NoteReal(trace, x);
        }
        if (pass == 3) {
          std::int32_t j = ReadInteger(NumbersReader);
          std::int32_t k = ReadInteger(NumbersReader);
          trace.Note(&j, sizeof j);
          trace.Note(&k, sizeof k);
          NoteReal(trace, ReadReal(NumbersReader));
        }
        SkipLine(NumbersReader);
        trace.Note("|", 1);
      }
    } catch (const FatalErrorSignal& signal) {
      if (signal.number != BadNumberToken) throw;
      end = signal.number;
    }
    trace.Note(&end, sizeof end);
  }
  CloseChannel(NumbersReader);
  return trace;
}

// The same file read once as it is and once behind blanks that fill the
// first read-ahead block but for a few bytes, so that its tokens and line
// ends straddle a refill: both readings must give the same numbers.
inline void ReadAcrossRefill(const std::uint8_t* data, std::size_t size) {
  const char* name = EntryOf(StageTarget::Reading).inputName;
  ReadingTrace plain = ReadingPasses(name);
  std::size_t shift = size > 0 ? data[0] % 64 : 0;
  std::string padded(static_cast<std::size_t>(ChannelBufferSize) - 32 + shift, ' ');
  padded.append(reinterpret_cast<const char*>(data), size);
  WriteBytes(name, reinterpret_cast<const std::uint8_t*>(padded.data()), padded.size());
  ReadingTrace shifted = ReadingPasses(name);
  if (plain.text != shifted.text) std::abort();
}

// One check on fixed angles, for the stages that read a file once per check.
inline void RunRadiusPowerChecks() {
  OpenForReading(ResultFile, "lect0301.res");
  FillSampleOrbits();
  RadiusPowerCheck(ResultFile, 'E', SampleSemiAxis[6], SampleEccentricity[6], static_cast<Real80>(180) * DegToRad);
  RadiusPowerCheck(ResultFile, 'v', SampleSemiAxis[1], SampleEccentricity[1], static_cast<Real80>(37) * DegToRad);
  CloseResultFile();
}

inline void RunVariantCheck() {
  NameResultFile("lect0301.rez");
  FillSampleOrbits();
  Real80 a = SampleSemiAxis[6];
  Real80 e = SampleEccentricity[6];
  Real80 s = std::sin(SampleInclination[6] * DegToRad);
  Real80 p = (1.0L - (e * e)) * a;
  VariantCheck(ResultFile, p, e, s, static_cast<Real80>(37) * DegToRad, static_cast<Real80>(143) * DegToRad);
}

inline void RunSeriesComparison() {
  NameChannel(SeriesReader, "lect0201.rep");
  CompareSample(SeriesReader, LogFile, 63, 37);
  CloseChannel(SeriesReader);
}

// Where the zonal build and the integration write: every write is formatted
// as for a file, then discarded (the writes to a disk file are exercised by
// the Legendre stage, which opens its own).
inline constexpr const char* OutputName = NullDeviceName;

// The stage of a target; the bytes have been written as its input file.
inline void RunTarget(StageTarget target, const std::uint8_t* data, std::size_t size) {
  switch (target) {
    case StageTarget::TableCheck:
      NameResultFile("lect0201.res");
      TableEvaluationCheck(ResultFile);
      break;
    case StageTarget::GeneratingCheck:
      NameResultFile("lect0201.res");
      GeneratingFunctionTableCheck(ResultFile);
      break;
    case StageTarget::LegendreTable:
    case StageTarget::LegendrePowers: LegendreOfPCosAStage(); break;
    case StageTarget::SeriesComparison: RunSeriesComparison(); break;
    case StageTarget::ZonalLegendre:
    case StageTarget::ZonalRadius:
      OpenResultFile(OutputName);
      ZonalStage(ResultFile);
      CloseResultFile();
      break;
    case StageTarget::RadiusPower: RunRadiusPowerChecks(); break;
    case StageTarget::VariantCheck: RunVariantCheck(); break;
    case StageTarget::Integration:
      OpenResultFile(OutputName);
      IntegrationStage(ResultFile);
      CloseResultFile();
      break;
    case StageTarget::Reading: ReadAcrossRefill(data, size); break;
  }
}

// The number of the trap that a raised flag stands for, 0 when none is raised.
inline int RaisedFaultNumber() {
  if (std::fetestexcept(FE_INVALID)) return InvalidOperation;
  if (std::fetestexcept(FE_DIVBYZERO)) return DivisionByZero;
  if (std::fetestexcept(FE_OVERFLOW)) return FloatOverflow;
  return 0;
}

// What the pipeline's cleanup would leave after a stage that ended early.
inline void ReleaseEverything() {
  ReleaseAllTermLists();
  ReleaseZonalBlocks();
  ResetGlobalChannels();
  CloseQuietly(SeriesReader);
  CloseQuietly(NumbersReader);
  CurrentStep = 0;
}

// Writes the bytes as the target's input file in the current directory (which
// PrepareTargetDirectory has filled) and runs the stage on it.
inline RunOutcome RunStageOnInput(StageTarget target, const std::uint8_t* data, std::size_t size) {
  ReleaseEverything();
  DisableFloatingPointTraps();
  WriteBytes(EntryOf(target).inputName, data, size);
  RunOutcome outcome{RunEnd::Normal, 0};
  try {
    OpenLogFile(NullDeviceName);
    RunTarget(target, data, size);
    CloseLogFile();
  } catch (const FatalErrorSignal& signal) {
    outcome = RunOutcome{RunEnd::FatalError, signal.number};
  }
  // A trap comes before anything that follows the faulty operation.
  if (int number = RaisedFaultNumber(); number != 0) outcome = RunOutcome{RunEnd::FloatingPointFault, number};
  std::feclearexcept(FE_ALL_EXCEPT);
  ReleaseEverything();
  return outcome;
}

// The pipeline's own files, written into the current directory by its writer
// stages: the companion inputs of every target.
inline void PrepareTargetDirectory() {
  WritePipelineFiles();
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Whole blocks from the start of a file, as many as fit in maxBytes (at least
// one): every file read here is a header line, a count line m and m term lines.
inline std::string LeadingBlocks(const std::string& text, std::size_t maxBytes) {
  std::size_t position = 0;
  std::size_t kept = 0;
  auto nextLine = [&](std::size_t from) {
    std::size_t end = text.find("\r\n", from);
    return end == std::string::npos ? text.size() : end + 2;
  };
  while (position < text.size()) {
    std::size_t afterHeader = nextLine(position);
    std::size_t afterCount = nextLine(afterHeader);
    long m = std::strtol(text.c_str() + afterHeader, nullptr, 10);
    std::size_t end = afterCount;
    for (long t = 0; t < m && end < text.size(); ++t) end = nextLine(end);
    if (end > maxBytes && kept > 0) break;
    kept = end;
    position = end;
  }
  return text.substr(0, kept);
}

}  // namespace fuzzing
