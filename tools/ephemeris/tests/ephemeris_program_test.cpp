// seminar-ephemeris as a program: help and version, the table, CSV and JSON
// of one ephemeris, a state as input, the theory without short-period terms,
// and every refusal with its status and a silent stdout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/refused_run.h"
#include "ephemeris_test_support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// All six elements are given, with the node, omega and M away from zero, so the start has
// components on every axis and mixed-up coordinates would show.
constexpr const char* Iss = "a=6778,e=0.0005,i=51.64,node=30,omega=80,M=10";

std::vector<double> Triple(const Json& json) {
  return {json[0].get<double>(), json[1].get<double>(), json[2].get<double>()};
}

// There is no NEED_REAL_RUN() and the folder is empty: help and version have to work without any
// series file.
TEST(EphemerisProgram, HelpAndVersionGoToStdout) {
  ScratchFolder folder;
  for (const char* asked : {"-h", "--help"}) {
    ProgramOutcome help = RunEphemeris(folder.path(), {asked});
    EXPECT_EQ(help.status, 0) << asked;
    EXPECT_EQ(help.output.rfind("usage: seminar-ephemeris", 0), 0u) << asked;
    EXPECT_TRUE(help.errors.empty()) << asked;
  }
  ProgramOutcome version = RunEphemeris(folder.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "seminar-ephemeris 1.0\n");
}

// A circular equatorial orbit starts on the x axis with the circular speed
// along y; one sample per step and the end; the JSON keys as documented.
TEST(EphemerisProgram, TheJsonSamplesHoldTheStateAndBothSetsOfElements) {
  NEED_REAL_RUN();
  // --mean takes the given elements as mean ones and --no-short-period adds nothing to them, so
  // the first state follows directly from a = 7000 km and can be held to rounding.
  ProgramOutcome run = RunEphemeris(RealRun(), {"--orbit", "a=7000,e=0,i=0", "--mean", "--no-short-period", "--days",
                                                "0.1", "--step", "1000", "--json"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json json = Json::parse(run.output);
  const Json& samples = json["samples"];
  // 8640 s in steps of 1000 s: 0, 1000, ..., 8000 and the end.
  ASSERT_EQ(samples.size(), 10u);
  EXPECT_EQ(samples.back()["t_s"].get<double>(), 8640);
  const std::vector<double> position = Triple(samples[0]["position_km"]);
  const std::vector<double> velocity = Triple(samples[0]["velocity_km_s"]);
  // The circular speed sqrt(mu / a): with mu = 398600.4418 it is sqrt(56.943), about 7.546 km/s.
  const double speed = std::sqrt(ShippedSet().mu / 7000);
  EXPECT_NEAR(position[0], 7000, 1e-9);
  EXPECT_NEAR(position[1], 0, 1e-9);
  EXPECT_NEAR(velocity[1], speed, 1e-12);
  EXPECT_NEAR(velocity[2], 0, 1e-12);
  for (const Json& sample : samples) {
    for (const char* set : {"osculating", "mean"}) {
      for (const char* key : {"a_km", "e", "i_deg", "node_deg", "omega_deg", "M_deg"}) {
        EXPECT_TRUE(sample[set][key].is_number()) << set << " " << key;
      }
    }
    // Without short-period terms the osculating elements are the mean ones.
    EXPECT_EQ(sample["osculating"], sample["mean"]);
  }
  // An empty list would let the loop below pass without testing anything. The call has no
  // --compare, so checks are expected of a plain ephemeris too.
  ASSERT_FALSE(json["checks"].empty());
  for (const Json& check : json["checks"]) EXPECT_TRUE(check["passed"].get<bool>()) << check["name"];
}

TEST(EphemerisProgram, TheCsvFileAndTheTableHoldTheJsonSamples) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  const std::string csv = folder.path() + "/iss.csv";
  const std::vector<std::string> call = {RealRun(), "--orbit", Iss, "--days", "0.5", "--step", "600", "--csv", csv};
  // A copy, so that the same call can be repeated below without --json for the table.
  std::vector<std::string> withJson = call;
  withJson.push_back("--json");
  ProgramOutcome json = RunEphemeris(folder.path(), withJson);
  ASSERT_EQ(json.status, 0) << json.errors;
  // Stored by value: the parsed document is a temporary, and a reference to its "samples" would
  // dangle after this statement.
  const Json samples = Json::parse(json.output)["samples"];
  // Read before the table run, which is given the same --csv path, so the rows compared come from
  // the same run as the JSON.
  std::istringstream lines(ReadWholeFile(csv));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "t_s,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,a_km,e,i_deg,node_deg,omega_deg,M_deg,"
            "mean_a_km,mean_e,mean_i_deg,mean_node_deg,mean_omega_deg,mean_M_deg");
  std::size_t rows = 0;
  // The bound is tested before samples[rows] is used and stops a file with too many rows; the
  // count after the loop catches one with too few. Half a day in steps of 600 s is 72 steps, which
  // end on the span itself, so 73 rows.
  for (; std::getline(lines, line); ++rows) {
    ASSERT_LT(rows, samples.size());
    std::vector<double> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(std::stod(cell));
    // The time, six state components and two sets of six elements make 19 columns. The cells
    // compared are the time, the first and last of the state and the first of each element set, so
    // a shifted group is noticed.
    ASSERT_EQ(cells.size(), 19u) << line;
    const Json& s = samples[rows];
    EXPECT_NEAR(cells[0], s["t_s"].get<double>(), 1e-6);
    EXPECT_NEAR(cells[1], s["position_km"][0].get<double>(), 1e-7);
    EXPECT_NEAR(cells[6], s["velocity_km_s"][2].get<double>(), 1e-10);
    EXPECT_NEAR(cells[7], s["osculating"]["a_km"].get<double>(), 1e-7);
    EXPECT_NEAR(cells[13], s["mean"]["a_km"].get<double>(), 1e-7);
  }
  EXPECT_EQ(rows, samples.size());
  ProgramOutcome text = RunEphemeris(folder.path(), call);
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find("checks:"), std::string::npos);
  // A heading line, and one line per sample that starts with its time.
  EXPECT_NE(text.output.find("\n   43200.000 "), std::string::npos) << text.output.substr(0, 2000);
}

