// The zonal set's text file read line by line; every number is read whole
// and checked before it is kept.
#include "zonal_set.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/bounded_file.h"
#include "support/message_text.h"
#include "support/whole_number.h"

namespace {

// Parses a size-limited text file into a ZonalSet, one keyword line at a time, and stops at the
// first fault. Lines may come in any order, since flags record what has been seen and completeness
// is checked only after the last line. A separate lookup chooses the default path and does not
// read the file.
std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The set is cleared first and filled as lines are accepted, so after Malformed it can hold part
// of the file; use it only when Read is returned.
ZonalReadStatus ReadZonalSet(const std::string& path, ZonalSet& set, std::string& error) {
  set = ZonalSet{};
  std::string bytes;
  const BoundedRead read = ReadWholeFileWithin(path, MaxZonalSetBytes, bytes);
  if (read.status != BoundedReadStatus::Read) {
    error = "the zonal set " + read.refusal;
    return ZonalReadStatus::CannotRead;
  }
  std::istringstream in(bytes);
  bool haveMu = false, haveRadius = false, haveSource = false;
  bool haveDegree[MostZonalDegree + 1] = {};
  std::string line;
  int number = 0;
  // Captures `number` by reference, so each message carries the line being parsed at that moment.
  auto fault = [&](const std::string& what) {
    error = EscapedForMessage(path) + ":" + std::to_string(number) + ": " + what;
    return ZonalReadStatus::Malformed;
  };
  while (std::getline(in, line)) {
    ++number;
    // The comment is cut before the keyword is looked at, so a source text cannot contain '#'.
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    line = Trimmed(line);
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    std::string rest;
    std::getline(words, rest);
    rest = Trimmed(rest);
    if (word == "source") {
      if (haveSource) return fault("source given twice");
      if (rest.empty()) return fault("source without its text");
      haveSource = true;
      set.source = rest;
    } else if (word == "mu" || word == "radius") {
      bool& given = word == "mu" ? haveMu : haveRadius;
      double& value = word == "mu" ? set.mu : set.radius;
      if (given) return fault(word + " given twice");
      // Written as !(value > 0) so that NaN is refused along with zero and negative numbers.
      if (!ReadWholeNumber(rest, value) || !(value > 0))
        return fault(word + " \"" + EscapedForMessage(rest) + "\" is not a positive number");
      given = true;
    } else if (word == "J") {
      std::istringstream fields(rest);
      std::string degreeText, valueText, extra;
      fields >> degreeText >> valueText >> extra;
      double degree = 0, value = 0;
      // The degree is parsed as a double, so 2.5 fails the floor test, and the range test must
      // precede the cast because n indexes haveDegree and J.
      if (!extra.empty() || !ReadWholeNumber(degreeText, degree) || degree != std::floor(degree) || degree < 2 ||
          degree > MostZonalDegree) {
        return fault("\"J " + EscapedForMessage(rest) + "\" does not give a degree from 2 to 13 and its value");
      }
      int n = static_cast<int>(degree);
      if (!ReadWholeNumber(valueText, value))
        return fault("J " + EscapedForMessage(degreeText) + ": \"" + EscapedForMessage(valueText) +
                     "\" is not a number");
      if (haveDegree[n]) return fault("J " + std::to_string(n) + " given twice");
      haveDegree[n] = true;
      set.J[n] = value;
      if (n > set.highest) set.highest = n;
    } else {
      return fault("unknown word \"" + EscapedForMessage(word) + "\"");
    }
  }
  number = 0;
  if (!haveMu) return fault("no mu line");
  if (!haveRadius) return fault("no radius line");
  if (!haveSource) return fault("no source line");
  if (set.highest < 2) return fault("no J line");
  // With J 2 and J 4 alone, highest is 4 and the loop stops at n = 3; the field sums use every
  // degree up to their limit, so gaps are refused.
  for (int n = 2; n <= set.highest; ++n) {
    if (!haveDegree[n]) return fault("J " + std::to_string(n) + " is missing below J " + std::to_string(set.highest));
  }
  return ZonalReadStatus::Read;
}

std::string DefaultZonalsPath() {
  namespace fs = std::filesystem;
  std::error_code error;
  // The link exists on Linux; where it cannot be read, the error code is set instead of an
  // exception and the fallbacks below apply.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path beside = self.parent_path() / ZonalsFileName;
    if (fs::exists(beside, error)) return beside.string();
  }
#ifdef SEMINAR_SHIPPED_ZONALS
  return SEMINAR_SHIPPED_ZONALS;
#else
  return ZonalsFileName;
#endif
}
