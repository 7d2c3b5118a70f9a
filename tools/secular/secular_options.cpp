// The command line of seminar-secular: options and their values, the key=value
// lists of an orbit, each number read whole and checked against its range.
#include "secular_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// A decimal number filling the whole text, finite.
bool ReadNumber(std::string_view text, double& value) {
  if (text.empty() || text.size() > 64) return false;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(value);
}

bool ReadWholeInteger(std::string_view text, int& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

struct OrbitKey {
  const char* name;
  double OrbitArguments::*field;
  bool required;
};

// The keys of each orbit list; `wanted` names those allowed (a, e, i, omega, node, M).
bool ReadOrbitList(const std::string& option, std::string_view list, std::string_view wanted, OrbitArguments& orbit,
                   std::string& error) {
  static const OrbitKey keys[] = {
      {"a", &OrbitArguments::semiMajorAxisKm, true}, {"e", &OrbitArguments::eccentricity, true},
      {"i", &OrbitArguments::inclinationDeg, true},  {"omega", &OrbitArguments::perigeeDeg, false},
      {"node", &OrbitArguments::nodeDeg, false},     {"M", &OrbitArguments::meanAnomalyDeg, false}};
  std::vector<std::string> seen;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    std::string_view item =
        list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      error = option + ": \"" + std::string(item) + "\" is not KEY=VALUE";
      return false;
    }
    std::string key(item.substr(0, equals));
    const OrbitKey* found = nullptr;
    for (const OrbitKey& candidate : keys) {
      if (key == candidate.name) found = &candidate;
    }
    bool allowed = false;
    for (std::size_t at = 0; found != nullptr && at < wanted.size();) {
      std::size_t blank = wanted.find(' ', at);
      if (wanted.substr(at, blank - at) == key) allowed = true;
      at = blank == std::string_view::npos ? wanted.size() : blank + 1;
    }
    if (!allowed) {
      error = option + ": unknown key \"" + key + "\"";
      return false;
    }
    for (const std::string& earlier : seen) {
      if (earlier == key) {
        error = option + ": key \"" + key + "\" given twice";
        return false;
      }
    }
    seen.push_back(key);
    if (!ReadNumber(item.substr(equals + 1), orbit.*(found->field))) {
      error = option + ": " + key + " = \"" + std::string(item.substr(equals + 1)) + "\" is not a number";
      return false;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (const OrbitKey& key : keys) {
    bool needed = key.required && wanted.find(key.name) != std::string_view::npos;
    bool given = false;
    for (const std::string& earlier : seen) given = given || earlier == key.name;
    if (needed && !given) {
      error = option + ": the key \"" + std::string(key.name) + "\" is missing";
      return false;
    }
  }
  return true;
}

bool CheckOrbitRanges(const std::string& option, const OrbitArguments& orbit, std::string& error) {
  if (!(orbit.semiMajorAxisKm > 0)) {
    error = option + ": a must be positive";
  } else if (!(orbit.eccentricity >= 0 && orbit.eccentricity < 1)) {
    error = option + ": e must lie in 0 <= e < 1";
  } else if (!(orbit.inclinationDeg >= 0 && orbit.inclinationDeg <= 180)) {
    error = option + ": i must lie in 0 ... 180 degrees";
  } else {
    return true;
  }
  return false;
}

struct TaskOption {
  const char* name;
  SecularTask task;
  const char* keys;
};

const TaskOption TaskOptions[] = {
    {"--orbit", SecularTask::Rates, "a e i omega node M"},
    {"--sun-synchronous", SecularTask::SunSynchronous, "a e"},
    {"--critical-inclination", SecularTask::CriticalInclination, "a e"},
    {"--frozen", SecularTask::FrozenOrbit, "a i"},
};

}  // namespace

bool ParseSecularOptions(int argc, const char* const* argv, SecularOptions& options, std::string& error) {
  options = SecularOptions{};
  bool haveTask = false, haveDirectory = false, haveZonals = false, haveDegrees = false;
  bool havePropagate = false, haveFigures = false;
  for (int at = 1; at < argc; ++at) {
    std::string argument = argv[at];
    auto value = [&](std::string& text) {
      if (at + 1 >= argc) {
        error = argument + " needs a value";
        return false;
      }
      text = argv[++at];
      return true;
    };
    auto once = [&](bool& given) {
      if (given) {
        error = argument + " given twice";
        return false;
      }
      given = true;
      return true;
    };
    std::string text;
    const TaskOption* task = nullptr;
    for (const TaskOption& candidate : TaskOptions) {
      if (argument == candidate.name) task = &candidate;
    }
    if (argument == "-h" || argument == "--help") {
      options.help = true;
      return true;
    } else if (argument == "--version") {
      options.version = true;
      return true;
    } else if (task != nullptr) {
      if (haveTask) {
        error = argument + ": only one of --orbit, --sun-synchronous, --critical-inclination, --frozen";
        return false;
      }
      haveTask = true;
      if (!value(text)) return false;
      options.task = task->task;
      if (!ReadOrbitList(argument, text, task->keys, options.orbit, error)) return false;
      if (task->task == SecularTask::FrozenOrbit) options.orbit.perigeeDeg = 90;
      if (!CheckOrbitRanges(argument, options.orbit, error)) return false;
    } else if (argument == "--zonals") {
      if (!once(haveZonals) || !value(options.zonalsPath)) return false;
    } else if (argument == "--degrees") {
      if (!once(haveDegrees) || !value(text)) return false;
      if (!ReadWholeInteger(text, options.degrees) || options.degrees < 2 || options.degrees > 13) {
        error = "--degrees: \"" + text + "\" is not a degree from 2 to 13";
        return false;
      }
    } else if (argument == "--propagate") {
      if (!once(havePropagate) || !value(text)) return false;
      if (!ReadNumber(text, options.propagateDays) || !(options.propagateDays > 0) ||
          options.propagateDays > MostPropagationDays) {
        error = "--propagate: \"" + text + "\" is not a number of days in (0, 1000]";
        return false;
      }
    } else if (argument == "--figures") {
      if (!once(haveFigures) || !value(options.figuresFolder)) return false;
    } else if (argument == "--json") {
      options.json = true;
    } else if (!argument.empty() && argument[0] == '-') {
      error = "unknown option " + argument;
      return false;
    } else {
      if (!once(haveDirectory)) {
        error = "a second DIRECTORY \"" + argument + "\"";
        return false;
      }
      options.directory = argument;
    }
  }
  if (!haveTask) {
    error = "one of --orbit, --sun-synchronous, --critical-inclination, --frozen is needed";
    return false;
  }
  if (havePropagate && options.task != SecularTask::Rates) {
    error = "--propagate goes with --orbit only";
    return false;
  }
  if (haveFigures && !havePropagate) {
    error = "--figures goes with --propagate only";
    return false;
  }
  return true;
}

const char* SecularUsage() {
  return "usage: seminar-secular [DIRECTORY] TASK [--zonals FILE] [--degrees N] [--json]\n"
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
         "-h, --help      this text;  --version  the version\n"
         "Exit status: 0 every check passed, 1 a check failed or the design quantity does not exist,\n"
         "2 a file cannot be read, is damaged or cannot be written, 64 a wrong command line or zonal set.\n";
}
