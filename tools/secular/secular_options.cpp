// The command line of seminar-secular: its syntax for the shared reading, and
// the values of its options, the key=value lists of an orbit, each number read
// whole and checked against its range.
#include "secular_options.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "support/message_text.h"
#include "support/whole_number.h"

namespace {

// The limits quoted here are plain text: a change to MostPropagationDays or to the accepted
// degrees must be repeated in this text, in SecularRules and in the error messages.
const char SecularUsageText[] =
    "usage: seminar-secular [DIRECTORY] TASK [--zonals FILE] [--degrees N] [--json]\n"
    "       seminar-secular --help | --version\n"
    "TASK is one of\n"
    "  --orbit a=KM,e=E,i=DEG[,omega=DEG][,node=DEG][,M=DEG] [--propagate DAYS [--figures FOLDER]]\n"
    "                 the secular and long-period rates of the elements\n"
    "  --sun-synchronous a=KM,e=E       the inclination of a node rate of 360 deg per 365.2422 days\n"
    "  --critical-inclination a=KM,e=E  the inclinations of a secular perigee rate zero\n"
    "  --frozen a=KM,i=DEG              the eccentricity of a frozen orbit (omega 90 or 270 deg)\n"
    "DIRECTORY  the folder of a run's lect0301.rez and lect0302.rez (default: .)\n"
    "--zonals FILE   the zonal coefficients (default: the shipped egm96.zonals)\n"
    "--degrees N     use J_2 ... J_N, N from 2 to 13 (default: every degree of the set)\n"
    "--propagate DAYS  also integrate the orbit numerically in the same field over DAYS (two\n"
    "                  revolutions at least, 1000 days at most) and compare the drift of the\n"
    "                  node and perigee with the rates\n"
    "--figures FOLDER  where the drawing of that drift goes (default: DIRECTORY/secular-plots)\n"
    "--json          one JSON object on stdout instead of the text\n"
    "-h, --help      show this text and exit\n"
    "--version       show the program's version and exit\n"
    "Exit status: 0 every check passed, 1 a check failed or the design quantity does not exist,\n"
    "2 a file cannot be read, is damaged or cannot be written, 64 a wrong command line or zonal set.\n";

// The options in the order of the rules below; the four tasks come first.
enum SecularOption : std::uint8_t {
  // These values index both SecularRules and parsed.value, so a new option needs its entry at the
  // same place in the enum and in the table. A task inserted among the first four also needs a row
  // in Tasks and a larger TaskCount.
  OrbitOption,
  SunSynchronousOption,
  CriticalInclinationOption,
  FrozenOption,
  ZonalsOption,
  DegreesOption,
  PropagateOption,
  FiguresOption,
  JsonOption,
};
constexpr int TaskCount = 4;

// The texts of the four task rules name the same keys as Tasks does, and the two have to be kept
// in step by hand.
constexpr OptionRule SecularRules[] = {
    {"--orbit", ValueKind::Text, "needs an orbit a=KM,e=E,i=DEG[,omega=DEG][,node=DEG][,M=DEG]", "orbit",
     "the orbit is a list KEY=VALUE,..."},
    {"--sun-synchronous", ValueKind::Text, "needs an orbit a=KM,e=E", "orbit", "the orbit is a list KEY=VALUE,..."},
    {"--critical-inclination", ValueKind::Text, "needs an orbit a=KM,e=E", "orbit",
     "the orbit is a list KEY=VALUE,..."},
    {"--frozen", ValueKind::Text, "needs an orbit a=KM,i=DEG", "orbit", "the orbit is a list KEY=VALUE,..."},
    {"--zonals", ValueKind::Text, "needs a FILE, the zonal coefficients", "file name",
     "FILE names the zonal coefficients"},
    {"--degrees", ValueKind::Text, "needs a degree N from 2 to 13", "degree", "N is a degree from 2 to 13"},
    {"--propagate", ValueKind::Text, "needs a number of DAYS in (0, 1000]", "number of days",
     "DAYS is a number in (0, 1000]"},
    {"--figures", ValueKind::Text, "needs a FOLDER for the drawing of the drift", "folder name",
     "FOLDER names the folder of the drawing"},
    {"--json", ValueKind::Flag, "", "", ""},
};
// A table longer than MaxOptions stops the build here.
static_assert(std::size(SecularRules) <= MaxOptions);

// What a task option stands for: the task it selects and the keys, parted by spaces, that
// ReadSecularOptions passes on for reading its orbit list.
struct TaskOfOption {
  SecularTask task;
  const char* keys;  // the keys of its orbit list
};

// Indexed as the first TaskCount rules.
constexpr TaskOfOption Tasks[TaskCount] = {
    {SecularTask::Rates, "a e i omega node M"},
    {SecularTask::SunSynchronous, "a e"},
    {SecularTask::CriticalInclination, "a e"},
    {SecularTask::FrozenOrbit, "a i"},
};

// The one task option given, or -1 with `error` set.
int GivenTask(const ParsedArguments& parsed, std::string& error) {
  int given = -1;
  for (int t = 0; t < TaskCount; ++t) {
    // A null value means that the option was not given.
    if (parsed.value[t] == nullptr) continue;
    if (given >= 0) {
      // The option named is the later one in the table, not on the command line: --frozen followed
      // by --orbit is reported under --frozen.
      error = std::string(SecularRules[t].name) +
              ": only one of --orbit, --sun-synchronous, --critical-inclination, --frozen";
      return -1;
    }
    given = t;
  }
  if (given < 0) error = "one of --orbit, --sun-synchronous, --critical-inclination, --frozen is needed";
  return given;
}

bool ReadPropagationDays(const std::string& text, double& days, std::string& error) {
  // Written as !(days > 0) so that a NaN is refused along with zero and negative numbers; infinity
  // fails the upper limit. Exactly 1000 days is accepted.
  if (!ReadWholeNumber(text, days) || !(days > 0) || days > MostPropagationDays) {
    error = "--propagate: \"" + EscapedForMessage(text) + "\" is not a number of days in (0, 1000]";
    return false;
  }
  return true;
}

}  // namespace

