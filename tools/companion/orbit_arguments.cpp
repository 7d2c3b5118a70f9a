// The KEY=VALUE lists of an orbit or a state and the checks of their values,
// each number read whole.
#include "orbit_arguments.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "arguments/program_arguments.h"
#include "support/message_text.h"
#include "support/units.h"
#include "support/whole_number.h"

// Turns option text into numbers and refuses what does not fit. An orbit list passes through three
// layers: the wanted names select the keys, the list reader splits the items and matches them to
// keys, and the number reader limits each value to 64 characters before converting it. Values go
// straight through the keys' pointers while the list is being read, so a list refused halfway may
// already have changed some fields. Ranges are tested in a separate call, and the conversion to
// radians checks nothing itself.
bool ReadNumber(std::string_view text, double& value) { return text.size() <= 64 && ReadWholeNumber(text, value); }

bool ReadKeyList(const std::string& option, std::string_view list, const ListKey* keys, std::size_t count,
                 std::string& error) {
  std::vector<std::string> seen;
  std::size_t start = 0;
  // The test is <= so that an empty list or a trailing comma still yields one empty item, which is
  // refused for lacking '='. In "a=7000," the comma at 6 sets start to 7, the list's size.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    std::string_view item =
        list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      error = option + ": \"" + EscapedForMessage(item) + "\" is not KEY=VALUE";
      return false;
    }
    std::string key(item.substr(0, equals));
    const ListKey* found = nullptr;
    for (std::size_t k = 0; k < count; ++k) {
      if (key == keys[k].name) found = &keys[k];
    }
    if (found == nullptr) {
      error = option + ": unknown key \"" + EscapedForMessage(key) + "\"";
      return false;
    }
    // Duplicates are caught before the number is stored, so the second value never overwrites the
    // first. The key is printed unescaped because it has already matched a known name.
    for (const std::string& earlier : seen) {
      if (earlier == key) {
        error = option + ": key \"" + key + "\" given twice";
        return false;
      }
    }
    seen.push_back(key);
    if (!ReadNumber(item.substr(equals + 1), *found->value)) {
      error = option + ": " + key + " = \"" + EscapedForMessage(item.substr(equals + 1)) + "\" is not a number";
      return false;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // An optional key that was not given leaves its target at the value the caller put there.
  for (std::size_t k = 0; k < count; ++k) {
    bool given = false;
    for (const std::string& earlier : seen) given = given || earlier == keys[k].name;
    if (keys[k].required && !given) {
      error = option + ": the key \"" + std::string(keys[k].name) + "\" is missing";
      return false;
    }
  }
  return true;
}

bool ReadOrbitList(const std::string& option, std::string_view list, std::string_view wanted, OrbitArguments& orbit,
                   std::string& error) {
  const ListKey all[] = {{"a", &orbit.semiMajorAxisKm, true}, {"e", &orbit.eccentricity, true},
                         {"i", &orbit.inclinationDeg, true},  {"omega", &orbit.perigeeDeg, false},
                         {"node", &orbit.nodeDeg, false},     {"M", &orbit.meanAnomalyDeg, false}};
  ListKey keys[std::size(all)] = {};
  std::size_t count = 0;
  for (const ListKey& key : all) {
    bool allowed = false;
    for (std::size_t at = 0; at < wanted.size();) {
      std::size_t blank = wanted.find(' ', at);
      // Whole names are compared, so "e" does not match inside "node". For the last name blank is
      // npos, and the huge count npos - at is clamped by substr to the end of the text.
      if (wanted.substr(at, blank - at) == key.name) allowed = true;
      at = blank == std::string_view::npos ? wanted.size() : blank + 1;
    }
    // The required flag is copied with the key, so a key that is not wanted is neither demanded
    // nor accepted.
    if (allowed) keys[count++] = key;
  }
  return ReadKeyList(option, list, keys, count, error);
}

bool CheckOrbitRanges(const std::string& option, const OrbitArguments& orbit, std::string& error) {
  // The conditions are negated so that a NaN, which fails every comparison, lands in a refusing
  // branch.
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

bool ReadDegrees(const std::string& text, int& degrees, std::string& error) {
  std::uint32_t number = 0;
  if (!ParseUnsigned32(text.c_str(), number) || number < 2 || number > 13) {
    error = "--degrees: \"" + EscapedForMessage(text) + "\" is not a degree from 2 to 13";
    return false;
  }
  degrees = static_cast<int>(number);
  return true;
}

OrbitElements ElementsOfArguments(const OrbitArguments& orbit) {
  // The list is positional: its order must match the members of OrbitElements.
  return {orbit.semiMajorAxisKm,
          orbit.eccentricity,
          RadiansOfDegrees(orbit.inclinationDeg),
          RadiansOfDegrees(orbit.perigeeDeg),
          RadiansOfDegrees(orbit.nodeDeg),
          RadiansOfDegrees(orbit.meanAnomalyDeg)};
}
