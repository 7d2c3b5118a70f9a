// The command-line values of the companions that follow a satellite: numbers
// read whole, KEY=VALUE lists (an orbit's elements, a state vector) with
// their required keys, the ranges of an orbit and the degree of --degrees.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "field/element_rates.h"

// The orbit as given on the command line: a in km, angles in degrees.
struct OrbitArguments {
  double semiMajorAxisKm = 0;
  double eccentricity = 0;
  double inclinationDeg = 0;
  double perigeeDeg = 0;
  double nodeDeg = 0;
  double meanAnomalyDeg = 0;
};

// The elements of the orbit given: a and e as they stand, the angles in radians.
OrbitElements ElementsOfArguments(const OrbitArguments& orbit);

// A decimal number filling the whole text (at most 64 characters), finite.
bool ReadNumber(std::string_view text, double& value);

// One key of a KEY=VALUE list and where its number goes.
struct ListKey {
  const char* name;
  double* value;
  bool required;
};

// The list "KEY=VALUE,KEY=VALUE,..." of the option `option` read into the
// keys' values. False with `error` naming the option and what is wrong: an
// item without '=', a key not among `keys`, a key given twice, a value that
// is not a number, a required key missing.
bool ReadKeyList(const std::string& option, std::string_view list, const ListKey* keys, std::size_t count,
                 std::string& error);

// An orbit list whose keys are those of `wanted` (names among a, e, i, omega,
// node, M separated by blanks); a, e and i are required where wanted.
bool ReadOrbitList(const std::string& option, std::string_view list, std::string_view wanted, OrbitArguments& orbit,
                   std::string& error);

// a > 0, 0 <= e < 1, 0 <= i <= 180 degrees; false with `error` naming the option.
bool CheckOrbitRanges(const std::string& option, const OrbitArguments& orbit, std::string& error);

// The N of --degrees, 2 ... 13; false with `error` naming the text.
bool ReadDegrees(const std::string& text, int& degrees, std::string& error);
