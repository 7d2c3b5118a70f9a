// The command line of seminar-secular read into a plain record: what to
// compute (the rates of an orbit or one design quantity), for which orbit,
// from which folder and zonal set, and how to print it.
#pragma once

#include <string>

#include "arguments/program_arguments.h"
#include "companion/orbit_arguments.h"

enum class SecularTask { Rates, SunSynchronous, CriticalInclination, FrozenOrbit };

struct SecularOptions {
  SecularTask task = SecularTask::Rates;
  OrbitArguments orbit;
  std::string directory = ".";
  std::string zonalsPath;     // empty: the shipped set
  int degrees = 0;            // 0: every degree of the set
  double propagateDays = 0;   // 0: no propagation
  std::string figuresFolder;  // empty: DIRECTORY/secular-plots
  bool json = false;
};

// The longest propagation accepted, in days.
inline constexpr double MostPropagationDays = 1000;

// The command line of seminar-secular for the shared reading: at most one
// DIRECTORY, the four task options, --zonals, --degrees, --propagate,
// --figures and the flag --json; its usage is the text of --help.
extern const ProgramSyntax SecularSyntax;

// The options of a command line that the syntax accepted (action Run). False
// with `error` set to one line naming what is wrong (no task or two, an
// unknown, missing or repeated key, a number that does not read, e outside
// 0 <= e < 1, a <= 0, i outside 0 ... 180, a degree outside 2 ... 13, DAYS
// outside (0, 1000], --propagate without --orbit, --figures without
// --propagate). The checks that need the zonal set (a above its radius, a
// degree it holds) come after it is read.
bool ReadSecularOptions(const ParsedArguments& parsed, SecularOptions& options, std::string& error);