// The state of the elements' start gives the same ephemeris as the elements.
TEST(EphemerisProgram, AStateGivesTheEphemerisOfItsElements) {
  NEED_REAL_RUN();
  ProgramOutcome orbit = RunEphemeris(RealRun(), {"--orbit", Iss, "--step", "3600", "--json"});
  ASSERT_EQ(orbit.status, 0) << orbit.errors;
  const Json samples = Json::parse(orbit.output)["samples"];
  const std::vector<double> r = Triple(samples[0]["position_km"]), v = Triple(samples[0]["velocity_km_s"]);
  char list[256];
  // 17 significant digits let each double be read back unchanged, so the second run starts from
  // the very state the first one printed. Six such numbers with their keys fit well within the 256
  // bytes.
  std::snprintf(list, sizeof list, "x=%.17g,y=%.17g,z=%.17g,vx=%.17g,vy=%.17g,vz=%.17g", r[0], r[1], r[2], v[0], v[1],
                v[2]);
  ProgramOutcome state = RunEphemeris(RealRun(), {"--state", list, "--step", "3600", "--json"});
  ASSERT_EQ(state.status, 0) << state.errors;
  const Json again = Json::parse(state.output)["samples"];
  ASSERT_EQ(again.size(), samples.size());
  const std::vector<double> end = Triple(samples.back()["position_km"]), endAgain = Triple(again.back()["position_km"]);
  // The last sample is the sensitive one: a small error in the recovered a changes the mean motion
  // and grows along the track with time. The bound of 1e-5 km is 1 cm.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(endAgain[c], end[c], 1e-5) << c;
}

// The program is started in `folder`, so a refusal whose arguments name no run folder still finds
// the series files there.
void ExpectRefused(const std::string& folder, const Refusal& refusal) {
  ExpectRefusedRun(RunEphemeris(folder, refusal.arguments), refusal);
}

