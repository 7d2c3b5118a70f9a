// The command line of seminar-ephemeris: its syntax for the shared reading and
// the values of its options, the lists of an orbit or a state read by the
// companions' shared reader.
#include "ephemeris_options.h"

#include <cmath>
#include <iterator>

#include "companion/check_report.h"
#include "field/element_rates.h"
#include "support/message_text.h"
#include "support/units.h"

namespace {

// The limits and defaults in this text are written out by hand: 1000 days, 200000 samples, degrees
// 2 to 13, a step of 60 s. A change to MostEphemerisDays, MostSamples or the defaults of
// EphemerisOptions has to be repeated here and in the messages below.
const char EphemerisUsageText[] =
    "usage: seminar-ephemeris [DIRECTORY] ORBIT [--mean] [--days D] [--step SECONDS] [--zonals FILE]\n"
    "                         [--degrees N] [--no-short-period] [--compare] [--csv FILE]\n"
    "                         [--figures FOLDER] [--json]\n"
    "       seminar-ephemeris --help | --version\n"
    "ORBIT is one of\n"
    "  --orbit a=KM,e=E,i=DEG[,node=DEG][,omega=DEG][,M=DEG]   Keplerian elements, M the mean anomaly\n"
    "  --state x=KM,y=KM,z=KM,vx=KMS,vy=KMS,vz=KMS            position and velocity\n"
    "  in the inertial frame of the zonal set: z along the axis, the node measured from x\n"
    "DIRECTORY  the folder of a run's lect0301.rez and lect0302.rez (default: .)\n"
    "--mean            the --orbit elements are mean elements (default: osculating)\n"
    "--days D          the span of the ephemeris, 0 < D <= 1000 (default: 1)\n"
    "--step SECONDS    the time between samples (default: 60), at most 200000 samples\n"
    "--zonals FILE     the zonal coefficients (default: the shipped egm96.zonals)\n"
    "--degrees N       use J_2 ... J_N, N from 2 to 13 (default: every degree of the set)\n"
    "--no-short-period leave out the short-period terms: mean and osculating elements as one\n"
    "--compare         also integrate Newton's equations in the same field from the same state\n"
    "                  and give the position difference, radial, along-track and cross-track\n"
    "--csv FILE        write the samples into FILE as comma-separated values\n"
    "--figures FOLDER  with --compare: where the figures go (default: DIRECTORY/ephemeris-plots)\n"
    "--json            one JSON object on stdout instead of the text\n"
    "-h, --help        show this text and exit\n"
    "--version         show the program's version and exit\n"
    "Exit status: 0 every check passed, 1 a check failed or the mean elements do not converge,\n"
    "2 a file cannot be read, is damaged or cannot be written, 64 a wrong command line or zonal set.\n";

// Each value is the index of its option both in parsed.value and in EphemerisRules, so the two
// lists must keep one order. DaysOption is 3 and "--days" is the fourth row; a row inserted in
// only one list would make every later option read its neighbour's value.
enum EphemerisOption : std::uint8_t {
  OrbitOption,
  StateOption,
  MeanOption,
  DaysOption,
  StepOption,
  ZonalsOption,
  DegreesOption,
  NoShortPeriodOption,
  CompareOption,
  CsvOption,
  FiguresOption,
  JsonOption,
};

// Numbers are taken as Text too: the shared reading only delivers the words, and ReadOrbit,
// ReadSpan and ReadEphemerisOptions turn them into values and check their ranges. Flags carry no
// texts because they take no value.
constexpr OptionRule EphemerisRules[] = {
    {"--orbit", ValueKind::Text, "needs an orbit a=KM,e=E,i=DEG[,node=DEG][,omega=DEG][,M=DEG]", "orbit",
     "the orbit is a list KEY=VALUE,..."},
    {"--state", ValueKind::Text, "needs a state x=KM,y=KM,z=KM,vx=KMS,vy=KMS,vz=KMS", "state",
     "the state is a list KEY=VALUE,..."},
    {"--mean", ValueKind::Flag, "", "", ""},
    {"--days", ValueKind::Text, "needs a number of days D in (0, 1000]", "number of days",
     "D is a number in (0, 1000]"},
    {"--step", ValueKind::Text, "needs a step in SECONDS", "step", "SECONDS is a positive number"},
    {"--zonals", ValueKind::Text, "needs a FILE, the zonal coefficients", "file name",
     "FILE names the zonal coefficients"},
    {"--degrees", ValueKind::Text, "needs a degree N from 2 to 13", "degree", "N is a degree from 2 to 13"},
    {"--no-short-period", ValueKind::Flag, "", "", ""},
    {"--compare", ValueKind::Flag, "", "", ""},
    {"--csv", ValueKind::Text, "needs a FILE for the samples", "file name", "FILE names the CSV file"},
    {"--figures", ValueKind::Text, "needs a FOLDER for the figures", "folder name",
     "FOLDER names the folder of the figures"},
    {"--json", ValueKind::Flag, "", "", ""},
};
// Stops the build when the table outgrows MaxOptions.
static_assert(std::size(EphemerisRules) <= MaxOptions);

// Settles where the orbit comes from and fills either options.orbit or options.state; the other
// one keeps its defaults, and options.fromState tells later code which to use.
bool ReadOrbit(const ParsedArguments& parsed, EphemerisOptions& options, std::string& error) {
  const bool orbit = parsed.value[OrbitOption] != nullptr, state = parsed.value[StateOption] != nullptr;
  // Equality catches both wrong cases at once: two options given (true, true) and none given
  // (false, false). The value of orbit then tells them apart for the message.
  if (orbit == state) {
    error = orbit ? "--state: only one of --orbit, --state" : "one of --orbit, --state is needed";
    return false;
  }
  options.fromState = state;
  if (orbit) {
    // The ranges are checked only after the list has been read, so the error is that of the first
    // step that fails.
    return ReadOrbitList("--orbit", parsed.value[OrbitOption], "a e i omega node M", options.orbit, error) &&
           CheckOrbitRanges("--orbit", options.orbit, error);
  }
  // The keys point straight into the state array, which fixes its order as x, y, z, vx, vy, vz.
  // ElementsOfGivenState and the samples' position and velocity rely on positions at 0 to 2 and
  // velocities at 3 to 5.
  double* s = options.state.data();
  const ListKey keys[] = {{"x", &s[0], true},  {"y", &s[1], true},  {"z", &s[2], true},
                          {"vx", &s[3], true}, {"vy", &s[4], true}, {"vz", &s[5], true}};
  return ReadKeyList("--state", parsed.value[StateOption], keys, std::size(keys), error);
}

// An option that is absent leaves the default of the record in place, so the final test on the
// number of samples also covers a call that gives only one of the two values.
bool ReadSpan(const ParsedArguments& parsed, EphemerisOptions& options, std::string& error) {
  if (const char* days = parsed.value[DaysOption]) {
    // Written as !(days > 0) rather than days <= 0 so that a NaN, for which every comparison is
    // false, is refused as well.
    if (!ReadNumber(days, options.days) || !(options.days > 0) || options.days > MostEphemerisDays) {
      error = "--days: \"" + EscapedForMessage(days) + "\" is not a number of days in (0, 1000]";
      return false;
    }
  }
  if (const char* step = parsed.value[StepOption]) {
    if (!ReadNumber(step, options.stepSeconds) || !(options.stepSeconds > 0)) {
      error = "--step: \"" + EscapedForMessage(step) + "\" is not a positive number of seconds";
      return false;
    }
  }
  // The count is estimated in double, so a minute step gives a huge number instead of overflowing
  // an integer. The 2 leaves room beyond the plain quotient. One day at 60 s gives 1440 + 2 = 1442
  // and passes; one day at 0.4 s gives 216002 and is refused.
  if (options.days * SecondsPerDay / options.stepSeconds + 2 > MostSamples) {
    error = "--step: " + Number(options.stepSeconds, "%g") + " s over " + Number(options.days, "%g") +
            " days gives more than 200000 samples";
    return false;
  }
  return true;
}

}  // namespace

