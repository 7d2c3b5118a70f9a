// The checks' records, text and JSON, as seminar-secular and seminar-ephemeris print them.
#include "check_report.h"

#include <cmath>
#include <cstdio>

#include "support/message_text.h"
#include "support/utf8_text.h"

// Puts each comparison into a record holding a verdict, words and named figures, and renders a
// list of records as PASS/FAIL lines or as a JSON array. Both renderings read the stored verdict
// without recomputing it, so records filled in elsewhere print the same way. A figure that is not
// finite stays in the record as it is; text shows it as "undefined" and JSON as null. The string
// repair changes a JSON tree in place, so it has to run after the tree is filled and before it is
// written.
CheckRecord Compare(const std::string& name, const std::string& what, double value, double expected, double tolerance,
                    const char* unit) {
  CheckRecord check;
  check.name = name;
  check.what = what;
  const double difference = std::fabs(value - expected);
  // NaN or infinity anywhere fails: a comparison with it is no comparison.
  const bool finite = std::isfinite(value) && std::isfinite(expected) && std::isfinite(tolerance);
  // The bound is inclusive. Without the finite test an infinite tolerance would pass every finite
  // difference.
  check.passed = finite && difference <= tolerance;
  if (!finite) check.what += "; a value is not finite (overflow or an invalid operation in double arithmetic)";
  check.figures = {{std::string("value_") + unit, value},
                   {std::string("expected_") + unit, expected},
                   {"difference", difference},
                   {"tolerance", tolerance}};
  return check;
}

std::string Number(double value, const char* format) {
  if (!std::isfinite(value)) return "undefined";
  char text[64];
  // The format must consume exactly one double. Output beyond 63 characters is cut, which "%.10g"
  // never reaches.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Shown(const std::string& text) { return EscapedForMessage(text, std::string::npos); }

std::string ChecksText(const std::vector<CheckRecord>& checks) {
  std::string text = "\nchecks:\n";
  int failed = 0;
  for (const CheckRecord& check : checks) {
    text += std::string(check.passed ? "  PASS  " : "  FAIL  ") + check.name + ": " + check.what;
    for (std::size_t k = 0; k < check.figures.size(); ++k) {
      text += (k ? ", " : "; ") + check.figures[k].first + " " + Number(check.figures[k].second, "%.10g");
    }
    text += "\n";
    failed += check.passed ? 0 : 1;
  }
  // failed never exceeds the size, so the unsigned subtraction cannot wrap.
  text += std::to_string(checks.size() - failed) + " passed, " + std::to_string(failed) + " failed\n";
  return text;
}

nlohmann::ordered_json ChecksJson(const std::vector<CheckRecord>& checks) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const CheckRecord& check : checks) {
    Json entry = Json{{"name", check.name}, {"passed", check.passed}, {"what", check.what}};
    // Figures become keys beside "name", "passed" and "what", so a figure with one of those names
    // would replace that entry.
    for (const auto& [name, value] : check.figures) entry[name] = std::isfinite(value) ? Json(value) : Json(nullptr);
    list.push_back(entry);
  }
  return list;
}

void MakeStringsValid(nlohmann::ordered_json& json) {
  if (json.is_string()) {
    json = ValidUtf8(json.get_ref<const std::string&>());
  } else if (json.is_structured()) {
    // Iterating over an object visits its values only; its keys stay unchanged.
    for (nlohmann::ordered_json& element : json) MakeStringsValid(element);
  }
}
