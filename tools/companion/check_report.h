// The checks that a companion prints after its results: one record per
// comparison, its line of text (PASS or FAIL with its figures) and its JSON
// object, the printing of a figure that may be undefined, and a report's JSON
// made fit for the writer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

struct CheckRecord {
  std::string name;
  bool passed = false;
  std::string what;  // the comparison, in words
  std::vector<std::pair<std::string, double>> figures;
};

// The check |value - expected| <= tolerance, its figures named value_UNIT,
// expected_UNIT, difference and tolerance. A NaN or an infinity anywhere
// fails it, and its words say so.
CheckRecord Compare(const std::string& name, const std::string& what, double value, double expected, double tolerance,
                    const char* unit);

// The value by the printf format, or "undefined" when it is not finite.
std::string Number(double value, const char* format);

// A name or text from outside as a report's text shows it: control bytes and
// bytes outside UTF-8 escaped, nothing cut.
std::string Shown(const std::string& text);

// "checks:" and one line per check, then "P passed, F failed".
std::string ChecksText(const std::vector<CheckRecord>& checks);

// The list of the checks: "name", "passed", "what" and the figures (null when not finite).
nlohmann::ordered_json ChecksJson(const std::vector<CheckRecord>& checks);

// Every string of the object made valid UTF-8: file names, folders and the
// zonal set's source come from outside and may hold any bytes, which the
// JSON writer would refuse.
void MakeStringsValid(nlohmann::ordered_json& json);
