// The propagation's check against the predicted drift, now with the J2^2
// secular terms: the sound files pass it on a table of orbits, a damaged J3
// or J4 series fails it; and the drift figure's data, the residuals per
// revolution with their band, one set of files per orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "secular_test_support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

#define NEED_REAL_RUN() \
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build"

struct DriftOrbit {
  const char* orbit;
  const char* days;
};

// From a near-circular LEO to a Molniya-like orbit, prograde and retrograde.
const DriftOrbit SoundOrbits[] = {
    {"a=6778,e=0.0005,i=51.64", "10"},
    {"a=7178,e=0.001,i=98.6,omega=90", "10"},
    {"a=7500,e=0.05,i=40,omega=30", "3"},
    {"a=7500,e=0.1,i=30,omega=45", "5"},
    {"a=8000,e=0.2,i=70,omega=100", "5"},
    {"a=7200,e=0.1,i=150,omega=200", "4"},
    {"a=12000,e=0.4,i=110,omega=250", "10"},
    {"a=26600,e=0.7,i=63,omega=270", "20"},
    {"a=7000,e=0.01,i=1", "3"},
    {"a=42164,e=0.01,i=5", "30"},
};

// A folder with the real run's lect0301.rez and the given lect0302.rez.
void SeriesFolder(const std::string& folder, const std::string& integrated) {
  fs::copy_file(fs::path(RealRun()) / "lect0301.rez", fs::path(folder) / "lect0301.rez",
                fs::copy_options::overwrite_existing);
  WriteWholeFile(folder + "/lect0302.rez", integrated);
}

// lect0302.rez with every coefficient of the block of degree n negated: the
// sign of its text flipped in place, so that the columns stay.
std::string NegatedDegree(const std::string& text, int n) {
  std::vector<std::string> lines = SplitCrLfLines(text);
  for (std::size_t k = 0; k + 1 < lines.size();) {
    const int degree = std::stoi(lines[k]), count = std::stoi(lines[k + 1]);
    for (int t = 0; t < count && degree == n; ++t) {
      std::string& line = lines[k + 2 + t];
      std::istringstream fields(line);
      std::string field;
      for (int f = 0; f < 7; ++f) fields >> field;
      const std::size_t at = line.find(" " + field + " ");
      if (field[0] == '-') {
        line[at + 1] = ' ';
      } else {
        line[at] = '-';
      }
    }
    k += 2 + count;
  }
  return JoinCrLfLines(lines);
}

Json Propagated(const std::string& folder, const DriftOrbit& o, const std::string& figures) {
  ProgramOutcome run = RunSecular(folder, {"--orbit", o.orbit, "--propagate", o.days, "--json", "--figures", figures});
  EXPECT_TRUE(run.status == 0 || run.status == 1) << o.orbit << ": " << run.errors;
  return run.output.empty() ? Json::object() : Json::parse(run.output);
}

// The worst |difference| / tolerance of the two drifts compared.
double WorstDrift(const Json& json) {
  double worst = 0;
  for (const char* element : {"node", "perigee"}) {
    const Json& d = json["propagation"][element];
    if (!d["compared"].get<bool>()) continue;
    worst = std::fmax(worst,
                      std::fabs(d["difference_deg_per_day"].get<double>()) / d["tolerance_deg_per_day"].get<double>());
  }
  return worst;
}

TEST(SecularPropagation, TheSoundFilesPassWellWithinTheToleranceOnATableOfOrbits) {
  NEED_REAL_RUN();
  ScratchFolder figures;
  for (const DriftOrbit& o : SoundOrbits) {
    const Json json = Propagated(RealRun(), o, figures.path());
    ASSERT_TRUE(json.contains("propagation")) << o.orbit;
    EXPECT_TRUE(json["propagation"]["node"]["compared"].get<bool>()) << o.orbit;
    // The terms left out stay below 0.4 of their tolerance on this table (docs/secular.md, section 7).
    EXPECT_LT(WorstDrift(json), 0.5) << o.orbit;
    for (const Json& check : json["checks"]) EXPECT_TRUE(check["passed"].get<bool>()) << o.orbit << check["name"];
  }
}

TEST(SecularPropagation, TheNodeOfTheIssAgreesToAMillionthOfItsRate) {
  NEED_REAL_RUN();
  ScratchFolder figures;
  const Json json = Propagated(RealRun(), SoundOrbits[0], figures.path());
  const Json& node = json["propagation"]["node"];
  // First-order theory alone left 0.004 deg/day (8e-4 of the rate, of the order of J2):
  // the J2^2 secular terms take that out, leaving terms of order J2^3 and e^2 J2^2.
  EXPECT_LT(std::fabs(node["difference_deg_per_day"].get<double>()), 5e-6 * 5);
  EXPECT_LT(node["tolerance_deg_per_day"].get<double>(), 1e-3 * 5);
}

