// The theory against the integration of Newton's equations in the same field,
// from the osculating state alone: every check of --compare on a table of
// orbits, the one-day accuracy of a low orbit, and the order of the theory
// (its error falls as J_n^2 when every J_n is divided by 4).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "ephemeris_test_support.h"

namespace {

using Json = nlohmann::json;

struct Orbit {
  const char* name;
  const char* elements;
};

// Circular, e = 0.05, e = 0.7, near-equatorial, near the critical
// inclination, near-polar, retrograde, the ISS and a sun-synchronous orbit.
const Orbit Orbits[] = {
    {"circular", "a=7000,e=0,i=30,node=20"},
    {"e 0.05", "a=7500,e=0.05,i=40,node=50,omega=30,M=10"},
    {"e 0.7", "a=26600,e=0.7,i=50,node=10,omega=270,M=20"},
    {"near-equatorial", "a=7200,e=0.01,i=0.2,node=40,omega=60,M=5"},
    {"near-critical", "a=8000,e=0.02,i=63.4,node=70,omega=100,M=40"},
    {"near-polar", "a=7100,e=0.005,i=89.9,node=100,omega=45,M=90"},
    {"retrograde", "a=7300,e=0.02,i=140,node=200,omega=10,M=300"},
    {"ISS", "a=6778,e=0.0005,i=51.64"},
    {"sun-synchronous", "a=7178.137,e=0.001,i=98.6"},
};

Json Compared(const std::vector<std::string>& extra, const std::string& elements, int& status) {
  ScratchFolder figures;
  std::vector<std::string> arguments = {RealRun(), "--orbit",   elements,       "--compare", "--step",
                                        "600",     "--figures", figures.path(), "--json"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  ProgramOutcome run = RunEphemeris(figures.path(), arguments);
  status = run.status;
  if (run.output.empty()) return Json::object();
  return Json::parse(run.output);
}

double FinalKm(const Json& json) { return json["comparison"]["final_km"]["total"].get<double>(); }

TEST(EphemerisAccuracy, EveryCheckPassesOnATableOfOrbits) {
  NEED_REAL_RUN();
  for (const Orbit& orbit : Orbits) {
    int status = 0;
    const Json json = Compared({}, orbit.elements, status);
    EXPECT_EQ(status, 0) << orbit.name;
    ASSERT_TRUE(json.contains("checks")) << orbit.name;
    // The round trip, five elements over the first revolution, two integrals, finite values.
    EXPECT_EQ(json["checks"].size(), 9u) << orbit.name;
    for (const Json& check : json["checks"]) EXPECT_TRUE(check["passed"].get<bool>()) << orbit.name << ": " << check;
  }
}

// Exactly in the equator the integration's orbit stays there and has no node:
// no check of it. Exactly polar the short-period swing of i vanishes, and the
// residual, rounding alone, stays within the floor of the tolerance.
TEST(EphemerisAccuracy, AnEquatorialAndAPolarOrbitPassTheirChecks) {
  NEED_REAL_RUN();
  struct Case {
    const char* elements;
    std::size_t checks;
  };
  for (const Case& c : {Case{"a=7000,e=0,i=0", 8}, Case{"a=7000,e=0,i=90", 9}}) {
    int status = 0;
    const Json json = Compared({}, c.elements, status);
    EXPECT_EQ(status, 0) << c.elements;
    ASSERT_TRUE(json.contains("checks")) << c.elements;
    EXPECT_EQ(json["checks"].size(), c.checks) << c.elements;
    for (const Json& check : json["checks"]) {
      EXPECT_TRUE(check["passed"].get<bool>()) << c.elements << ": " << check;
      if (c.checks == 8) {
        EXPECT_NE(check["name"], "first revolution node") << c.elements;
      }
    }
  }
}

// The integration's energy and polar angular momentum drift by about 1e-13 a
// revolution: over 100 days (1558 revolutions of the ISS) they stay within
// their tolerance, which grows with the revolutions.
TEST(EphemerisAccuracy, TheIntegralsOfALongIntegrationStayWithinTheirTolerance) {
  NEED_REAL_RUN();
  ScratchFolder figures;
  ProgramOutcome run =
      RunEphemeris(figures.path(), {RealRun(), "--orbit", Orbits[7].elements, "--days", "100", "--step", "86400",
                                    "--compare", "--figures", figures.path(), "--json"});
  ASSERT_EQ(run.status, 0) << run.errors;
  int integrals = 0;
  const Json json = Json::parse(run.output);
  for (const Json& check : json["checks"]) {
    if (!check.contains("relative_change")) continue;
    ++integrals;
    EXPECT_GT(check["relative_change"].get<double>(), 0) << check;
    EXPECT_LE(check["relative_change"].get<double>(), check["tolerance"].get<double>()) << check;
    EXPECT_NEAR(check["tolerance"].get<double>(), 1e-12 * (100 + 1557.9), 1e-12) << check;
  }
  EXPECT_EQ(integrals, 2);
}

// From the osculating state alone one day of a low orbit stays within 2 km
// of the integration, and without the short-period terms it does not.
TEST(EphemerisAccuracy, OneDayOfALowOrbitIsWithinTwoKilometres) {
  NEED_REAL_RUN();
  for (const Orbit& orbit : {Orbits[7], Orbits[8]}) {
    int status = 0;
    const Json json = Compared({}, orbit.elements, status);
    ASSERT_TRUE(json.contains("comparison")) << orbit.name;
    EXPECT_LE(FinalKm(json), 2) << orbit.name;
    const Json without = Compared({"--no-short-period"}, orbit.elements, status);
    ASSERT_TRUE(without.contains("comparison")) << orbit.name;
    EXPECT_GT(FinalKm(without), 10 * FinalKm(json)) << orbit.name;
  }
}

// Every J_n divided by 4: a first-order theory leaves an error of order J^2,
// which falls 16-fold; a slip of first order would fall only 4-fold.
TEST(EphemerisAccuracy, TheOneDayErrorFallsTenfoldWithTheFieldDividedByFour) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  const ZonalSet set = ShippedSet();
  std::string text = "mu 398600.4418\nradius 6378.137\nsource EGM-96 divided by 4\n";
  char line[64];
  for (int n = 2; n <= set.highest; ++n) {
    std::snprintf(line, sizeof line, "J %d %.17g\n", n, set.J[n] / 4);
    text += line;
  }
  const std::string quarter = folder.path() + "/quarter.zonals";
  WriteWholeFile(quarter, text);
  for (const Orbit& orbit : {Orbits[7], Orbits[8]}) {
    int status = 0;
    const Json full = Compared({}, orbit.elements, status);
    const Json divided = Compared({"--zonals", quarter}, orbit.elements, status);
    ASSERT_TRUE(full.contains("comparison") && divided.contains("comparison")) << orbit.name;
    EXPECT_GE(FinalKm(full) / FinalKm(divided), 10)
        << orbit.name << ": " << FinalKm(full) << " km against " << FinalKm(divided) << " km";
  }
}

}  // namespace
