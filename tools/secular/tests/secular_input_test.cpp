// seminar-secular on hostile input: every file it reads under the shared
// reading rule, untrusted bytes escaped in its messages and made valid in its
// JSON, and the answers that must not pass: values that are not finite, the
// inclination of 180 degrees, a perigee inside the sphere, a number beyond
// the range of a double, the frozen orbit of a nearly equatorial orbit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "field/element_rates.h"
#include "secular_test_support.h"
#include "support/units.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

#define NEED_REAL_RUN() \
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build"

const std::string ZonalBase = "mu 398600.4418\nradius 6378.137\nJ 2 1.0826267e-3\nJ 3 -2.5327e-6\n";

void CopySeries(const std::string& folder) {
  for (const char* name : {"lect0301.rez", "lect0302.rez"}) {
    fs::copy_file(fs::path(RealRun()) / name, fs::path(folder) / name, fs::copy_options::overwrite_existing);
  }
}

std::size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

bool HasRawControlOrBadByte(const std::string& text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if ((c < 0x20 && c != '\n') || c == 0x7F || c == 0xFF) return true;
  }
  return false;
}

TEST(SecularInput, AZonalSetThatIsNoRegularFileOrTooLargeIsRefusedAtOnceWithStatusTwo) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
  const std::string sparse = folder.File("sparse.zonals");
  const int descriptor = open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(ftruncate(descriptor, off_t{1} << 30), 0);
  close(descriptor);
  // Beyond the bound of 64 KiB by a byte: a line of 65537 bytes, never echoed whole.
  WriteWholeFile(folder.File("long.zonals"), std::string(65537, 'x'));
  const std::pair<std::string, const char*> cases[] = {
      {"/dev/zero", "/dev/zero: a character device, not a regular file"},
      {folder.File("pipe"), ": a FIFO, not a regular file"},
      {folder.path(), ": a directory, not a regular file"},
      {sparse, ": 1073741824 bytes, more than the bound of 65536 bytes"},
      {folder.File("long.zonals"), ": 65537 bytes, more than the bound of 65536 bytes"},
  };
  for (const auto& [path, what] : cases) {
    // The FIFO has no writer: were it opened for reading, the run would not end.
    ProgramOutcome run = RunSecular(folder.path(), {"--orbit", "a=7000,e=0,i=10", "--zonals", path});
    EXPECT_EQ(run.status, 2) << path << ": " << run.errors;
    EXPECT_TRUE(run.output.empty()) << path;
    EXPECT_EQ(Lines(run.errors), 1u) << path << ": " << run.errors;
    EXPECT_NE(
        run.errors.find(std::string("seminar-secular: the zonal set ") + (path == "/dev/zero" ? "" : path) + what),
        std::string::npos)
        << run.errors;
  }
}

TEST(SecularInput, UntrustedBytesInAMessageAreEscapedAndALongTextIsCut) {
  ScratchFolder folder;
  const std::string set = folder.File("bad\x1B[31m\xFF.zonals");
  struct Case {
    const char* what;
    std::string text;
    const char* shown;
  };
  const Case cases[] = {
      {"control bytes in a word", ZonalBase + "source s\nwo\x01rd\x1B 1\n", "unknown word \"wo\\x01rd\\x1B\""},
      {"bytes outside UTF-8 in a value", ZonalBase + "source s\nJ 4 \xC0\xAF\n", "J 4: \"\\xC0\\xAF\" is not"},
      {"a line of 60000 bytes", ZonalBase + "source s\n" + std::string(60000, 'w') + "\n", "... (60000 bytes)"},
  };
  for (const Case& c : cases) {
    WriteWholeFile(set, c.text);
    ProgramOutcome run = RunSecular(folder.path(), {"--orbit", "a=7000,e=0,i=10", "--zonals", set});
    EXPECT_EQ(run.status, 64) << c.what;
    EXPECT_TRUE(run.output.empty()) << c.what;
    EXPECT_EQ(Lines(run.errors), 1u) << c.what;
    EXPECT_FALSE(HasRawControlOrBadByte(run.errors)) << c.what << ": " << run.errors;
    EXPECT_NE(run.errors.find("bad\\x1B[31m\\xFF.zonals:"), std::string::npos) << c.what << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.shown), std::string::npos) << c.what << ": " << run.errors;
    EXPECT_LT(run.errors.size(), 1100u) << c.what;
  }
  // An argument's bytes likewise.
  ProgramOutcome run = RunSecular(folder.path(), {"--orbit", "a=7000,e=0,i=10,omega=\n\xFE"});
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(Lines(run.errors), 1u) << run.errors;
  EXPECT_NE(run.errors.find("\"\\x0A\\xFE\" is not a number"), std::string::npos) << run.errors;
}