TEST(EphemerisProgram, EveryRefusalHasItsStatusAndPrintsNothingOnStdout) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  // With the series files in place, a refusal in the table cannot come from their absence; the
  // entry about missing series names another folder for that reason.
  for (const char* name : {"lect0301.rez", "lect0302.rez"}) {
    fs::copy_file(fs::path(RealRun()) / name, fs::path(folder.path()) / name);
  }
  const std::string bad = folder.path() + "/bad.zonals";
  // The set is well formed up to its last line, so the reader has to get as far as "oops" to
  // refuse it.
  WriteWholeFile(bad, "mu 398600.4418\nradius 6378.137\nsource test\nJ 2 1.08e-3\nJ 3 oops\n");
  // A valid orbit, so in the entries that use it unchanged the refusal must come from what is
  // added.
  const std::string leo = "a=7000,e=0.001,i=30";
  // Most values lie just past one limit. a = 7000 with e = 0.2 has its perigee at 5600 km, below
  // the radius of 6378 km. At 7000 km the escape speed is about 10.67 km/s, so 11 km/s is no
  // ellipse. Purely radial motion has no angular momentum. Ten days at 1 s would be 864001
  // samples, over the limit of 200000.
  const Refusal refusals[] = {
      {"no orbit", {}, 64, "one of --orbit, --state is needed"},
      {"orbit and state", {"--orbit", leo, "--state", "x=7000,y=0,z=0,vx=0,vy=7.5,vz=0"}, 64, "only one"},
      {"unknown option", {"--orbit", leo, "--speed"}, 64, "unexpected argument '--speed'"},
      {"option given twice", {"--orbit", leo, "--days", "1", "--days", "2"}, 64, "unexpected argument '--days'"},
      {"unknown key", {"--orbit", leo + ",w=3"}, 64, "\"w\""},
      {"missing key", {"--orbit", "a=7000,e=0"}, 64, "\"i\""},
      {"state key missing", {"--state", "x=7000,y=0,z=0,vx=0,vy=7.5"}, 64, "\"vz\""},
      {"state key of an orbit", {"--state", "x=7000,y=0,z=0,vx=0,vy=7.5,vz=0,a=3"}, 64, "\"a\""},
      {"not a number", {"--orbit", "a=7000x,e=0,i=10"}, 64, "7000x"},
      {"e of 1", {"--orbit", "a=7000,e=1,i=10"}, 64, "e must"},
      {"i above 180", {"--orbit", "a=7000,e=0,i=181"}, 64, "i must"},
      {"a below the radius", {"--orbit", "a=6000,e=0,i=10"}, 64, "radius"},
      {"perigee inside the sphere", {"--orbit", "a=7000,e=0.2,i=10"}, 64, "perigee"},
      {"state inside the sphere", {"--state", "x=6000,y=0,z=0,vx=0,vy=8.2,vz=0"}, 64, "perigee"},
      {"state not an ellipse", {"--state", "x=7000,y=0,z=0,vx=0,vy=11,vz=0"}, 64, "not an ellipse"},
      {"a beyond the range of doubles", {"--orbit", "a=1e300,e=0,i=10"}, 64, "overflow"},
      {"state of no angular momentum", {"--state", "x=7000,y=0,z=0,vx=1,vy=0,vz=0"}, 64, "angular momentum"},
      {"mean with a state", {"--state", "x=7000,y=0,z=0,vx=0,vy=7.5,vz=0", "--mean"}, 64, "--mean"},
      {"days of zero", {"--orbit", leo, "--days", "0"}, 64, "--days"},
      {"days beyond 1000", {"--orbit", leo, "--days", "1000.5"}, 64, "--days"},
      {"step of zero", {"--orbit", leo, "--step", "0"}, 64, "--step"},
      {"step not a number", {"--orbit", leo, "--step", "1m"}, 64, "--step"},
      {"too many samples", {"--orbit", leo, "--days", "10", "--step", "1"}, 64, "200000 samples"},
      {"degree 14", {"--orbit", leo, "--degrees", "14"}, 64, "--degrees"},
      {"degree beyond the set", {"--orbit", leo, "--degrees", "9"}, 64, "J_n up to n = 6"},
      {"figures without compare", {"--orbit", leo, "--figures", "f"}, 64, "--figures"},
      {"zonal set missing", {"--orbit", leo, "--zonals", folder.path() + "/none"}, 2, "none"},
      {"zonal set malformed", {"--orbit", leo, "--zonals", bad}, 64, "bad.zonals:"},
      {"series missing", {"/nonexistent-folder", "--orbit", leo}, 2, "lect0302.rez"},
      {"csv not writable", {"--orbit", leo, "--csv", folder.path() + "/no/such/folder/x.csv"}, 2, "--csv"},
      {"figures not writable",
       {"--orbit", leo, "--compare", "--step", "3600", "--figures", bad + "/figures"},
       2,
       "cannot write"},
  };
  // Status 64 stands for a call or a zonal set that is wrong in itself, 2 for a file that cannot
  // be read or written. The last entry asks for a folder below bad.zonals, a regular file, so it
  // cannot be created.
  for (const Refusal& refusal : refusals) ExpectRefused(folder.path(), refusal);
}

// In a field far too strong for a first-order theory (J2 = 2) the mean
// elements of an osculating start do not converge: a refusal naming the orbit.
TEST(EphemerisProgram, MeanElementsThatDoNotConvergeAreRefusedWithStatusOne) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  const std::string strong = folder.path() + "/strong.zonals";
  // By the formula (3/2) J2 R²/a sin² i, the swing of a at 7000 km and 50° would be about 10200
  // km, more than a itself, so the correction is no longer small.
  WriteWholeFile(strong, "mu 398600.4418\nradius 6378.137\nsource a field too strong\nJ 2 2\n");
  // The call and its files are valid here, so the expected status is 1, apart from the 64 and 2 of
  // the refusals above.
  ExpectRefused(folder.path(), {"no convergence",
                                {RealRun(), "--orbit", "a=7000,e=0.01,i=50", "--zonals", strong},
                                1,
                                "the osculating orbit a = 7000 km, e = 0.01, i = 50 deg do not converge"});
}

// Degrees 12 and 13 come from lect0301.rez; a cut series file is named.
TEST(EphemerisProgram, ADamagedSeriesFileIsNamedWithStatusTwo) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  const std::string integrated = ReadWholeFile(RealRun() + "/lect0302.rez");
  // The file loses its last 300 bytes and must be longer than that for the subtraction to hold.
  // lect0301.rez is copied whole, so the error can only concern this one.
  WriteWholeFile(folder.path() + "/lect0302.rez", integrated.substr(0, integrated.size() - 300));
  fs::copy_file(fs::path(RealRun()) / "lect0301.rez", fs::path(folder.path()) / "lect0301.rez");
  ProgramOutcome run = RunEphemeris(folder.path(), {"--orbit", "a=7000,e=0.01,i=30"});
  EXPECT_EQ(run.status, 2);
  // Nothing may reach stdout before the series are read in full, or a consumer of the output would
  // get part of an ephemeris.
  EXPECT_TRUE(run.output.empty());
  EXPECT_NE(run.errors.find("lect0302.rez"), std::string::npos) << run.errors;
}

}  // namespace
