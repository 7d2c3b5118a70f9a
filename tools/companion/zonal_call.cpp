// The zonal set of a call read and checked, and the head of a report.
#include "zonal_call.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "arguments/program_arguments.h"
#include "check_report.h"
#include "support/message_text.h"

// Prepares the head of a report: reads the zonal set and settles the highest degree, tests whether
// an orbit's rates fit in double arithmetic, and describes the set and the series files. The set
// must be read before the range test, which uses its coefficients. The text forms escape paths and
// sources, while the JSON forms copy them unchanged, so their strings still need to be made valid
// UTF-8 before writing.
int ReadZonalSetOfCall(const std::string& path, int degrees, ZonalSet& set, int& highest, std::string& error) {
  const ZonalReadStatus read = ReadZonalSet(path, set, error);
  if (read != ZonalReadStatus::Read) return read == ZonalReadStatus::CannotRead ? 2 : MisuseExitStatus;
  if (degrees > set.highest) {
    error = "--degrees " + std::to_string(degrees) + ": the zonal set " + EscapedForMessage(path) +
            " gives J_n up to n = " + std::to_string(set.highest);
    return MisuseExitStatus;
  }
  highest = degrees > 0 ? degrees : set.highest;
  return 0;
}

std::string OutOfDoubleRange(const ZonalSet& set, const OrbitElements& orbit) {
  // The product itself is tested: a = 1e103 gives 1e309, which becomes infinity.
  if (!std::isfinite(orbit.a * orbit.a * orbit.a)) {
    char text[160];
    std::snprintf(text, sizeof text, "a = %.6g km: overflow, a^3 exceeds the largest double (%.6g)", orbit.a, DBL_MAX);
    return text;
  }
  const double scale = std::fabs(J2RateScale(set.J[2], set, orbit));
  // A zero J2 is exempt because its rates are truly zero, not lost to underflow. The negated
  // comparison also reports a NaN scale.
  if (set.J[2] != 0 && !(scale >= SmallestRateScale)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "a = %.6g km: underflow, the J2 rates n J2 (R/p)^2 = %.3g rad/s fall below %.0e, where a double "
                  "no longer holds them to 1e-12",
                  orbit.a, scale, SmallestRateScale);
    return text;
  }
  return "";
}

std::string SeriesFilesText(const SeriesFiles& files) {
  // The degrees in runs of one file.
  std::string text = "series: degrees ";
  for (std::size_t first = 0, last = 0; first < files.size(); first = last + 1) {
    // Only neighbours are compared, so a file that returns later starts a new run. Degrees 2 and 3
    // from F and 4 from G give "2 ... 3 from F, 4 from G". Only the ends of a run are printed, so
    // the degrees should be consecutive.
    last = first;
    while (last + 1 < files.size() && files[last + 1].second == files[first].second) ++last;
    text += (first ? ", " : "") + std::to_string(files[first].first) +
            (last > first ? " ... " + std::to_string(files[last].first) : std::string()) + " from " +
            EscapedForMessage(files[first].second, std::string::npos);
  }
  return text + "\n";
}

std::string ZonalSetText(const std::string& path, const std::string& source, double mu, double radius, int highest) {
  return "zonal set: " + EscapedForMessage(path, std::string::npos) + ": " +
         EscapedForMessage(source, std::string::npos) + "\n  mu = " + Number(mu, "%.10g") +
         " km^3/s^2, R = " + Number(radius, "%.10g") + " km, J_2 ... J_" + std::to_string(highest) + "\n";
}

nlohmann::ordered_json SeriesFilesJson(const SeriesFiles& files) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  // Unlike the text, each degree keeps its own object; runs are not merged.
  for (const auto& [n, file] : files) list.push_back(Json{{"n", n}, {"file", file}});
  return list;
}

nlohmann::ordered_json ZonalSetJson(const std::string& path, const std::string& source, double mu, double radius,
                                    int highest) {
  return nlohmann::ordered_json{
      {"file", path}, {"source", source}, {"mu_km3_per_s2", mu}, {"radius_km", radius}, {"degrees", highest}};
}