TEST(SecularInput, TheJsonIsValidWhateverBytesTheNamesAndTheSourceHold) {
  NEED_REAL_RUN();
  ScratchFolder base;
  const std::string run = base.File("run\xFF\xFE");
  const std::string figures = base.File("figures\xC3");
  fs::create_directory(run);
  CopySeries(run);
  const std::string set = base.File("set\x80.zonals");
  WriteWholeFile(set, ZonalBase + "source caf\xE9 \x01 \xF0\x9F\x9B\xB0\n");
  ProgramOutcome result = RunSecular(base.path(), {run, "--orbit", "a=7500,e=0.05,i=40", "--zonals", set, "--json",
                                                   "--propagate", "1", "--figures", figures});
  ASSERT_EQ(result.status, 0) << result.errors;
  const Json json = Json::parse(result.output);
  EXPECT_EQ(json["zonals"]["source"], "caf\\xE9 \x01 \xF0\x9F\x9B\xB0");
  EXPECT_NE(json["zonals"]["file"].get<std::string>().find("set\\x80.zonals"), std::string::npos);
  EXPECT_NE(json["directory"].get<std::string>().find("run\\xFF\\xFE"), std::string::npos);
  EXPECT_NE(json["series"][0]["file"].get<std::string>().find("run\\xFF\\xFE/lect0302.rez"), std::string::npos);
  if (!json["propagation"]["figure"].is_null()) {
    EXPECT_NE(json["propagation"]["figure"].get<std::string>().find("figures\\xC3/"), std::string::npos);
  }
  // The text report shows the same names escaped.
  ProgramOutcome text = RunSecular(base.path(), {run, "--orbit", "a=7500,e=0.05,i=40", "--zonals", set});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_FALSE(HasRawControlOrBadByte(text.output));
  EXPECT_NE(text.output.find("caf\\xE9 \\x01 \xF0\x9F\x9B\xB0"), std::string::npos);
}

TEST(SecularInput, ANonFiniteValueIsAFailedCheckNeverAPass) {
  NEED_REAL_RUN();
  ScratchFolder folder;
  const std::pair<const char*, std::string> sets[] = {
      // The state overflows within the first revolution.
      {"J2 of 1e300", "mu 398600.4418\nradius 6378.137\nsource s\nJ 2 1e300\n"},
      // J6 of 1e300: the J2 checks pass, the rates of J6 overflow.
      {"J6 of 1e300", "mu 398600.4418\nradius 6378.137\nsource s\nJ 2 1e-3\nJ 3 0\nJ 4 0\nJ 5 0\nJ 6 1e300\n"},
  };
  for (const auto& [what, text] : sets) {
    WriteWholeFile(folder.File("huge.zonals"), text);
    ProgramOutcome run = RunSecular(RealRun(), {"--orbit", "a=7000,e=0.01,i=30", "--zonals", folder.File("huge.zonals"),
                                                "--propagate", "1", "--figures", folder.File("figures")});
    EXPECT_EQ(run.status, 1) << what << ": " << run.errors;
    EXPECT_EQ(run.output.find(" 0 failed"), std::string::npos) << what << ": " << run.output;
    EXPECT_NE(run.output.find("not finite"), std::string::npos) << what;
  }
}

// The keys of the five rates in the JSON.
const char* const RateKeys[] = {"node_deg_per_day", "perigee_deg_per_day", "mean_anomaly_deg_per_day", "e_per_day",
                                "i_deg_per_day"};

TEST(SecularInput, AnInclinationOf180DegreesIsUndefinedWhereZeroIs) {
  NEED_REAL_RUN();
  ProgramOutcome zero = RunSecular(RealRun(), {"--orbit", "a=7000,e=0.01,i=0,omega=30", "--json"});
  ProgramOutcome flat = RunSecular(RealRun(), {"--orbit", "a=7000,e=0.01,i=180,omega=30", "--json"});
  ASSERT_EQ(zero.status, 0) << zero.errors;
  ASSERT_EQ(flat.status, 0) << flat.errors;
  const Json a = Json::parse(zero.output), b = Json::parse(flat.output);
  int undefined = 0;
  for (const char* key : RateKeys) {
    EXPECT_EQ(a["long_period"][key].is_null(), b["long_period"][key].is_null()) << key;
    undefined += a["long_period"][key].is_null() ? 1 : 0;
    if (a["long_period"][key].is_null()) continue;
    // Turning the orbit over reverses the sense of the angles' rates: |rate| is the same.
    EXPECT_NEAR(std::fabs(a["long_period"][key].get<double>()), std::fabs(b["long_period"][key].get<double>()),
                1e-12 + 1e-9 * std::fabs(a["long_period"][key].get<double>()))
        << key;
  }
  EXPECT_GE(undefined, 1);
  // The J2 node rate -(3/2) n J2 (R/p)^2 cos i changes sign and keeps its size.
  EXPECT_NEAR(a["secular"]["node_deg_per_day"].get<double>(), -b["secular"]["node_deg_per_day"].get<double>(), 1e-9);
}