const ProgramSyntax EphemerisSyntax = {
    "seminar-ephemeris", EphemerisUsageText, EphemerisRules, static_cast<int>(std::size(EphemerisRules)), 1, false,
    ShownInMessage};

// The checks run in a fixed order, the orbit first, and the first failure ends the reading with
// its message. On false the record may be partly filled and must not be used.
bool ReadEphemerisOptions(const ParsedArguments& parsed, EphemerisOptions& options, std::string& error) {
  // Starting from a fresh record makes every option not given fall back to its default, whatever
  // the caller's record held before.
  options = EphemerisOptions{};
  if (!ReadOrbit(parsed, options, error)) return false;
  // For a flag only the presence of a value counts: a pointer that is not null means the flag was
  // given.
  options.mean = parsed.value[MeanOption] != nullptr;
  if (options.mean && options.fromState) {
    error = "--mean goes with --orbit only: a state is osculating";
    return false;
  }
  if (!ReadSpan(parsed, options, error)) return false;
  if (parsed.plainCount == 1) options.directory = parsed.plain[0];
  if (parsed.value[ZonalsOption] != nullptr) options.zonalsPath = parsed.value[ZonalsOption];
  // Without --degrees the record keeps 0, so a number that was read is told apart from the request
  // for the whole set.
  if (parsed.value[DegreesOption] != nullptr && !ReadDegrees(parsed.value[DegreesOption], options.degrees, error)) {
    return false;
  }
  // The option switches something off, so its absence is what sets shortPeriod to true.
  options.shortPeriod = parsed.value[NoShortPeriodOption] == nullptr;
  options.compare = parsed.value[CompareOption] != nullptr;
  if (parsed.value[CsvOption] != nullptr) options.csvPath = parsed.value[CsvOption];
  if (parsed.value[FiguresOption] != nullptr) {
    // The figures are drawn from the integrated samples, which exist only with --compare, so a
    // folder without it is refused rather than ignored.
    if (!options.compare) {
      error = "--figures goes with --compare only";
      return false;
    }
    options.figuresFolder = parsed.value[FiguresOption];
  }
  options.json = parsed.value[JsonOption] != nullptr;
  return true;
}