// The number of rules is taken from the table itself, so adding a rule needs no count changed
// here.
const ProgramSyntax SecularSyntax = {
    "seminar-secular", SecularUsageText, SecularRules, static_cast<int>(std::size(SecularRules)), 1, false,
    ShownInMessage};

// Reading stops at the first fault, so `error` holds one message and `options` may be partly
// filled when the result is false.
bool ReadSecularOptions(const ParsedArguments& parsed, SecularOptions& options, std::string& error) {
  // Starting from the defaults lets every option that was not given keep its documented meaning,
  // such as an empty path or degree 0.
  options = SecularOptions{};
  const int task = GivenTask(parsed, error);
  if (task < 0) return false;
  const std::string taskName = SecularRules[task].name;
  options.task = Tasks[task].task;
  // The task's value cannot be null here, since GivenTask picked the task by that very test.
  if (!ReadOrbitList(taskName, parsed.value[task], Tasks[task].keys, options.orbit, error)) return false;
  // The list of --frozen has no omega key, so the perigee is set here, before the ranges are
  // checked. FrozenTask replaces it with the omega it finds, 90 or 270 deg.
  if (options.task == SecularTask::FrozenOrbit) options.orbit.perigeeDeg = 90;
  if (!CheckOrbitRanges(taskName, options.orbit, error)) return false;
  if (parsed.plainCount == 1) options.directory = parsed.plain[0];
  if (parsed.value[ZonalsOption] != nullptr) options.zonalsPath = parsed.value[ZonalsOption];
  // ReadDegrees is called only when --degrees was given; otherwise `degrees` stays 0 and the whole
  // set is used.
  if (parsed.value[DegreesOption] != nullptr && !ReadDegrees(parsed.value[DegreesOption], options.degrees, error)) {
    return false;
  }
  const bool propagate = parsed.value[PropagateOption] != nullptr;
  if (propagate && !ReadPropagationDays(parsed.value[PropagateOption], options.propagateDays, error)) return false;
  if (parsed.value[FiguresOption] != nullptr) options.figuresFolder = parsed.value[FiguresOption];
  options.json = parsed.value[JsonOption] != nullptr;
  // Combinations are judged after the single values, so --frozen with an unreadable DAYS complains
  // about the number and not about the pairing.
  if (propagate && options.task != SecularTask::Rates) {
    error = "--propagate goes with --orbit only";
    return false;
  }
  // This comes after the check of --propagate: --frozen with both --propagate and --figures is
  // refused for --propagate, while --orbit with --figures alone is refused here.
  if (parsed.value[FiguresOption] != nullptr && !propagate) {
    error = "--figures goes with --propagate only";
    return false;
  }
  return true;
}