TEST(SecularInput, EveryRefusalOfAnOrbitOutsideTheRangeOfTheTheoryHasStatus64) {
  NEED_REAL_RUN();
  struct Case {
    std::vector<std::string> arguments;
    const char* named;
  };
  const Case cases[] = {
      {{"--orbit", "a=7000,e=0.2,i=10"}, "--orbit: the perigee a (1 - e) = 5600 km lies inside the radius"},
      {{"--critical-inclination", "a=7000,e=0.999"}, "--critical-inclination: the perigee"},
      {{"--sun-synchronous", "a=8000,e=0.3"}, "--sun-synchronous: the perigee"},
      // a^3 beyond the largest double (1.8e308) from a = 5.6e102 km on.
      {{"--orbit", "a=1e150,e=0,i=10"}, "a = 1e+150 km: overflow, a^3 exceeds the largest double"},
      {{"--frozen", "a=1e103,i=10"}, "overflow"},
      // n J2 (R/a)^2 = 2.6e7 a^-3.5 falls below 1e-290 from a = 9e84 km on.
      {{"--orbit", "a=1e90,e=0,i=10"}, "a = 1e+90 km: underflow, the J2 rates"},
  };
  for (const Case& c : cases) {
    ProgramOutcome run = RunSecular(RealRun(), c.arguments);
    EXPECT_EQ(run.status, 64) << c.arguments[1] << ": " << run.errors;
    EXPECT_TRUE(run.output.empty()) << c.arguments[1];
    EXPECT_EQ(Lines(run.errors), 1u) << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
  }
  ProgramOutcome far = RunSecular(RealRun(), {"--orbit", "a=1e80,e=0,i=10"});
  EXPECT_EQ(far.status, 0) << far.errors;
}

TEST(SecularInput, TheFrozenSearchFindsTheRootOfANearlyEquatorialOrbit) {
  NEED_REAL_RUN();
  const ZonalSet set = ShippedSet();
  // Every long-period term of the perigee rate holds sin i / e or e / sin i
  // (mathematics of section 6), so the frozen e falls in proportion to sin i.
  double ratio = 0;
  for (const char* i : {"0.1", "0.001", "1e-6"}) {
    const double sinI = std::sin(RadiansOfDegrees(std::stod(i)));
    for (const char* degrees : {"3", "6"}) {
      ProgramOutcome run =
          RunSecular(RealRun(), {"--frozen", std::string("a=7178.137,i=") + i, "--degrees", degrees, "--json"});
      ASSERT_EQ(run.status, 0) << i << ": " << run.errors;
      const Json json = Json::parse(run.output);
      const double e = json["eccentricity"].get<double>();
      EXPECT_EQ(json["omega_deg"].get<double>(), 90) << i;
      if (degrees[0] == '3') {
        // e = -(J3 / (2 J2)) (R/a) sin i to first order in e (Cook 1966), at omega = 90 deg for J3 < 0.
        const double e0 = -set.J[3] / (2 * set.J[2]) * set.radius / 7178.137 * sinI;
        EXPECT_NEAR(e, e0, 1e-4 * e0) << i;
      } else {
        if (ratio == 0) ratio = e / sinI;
        EXPECT_NEAR(e / sinI, ratio, 1e-4 * ratio) << i;
      }
    }
  }
}

TEST(SecularInput, TheJsonHoldsTheSecularTheLongPeriodAndTheTotalRatesApart) {
  NEED_REAL_RUN();
  ProgramOutcome run = RunSecular(RealRun(), {"--orbit", "a=7500,e=0.05,i=40,omega=30", "--json"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json json = Json::parse(run.output);
  auto expectParts = [](const Json& where, const std::string& name) {
    for (const char* key : RateKeys) {
      for (const char* part : {"secular", "long_period", "total"}) ASSERT_TRUE(where[part].contains(key)) << name;
      EXPECT_NEAR(where["total"][key].get<double>(),
                  where["secular"][key].get<double>() + where["long_period"][key].get<double>(),
                  1e-12 * (1 + std::fabs(where["total"][key].get<double>())))
          << name << " " << key;
    }
    // Only long-period terms move e and i.
    EXPECT_EQ(where["secular"]["e_per_day"].get<double>(), 0) << name;
    EXPECT_EQ(where["secular"]["i_deg_per_day"].get<double>(), 0) << name;
  };
  expectParts(json, "the orbit");
  for (const Json& degree : json["by_degree"]) expectParts(degree, "J" + std::to_string(degree["n"].get<int>()));
  // "rates" as before: the secular node, perigee and M, the long-period e and i.
  EXPECT_EQ(json["rates"]["node_deg_per_day"], json["secular"]["node_deg_per_day"]);
  EXPECT_EQ(json["rates"]["mean_anomaly_deg_per_day"], json["secular"]["mean_anomaly_deg_per_day"]);
  EXPECT_EQ(json["rates"]["e_per_day"], json["long_period"]["e_per_day"]);
  EXPECT_EQ(json["rates"]["long_period"], json["long_period"]);
  // The mean anomaly's secular rate holds the mean motion.
  EXPECT_NEAR(json["secular"]["mean_anomaly_deg_per_day"].get<double>(), json["mean_motion_deg_per_day"].get<double>(),
              0.01 * json["mean_motion_deg_per_day"].get<double>());
}

}  // namespace
