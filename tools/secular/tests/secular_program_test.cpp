// seminar-secular as a program: its answers on a real run, its propagation
// and figure, its JSON, and every refusal with its status and a silent stdout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "common/refused_run.h"
#include "secular_test_support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A folder with the two series files of the real run.
void CopySeries(const std::string& folder) {
  // Tests damage or delete these copies, so the real run itself stays untouched. The target folder
  // must exist, and RealRun() must not be empty.
  for (const char* name : {"lect0301.rez", "lect0302.rez"}) {
    fs::copy_file(fs::path(RealRun()) / name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
  }
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and let the test run on.
#define NEED_REAL_RUN() \
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build"

TEST(SecularProgram, HelpAndVersionGoToStdout) {
  ScratchFolder folder;
  for (const char* asked : {"-h", "--help"}) {
    ProgramOutcome help = RunSecular(folder.path(), {asked});
    EXPECT_EQ(help.status, 0) << asked;
    // rfind with position 0 can match at the start of the text alone, so this asks for a prefix
    // without searching the whole help.
    EXPECT_EQ(help.output.rfind("usage: seminar-secular", 0), 0u) << asked;
    EXPECT_TRUE(help.errors.empty()) << asked;
  }
  ProgramOutcome version = RunSecular(folder.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "seminar-secular 1.0\n");
  EXPECT_TRUE(version.errors.empty());
}

TEST(SecularProgram, TheNodeOfTheIssRegressesByAboutFiveDegreesADay) {
  NEED_REAL_RUN();
  // The first argument is the folder the program runs in, and with no DIRECTORY given the series
  // files are read from there. The band below, -4.997 to -4.993, excludes the -4.998 of J2 alone,
  // so losing the higher degrees would fail the test.
  ProgramOutcome run = RunSecular(RealRun(), {"--orbit", "a=6778,e=0.0005,i=51.64", "--json"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json json = Json::parse(run.output);
  // -(3/2) n J2 (R/p)^2 cos i = -4.998 deg/day for J2 alone; J4 and J6 add about +0.003.
  EXPECT_NEAR(json["rates"]["node_deg_per_day"].get<double>(), -4.995, 0.002);
  for (const char* key :
       {"node_deg_per_day", "perigee_deg_per_day", "mean_anomaly_deg_per_day", "e_per_day", "i_deg_per_day"}) {
    EXPECT_TRUE(json["rates"].contains(key)) << key;
    EXPECT_TRUE(json["by_degree"][0].contains(key)) << key;
  }
  // Without --degrees the run uses the whole set, J2 to J6, which makes five entries, with J2
  // first.
  EXPECT_EQ(json["by_degree"].size(), 5u);
  EXPECT_EQ(json["by_degree"][0]["n"], 2);
  // The minimum keeps the loop after it from passing on an empty list of checks.
  ASSERT_GE(json["checks"].size(), 3u);
  for (const Json& check : json["checks"]) EXPECT_TRUE(check["passed"].get<bool>()) << check["name"];
}

TEST(SecularProgram, DesignCallsGiveTheirQuantity) {
  NEED_REAL_RUN();
  // The key names the JSON field to read. The expected value and tolerance are in that field's
  // unit, degrees or a plain eccentricity.
  struct Case {
    std::vector<std::string> arguments;
    const char* key;
    double expected, tolerance;
  };
  // The critical inclination is limited to degree 2 because 63.4349488 holds for J2 alone. The
  // other two use the full set at 800 km, 6378.137 + 800 = 7178.137, so their tolerances are
  // wider.
  const Case cases[] = {
      {{"--critical-inclination", "a=7000,e=0.01", "--degrees", "2"}, "inclination_deg", 63.4349488, 1e-7},
      {{"--sun-synchronous", "a=7178.137,e=0"}, "inclination_deg", 98.6, 0.05},
      {{"--frozen", "a=7178.137,i=98.6"}, "eccentricity", 0.0011, 0.0002},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--json");
    ProgramOutcome run = RunSecular(RealRun(), arguments);
    ASSERT_EQ(run.status, 0) << c.arguments[0] << run.errors;
    const Json json = Json::parse(run.output);
    EXPECT_NEAR(json[c.key].get<double>(), c.expected, c.tolerance) << c.arguments[0];
    EXPECT_TRUE(json.contains("rates"));
    for (const Json& check : json["checks"]) EXPECT_TRUE(check["passed"].get<bool>()) << check["name"];
  }
  ProgramOutcome frozen = RunSecular(RealRun(), {"--frozen", "a=7178.137,i=98.6", "--json"});
  EXPECT_EQ(Json::parse(frozen.output)["omega_deg"].get<double>(), 90);
}

TEST(SecularProgram, AQuantityThatDoesNotExistEndsWithStatusOne) {
  NEED_REAL_RUN();
  // The request is well formed but has no answer, so the status is 1 and the explanation goes to
  // stdout, unlike the refusals with 64 or 2, which leave stdout empty.
  ProgramOutcome sun = RunSecular(RealRun(), {"--sun-synchronous", "a=20000,e=0"});
  EXPECT_EQ(sun.status, 1);
  EXPECT_NE(sun.output.find("no solution"), std::string::npos);
  // Cutting the model to degree 2 removes J3 and J5, and with them the long-period terms that
  // could hold the perigee still.
  ProgramOutcome frozen = RunSecular(RealRun(), {"--frozen", "a=7178,i=98.6", "--degrees", "2"});
  EXPECT_EQ(frozen.status, 1);
}

TEST(SecularProgram, APropagationOfThreeDaysAgreesWithTheRatesAndIsDrawn) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  // The figure goes below the working folder by default, so the run works on copies in a scratch
  // folder instead of writing into the real run.
  CopySeries(folder.path());
  ProgramOutcome run =
      RunSecular(folder.path(), {"--orbit", "a=7500,e=0.05,i=40,omega=30", "--propagate", "3", "--json"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json json = Json::parse(run.output);
  const Json& p = json["propagation"];
  // These must hold before the differences are read: a rate that was not compared would leave the
  // loop below nothing meaningful to test.
  ASSERT_TRUE(p["node"]["compared"].get<bool>());
  ASSERT_TRUE(p["perigee"]["compared"].get<bool>());
  for (const char* element : {"node", "perigee"}) {
    EXPECT_LE(std::fabs(p[element]["difference_deg_per_day"].get<double>()),
              p[element]["tolerance_deg_per_day"].get<double>())
        << element;
  }
  // Counts the checks whose name holds "drift". There must be one for the node and one for the
  // perigee, so a dropped check is noticed even when the rest pass.
  int drift = 0;
  for (const Json& check : json["checks"]) {
    EXPECT_TRUE(check["passed"].get<bool>()) << check["name"];
    drift += check["name"].get<std::string>().find("drift") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(drift, 2);
  // A null figure is accepted, since the numerical comparison stands without a drawing. When a
  // path is given, the file must hold more than 1000 bytes.
  if (!p["figure"].is_null()) {
    EXPECT_GT(fs::file_size(p["figure"].get<std::string>()), 1000u);
    // The scratch path may run through a symbolic link, so it is resolved with canonical before it
    // is compared with the path reported.
    EXPECT_EQ(fs::path(p["figure"].get<std::string>()).parent_path(), fs::canonical(folder.path()) / "secular-plots");
  }
}

TEST(SecularProgram, TheShippedSetIsFoundFromAnyFolder) {
  NEED_REAL_RUN();
  ScratchFolder elsewhere;
  // The working folder holds neither series nor zonal set. The DIRECTORY argument supplies the
  // series, and with no --zonals the program must locate its own set, recognised by its name in
  // the report.
  ProgramOutcome run = RunSecular(elsewhere.path(), {RealRun(), "--orbit", "a=7000,e=0.001,i=30"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("EGM-96"), std::string::npos);
  // The flag --json takes no value: the folder after it is the DIRECTORY.
  ProgramOutcome json = RunSecular(elsewhere.path(), {"--json", RealRun(), "--orbit", "a=7000,e=0.001,i=30"});
  ASSERT_EQ(json.status, 0) << json.errors;
  EXPECT_TRUE(Json::parse(json.output).contains("rates"));
}

// Joins the program to the shared check: it runs the refusal's arguments in the given folder and
// hands over the outcome with the status and message the refusal expects.
void ExpectRefused(const std::string& folder, const Refusal& refusal) {
  ExpectRefusedRun(RunSecular(folder, refusal.arguments), refusal);
}

// The misuses that the shared reading of a command line names, before any file is read.
TEST(SecularProgram, AMisusedCommandLineIsNamedInOneLineWithStatus64) {
  // The folder stays empty and the real run is not required, because these refusals must not
  // depend on a series file being there.
  ScratchFolder folder;
  // The wording depends on position: '--speed' is an unknown argument when it comes first and an
  // unexpected one after a task. A repeated option or flag is reported as unexpected too, so the
  // first value is not silently replaced.
  const Refusal refusals[] = {
      {"unknown first argument", {"--speed"}, 64, "unknown argument '--speed'"},
      {"unknown option", {"--orbit", "a=7000,e=0,i=10", "--speed"}, 64, "unexpected argument '--speed'"},
      {"task without its orbit", {"--frozen"}, 64, "'--frozen' needs an orbit a=KM,i=DEG"},
      {"empty orbit", {"--orbit", ""}, 64, "bad orbit ''"},
      {"option given twice",
       {"--orbit", "a=7000,e=0,i=10", "--degrees", "2", "--degrees", "3"},
       64,
       "unexpected argument '--degrees'"},
      {"flag given twice", {"--orbit", "a=7000,e=0,i=10", "--json", "--json"}, 64, "unexpected argument '--json'"},
      {"second directory", {".", "..", "--orbit", "a=7000,e=0,i=10"}, 64, "unexpected argument '..'"},
      {"empty directory", {"", "--orbit", "a=7000,e=0,i=10"}, 64, "unknown argument ''"},
      {"help after a task", {"--orbit", "a=7000,e=0,i=10", "--help"}, 64, "unexpected argument '--help'"},
      {"empty zonal set name", {"--orbit", "a=7000,e=0,i=10", "--zonals", ""}, 64, "bad file name ''"},
      {"zonal set name missing", {"--orbit", "a=7000,e=0,i=10", "--zonals"}, 64, "'--zonals' needs a FILE"},
  };
  for (const Refusal& refusal : refusals) ExpectRefused(folder.path(), refusal);
}

TEST(SecularProgram, EveryRefusalHasItsStatusAndPrintsNothingOnStdout) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  CopySeries(folder.path());
  const std::string bad = folder.path() + "/bad.zonals";
  // A complete set with J2 as its highest degree. Appending a line to it yields most of the
  // malformed sets below.
  const std::string base = "mu 398600.4418\nradius 6378.137\nsource test\nJ 2 1.08e-3\n";
  // Several rows sit on a limit: e = 1 and a equal to the radius are refused, not just values
  // beyond them. Degree 14 exceeds what the program accepts, while 9 is accepted as a number but
  // exceeds the set's J6. At 42164 km a revolution takes nearly a day, so 1.5 days falls short of
  // two.
  const Refusal refusals[] = {
      {"no task", {}, 64, "needed"},
      {"unknown option", {"--orbit", "a=7000,e=0,i=10", "--speed"}, 64, "--speed"},
      {"degree not a number", {"--orbit", "a=7000,e=0,i=10", "--degrees", "+4"}, 64, "--degrees"},
      {"figures without propagate", {"--orbit", "a=7000,e=0,i=10", "--figures", "f"}, 64, "--figures"},
      {"unknown key", {"--orbit", "a=7000,e=0,i=10,w=3"}, 64, "\"w\""},
      {"key not of the task", {"--frozen", "a=7000,e=0.1"}, 64, "\"e\""},
      {"missing key", {"--orbit", "a=7000,e=0"}, 64, "\"i\""},
      {"not a number", {"--orbit", "a=7000x,e=0,i=10"}, 64, "7000x"},
      {"e of 1", {"--orbit", "a=7000,e=1,i=10"}, 64, "e must"},
      {"negative e", {"--orbit", "a=7000,e=-0.1,i=10"}, 64, "e must"},
      {"a below the radius", {"--orbit", "a=6000,e=0,i=10"}, 64, "radius"},
      {"a at the radius", {"--sun-synchronous", "a=6378.137,e=0"}, 64, "radius"},
      {"i above 180", {"--orbit", "a=7000,e=0,i=181"}, 64, "i must"},
      {"degree 1", {"--orbit", "a=7000,e=0,i=10", "--degrees", "1"}, 64, "--degrees"},
      {"degree 14", {"--orbit", "a=7000,e=0,i=10", "--degrees", "14"}, 64, "--degrees"},
      {"degree beyond the set", {"--orbit", "a=7000,e=0,i=10", "--degrees", "9"}, 64, "J_n up to n = 6"},
      {"days of zero", {"--orbit", "a=7000,e=0,i=10", "--propagate", "0"}, 64, "--propagate"},
      {"two tasks", {"--orbit", "a=7000,e=0,i=10", "--frozen", "a=7000,i=10"}, 64, "only one"},
      {"propagate without orbit", {"--frozen", "a=7000,i=10", "--propagate", "1"}, 64, "--propagate"},
      {"span below two revolutions", {"--orbit", "a=42164,e=0,i=10", "--propagate", "1.5"}, 64, "two revolutions"},
      {"perigee inside the sphere", {"--orbit", "a=7000,e=0.2,i=10", "--propagate", "1"}, 64, "perigee"},
      {"zonal set missing", {"--orbit", "a=7000,e=0,i=10", "--zonals", folder.path() + "/none"}, 2, "none"},
      {"zonal set malformed", {"--orbit", "a=7000,e=0,i=10", "--zonals", bad}, 64, "bad.zonals:"},
      {"series missing", {"/nonexistent-folder", "--orbit", "a=7000,e=0,i=10"}, 2, "lect0302.rez"},
  };
  // Faults that add a line build on the base. Those that lack or alter a line are written out in
  // full, because appending could not produce them. The gap is J 4 following J 2 without J 3.
  const std::pair<const char*, std::string> zonalFaults[] = {
      {"unknown word", base + "g 9.81\n"},
      {"mu twice", base + "mu 1\n"},
      {"negative radius", "mu 1\nradius -1\nsource s\nJ 2 1e-3\n"},
      {"degree 14", base + "J 14 1e-9\n"},
      {"gap in the degrees", base + "J 4 1e-6\n"},
      {"value not a number", "mu 1\nradius 1\nsource s\nJ 2 1e-3x\n"},
      {"no source", "mu 1\nradius 1\nJ 2 1e-3\n"},
      {"no J", "mu 1\nradius 1\nsource s\n"},
  };
  for (const Refusal& refusal : refusals) {
    // The row for a malformed set expects this file, whose J 3 has no numeric value. The other
    // rows do not name it.
    WriteWholeFile(bad, base + "J 3 oops\n");
    ExpectRefused(folder.path(), refusal);
  }
  for (const auto& [what, text] : zonalFaults) {
    WriteWholeFile(bad, text);
    ProgramOutcome run = RunSecular(folder.path(), {"--orbit", "a=7000,e=0,i=10", "--zonals", bad});
    // A set that can be read but is malformed gives 64, whereas the missing set in the table above
    // gives 2.
    EXPECT_EQ(run.status, 64) << what << ": " << run.errors;
    EXPECT_TRUE(run.output.empty()) << what;
    EXPECT_NE(run.errors.find("bad.zonals"), std::string::npos) << what;
  }
}

// The text of the real run's lect0302.rez with one change.
std::string Changed(const std::string& text, const std::string& from, const std::string& to) {
  std::string changed = text;
  const std::size_t at = changed.find(from);
  // Replaces the first occurrence and returns the text unchanged when there is none, so a caller
  // must make sure the pattern is present.
  if (at != std::string::npos) changed.replace(at, from.size(), to);
  return changed;
}

TEST(SecularProgram, ADamagedSeriesFileIsNamedWithItsLineAndStatusTwo) {
  NEED_REAL_RUN();
  const std::string integrated = ReadWholeFile(RealRun() + "/lect0302.rez");
  // Line 3 is the first term of degree 2, of rate zero: Z.
  const std::string firstTerm = "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n";
  // If the line were absent, Changed would return the file intact, and the cases below would test
  // an undamaged series.
  ASSERT_NE(integrated.find(firstTerm), std::string::npos);
  struct Damage {
    const char* what;
    std::string text;
    const char* named;
  };
  // The inner Changed damages the single line and the outer one puts it back into the file. Each
  // replacement has the length of what it replaces, so the columns stay aligned and the value
  // itself is at fault. The cut file is matched by name without a line number.
  const Damage damages[] = {
      {"a Z term marked S", Changed(integrated, firstTerm, Changed(firstTerm, " Z\r", " S\r")), "lect0302.rez:3:"},
      {"a power of p/r0 not of its degree", Changed(integrated, firstTerm, Changed(firstTerm, "   -1", "   -3")),
       "lect0302.rez:3:"},
      {"a coefficient that does not read", Changed(integrated, firstTerm, Changed(firstTerm, "-0.5000", "-0.5x00")),
       "lect0302.rez:3:"},
      {"cut off", integrated.substr(0, integrated.size() - 300), "lect0302.rez"},
  };
  for (const Damage& damage : damages) {
    // Each damage gets a fresh folder, so one case cannot affect the next.
    ScratchFolder folder;
    CopySeries(folder.path());
    // This must follow CopySeries, which overwrites existing files and would restore the intact
    // series.
    WriteWholeFile(folder.path() + "/lect0302.rez", damage.text);
    ProgramOutcome run = RunSecular(folder.path(), {"--orbit", "a=7000,e=0.01,i=30"});
    EXPECT_EQ(run.status, 2) << damage.what;
    EXPECT_TRUE(run.output.empty()) << damage.what;
    EXPECT_NE(run.errors.find(damage.named), std::string::npos) << damage.what << ": " << run.errors;
  }
  // Degrees 12 and 13 come from lect0301.rez, which must then be there.
  ScratchFolder folder;
  CopySeries(folder.path());
  fs::remove(folder.path() + "/lect0301.rez");
  const std::string set = folder.path() + "/thirteen.zonals";
  std::string text = "mu 398600.4418\nradius 6378.137\nsource test\n";
  // The degrees run from 2 to 13 without a gap, since a gap would be refused with 64 before the
  // missing series could matter.
  for (int n = 2; n <= 13; ++n) text += "J " + std::to_string(n) + " 1e-6\n";
  WriteWholeFile(set, text);
  // No --degrees is given, so the set's highest degree, 13, applies and the removed file is
  // needed.
  ProgramOutcome without = RunSecular(folder.path(), {"--orbit", "a=7000,e=0.01,i=30", "--zonals", set});
  EXPECT_EQ(without.status, 2);
  EXPECT_NE(without.errors.find("lect0301.rez"), std::string::npos) << without.errors;
  // The same set capped at degree 11 needs lect0302.rez alone, so the run succeeds although the
  // other file is gone. The degree in use, not the set's highest, decides which series must exist.
  ProgramOutcome eleven =
      RunSecular(folder.path(), {"--orbit", "a=7000,e=0.01,i=30", "--zonals", set, "--degrees", "11"});
  EXPECT_EQ(eleven.status, 0) << eleven.errors;
}

}  // namespace