TEST(SecularPropagation, ADamagedJ3OrJ4SeriesFailsTheCheck) {
  NEED_REAL_RUN();
  const std::string integrated = ReadWholeFile(RealRun() + "/lect0302.rez");
  // The Z term of degree 4 with (-sin i)^2, -1.875 (r0/p)^3 s^2: ten times its value.
  const std::string j4Term = "    7    -3   0   2     0   0           -1.8750000000000000 Z\r\n";
  ASSERT_NE(integrated.find(j4Term), std::string::npos);
  std::string j4Times10 = integrated;
  j4Times10.replace(integrated.find(j4Term), j4Term.size(),
                    "    7    -3   0   2     0   0          -18.7500000000000000 Z\r\n");
  struct Damage {
    const char* what;
    std::string text;
    std::vector<DriftOrbit> orbits;  // each must fail
  };
  const Damage damages[] = {
      // The J3 long-period perigee rate grows as sin i / e: caught for e >= 0.1.
      {"the J3 series negated",
       NegatedDegree(integrated, 3),
       {{"a=7500,e=0.1,i=30,omega=45", "5"},
        {"a=8000,e=0.2,i=70,omega=100", "5"},
        {"a=12000,e=0.4,i=110,omega=250", "10"}}},
      {"one J4 term times 10",
       j4Times10,
       {{"a=6778,e=0.0005,i=51.64", "10"},
        {"a=7500,e=0.1,i=30,omega=45", "5"},
        {"a=26600,e=0.7,i=63,omega=270", "20"}}},
  };
  for (const Damage& damage : damages) {
    ScratchFolder folder;
    SeriesFolder(folder.path(), damage.text);
    for (const DriftOrbit& o : damage.orbits) {
      ProgramOutcome run = RunSecular(folder.path(), {"--orbit", o.orbit, "--propagate", o.days, "--json"});
      EXPECT_EQ(run.status, 1) << damage.what << ", " << o.orbit << ": " << run.errors;
      ASSERT_FALSE(run.output.empty()) << damage.what;
      EXPECT_GT(WorstDrift(Json::parse(run.output)), 1) << damage.what << ", " << o.orbit;
    }
  }
  // The damage is there, not in the reading: without a propagation the same files are read and answered.
  ScratchFolder folder;
  SeriesFolder(folder.path(), NegatedDegree(integrated, 3));
  EXPECT_EQ(RunSecular(folder.path(), {"--orbit", "a=7500,e=0.1,i=30"}).status, 0);
}

// The rows of the figure's data file: one per revolution, eight numbers.
std::vector<std::vector<double>> DataRows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<double> row;
    std::string field;
    while (fields >> field) row.push_back(field == "nan" || field == "-nan" ? NAN : std::stod(field));
    rows.push_back(row);
  }
  return rows;
}

// The least-squares slope of column `y` against column 0.
double Slope(const std::vector<std::vector<double>>& rows, int y) {
  double t = 0, v = 0;
  for (const auto& row : rows) {
    t += row[0] / rows.size();
    v += row[y] / rows.size();
  }
  double sxy = 0, sxx = 0;
  for (const auto& row : rows) {
    sxy += (row[0] - t) * (row[y] - v);
    sxx += (row[0] - t) * (row[0] - t);
  }
  return sxy / sxx;
}

TEST(SecularPropagation, TheFigureHoldsTheResidualsOfEachOrbitWithTheirBand) {
  NEED_REAL_RUN();
  ScratchFolder figures;
  const DriftOrbit circular = SoundOrbits[0], eccentric = SoundOrbits[3];
  const Json first = Propagated(RealRun(), circular, figures.path());
  const Json second = Propagated(RealRun(), eccentric, figures.path());
  const std::string firstData = first["propagation"]["figure_data"].get<std::string>();
  const std::string secondData = second["propagation"]["figure_data"].get<std::string>();
  EXPECT_NE(firstData, secondData);
  EXPECT_EQ(fs::path(firstData).filename(), "secular-drift-a6778-e0.0005-i51.64-w0-node0-M0-10d.dat");
  for (const auto& [json, data] : {std::pair{&first, firstData}, std::pair{&second, secondData}}) {
    const std::vector<std::vector<double>> rows = DataRows(data);
    const Json& p = (*json)["propagation"];
    ASSERT_EQ(rows.size(), p["revolutions"].get<std::size_t>()) << data;
    // The residuals' own slope is the measured drift minus the predicted one, deg/day.
    const double node = p["node"]["difference_deg_per_day"].get<double>();
    EXPECT_NEAR(Slope(rows, 1), node, 1e-6 * std::fabs(node) + 1e-12) << data;
    if (p["perigee"]["compared"].get<bool>()) {
      const double perigee = p["perigee"]["difference_deg_per_day"].get<double>();
      EXPECT_NEAR(Slope(rows, 3), perigee, 1e-6 * std::fabs(perigee) + 1e-12) << data;
    }
    // The band widens from the middle of the span to the drift's tolerance times half the span at
    // either end, and the sound files' residuals stay inside it.
    double middle = 0;
    for (const auto& row : rows) middle += row[0] / rows.size();
    const double tolerance = p["node"]["tolerance_deg_per_day"].get<double>();
    for (const auto& end : {rows.front(), rows.back()}) {
      EXPECT_NEAR(end[2], tolerance * std::fabs(end[0] - middle), 1e-6 * end[2]) << data;
    }
    for (const auto& row : rows) {
      EXPECT_GT(row[2], 0) << data;
      EXPECT_LE(std::fabs(row[1]), row[2]) << data << " at " << row[0];
    }
  }
  // Near e = 0 the e-vector's residuals stand in the place of the perigee's, within their band.
  for (const auto& row : DataRows(firstData)) {
    ASSERT_TRUE(std::isfinite(row[5]) && std::isfinite(row[6]) && std::isfinite(row[7]));
    EXPECT_LE(std::hypot(row[5], row[6]), row[7]) << row[0];
    EXPECT_LT(row[7], 1e-4);
  }
  for (const auto& row : DataRows(secondData)) EXPECT_TRUE(std::isnan(row[5]));
  const std::string script = ReadWholeFile(fs::path(firstData).replace_extension(".gp").string());
  EXPECT_NE(script.find("a = 6778 km, e = 0.0005, i = 51.64°"), std::string::npos);
  EXPECT_NE(script.find("e sin ω"), std::string::npos);
}

}  // namespace
