// The zonal set and the series files of one call of a companion that follows
// a satellite: the set read with the degrees asked for, the orbits whose rates
// double arithmetic cannot hold, and the set and files printed at the head of
// its report, as text and as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "field/element_rates.h"
#include "field/zonal_set.h"

// Reads the set at `path` and the degrees 2 ... highest it gives (`degrees`,
// or every one when 0). Returns the exit status: 0 read, 2 the file cannot be
// read, 64 it does not parse or gives no J_degrees; `error` names the file.
int ReadZonalSetOfCall(const std::string& path, int degrees, ZonalSet& set, int& highest, std::string& error);

// The smallest size of the J2 rates n J2 (R/p)^2 (rad/s) taken: some 10^17
// times the smallest normal double (2.2e-308), so that no product on the way
// to a rate of that size leaves the normal range and loses digits.
inline constexpr double SmallestRateScale = 1e-290;

// Why the orbit's rates cannot be formed in double arithmetic, or "": a^3
// overflows (a above about 5.6e102 km), or the J2 rates underflow.
std::string OutOfDoubleRange(const ZonalSet& set, const OrbitElements& orbit);

// The degree of each series and the file its terms come from.
using SeriesFiles = std::vector<std::pair<int, std::string>>;

// "series: degrees 2 ... 11 from F, 12 ... 13 from G" and its line end; the
// names from outside with their control bytes and bytes outside UTF-8 escaped.
std::string SeriesFilesText(const SeriesFiles& files);
// "zonal set: PATH: SOURCE" and "  mu = ..., R = ..., J_2 ... J_highest",
// the path and source escaped likewise.
std::string ZonalSetText(const std::string& path, const std::string& source, double mu, double radius, int highest);

// [{"n", "file"}, ...]
nlohmann::ordered_json SeriesFilesJson(const SeriesFiles& files);
// {"file", "source", "mu_km3_per_s2", "radius_km", "degrees"}
nlohmann::ordered_json ZonalSetJson(const std::string& path, const std::string& source, double mu, double radius,
                                    int highest);
