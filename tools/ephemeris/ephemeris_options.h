// The command line of seminar-ephemeris read into a plain record: the orbit
// (elements or a state vector), the span and step of the ephemeris, the zonal
// set and its degrees, what to leave out or compare, and where the output goes.
#pragma once

#include <array>
#include <string>

#include "arguments/program_arguments.h"
#include "companion/orbit_arguments.h"

struct EphemerisOptions {
  bool fromState = false;         // --state, else --orbit
  OrbitArguments orbit;           // --orbit: a km, e, angles in degrees
  std::array<double, 6> state{};  // --state: x, y, z km, vx, vy, vz km/s
  bool mean = false;              // the --orbit elements are mean ones
  double days = 1;
  double stepSeconds = 60;
  std::string directory = ".";
  std::string zonalsPath;  // empty: the shipped set
  int degrees = 0;         // 0: every degree of the set
  bool shortPeriod = true;
  bool compare = false;
  std::string csvPath;        // empty: no CSV file
  std::string figuresFolder;  // empty: DIRECTORY/ephemeris-plots
  bool json = false;
};

// The longest ephemeris, days, and the most samples one call computes.
inline constexpr double MostEphemerisDays = 1000;
inline constexpr double MostSamples = 200000;

// At most one DIRECTORY and the options of the usage (the text of --help).
extern const ProgramSyntax EphemerisSyntax;

// The options of a command line that the syntax accepted (action Run). False
// with `error` set to one line naming what is wrong: neither or both of
// --orbit and --state, a list's unknown, missing or repeated key, a number
// that does not read, e outside 0 <= e < 1, a <= 0, i outside 0 ... 180,
// --mean with --state, DAYS outside (0, 1000], a STEP not positive or more
// than MostSamples samples, a degree outside 2 ... 13, --figures without
// --compare. What needs the zonal set (a above its radius) comes after it is read.
bool ReadEphemerisOptions(const ParsedArguments& parsed, EphemerisOptions& options, std::string& error);
