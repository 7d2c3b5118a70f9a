// The chapter docs/secular.md and the README's paragraph on seminar-secular held to
// the program: every command the chapter shows is run as written, from a folder
// with the run's files in out/, and every figure it states is recomputed, by hand
// from the shipped set where the chapter works by hand, else from the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/guide_text.h"
#include "secular_test_support.h"
#include "support/units.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kChapter = "docs/secular.md";

// The command lines the chapter shows, "bin/seminar-secular out ...", each as its arguments.
std::vector<std::vector<std::string>> ChapterCommands() { return ShownCommands(kChapter, "    bin/seminar-secular "); }

// A folder like the project's after scripts/run.sh: the run's files in out/.
class ChapterFolder {
 public:
  // The files are copied out of RealRun(), so a test has to pass NEED_REAL_RUN before it creates
  // this folder; a missing file throws from copy_file.
  ChapterFolder() {
    fs::create_directory(fs::path(folder_.path()) / "out");
    for (const char* name : {"lect0301.rez", "lect0302.rez"})
      fs::copy_file(fs::path(RealRun()) / name, fs::path(folder_.path()) / "out" / name);
  }
  // The chapter's command whose task option is `task`, run as written (with
  // --json, its figures as numbers); the test fails when the chapter has none.
  ProgramOutcome Run(const std::string& task, bool json, const std::string& extra = "") {
    // The loop takes a copy of the arguments because "--json" may be appended to them before the
    // run.
    for (std::vector<std::string> arguments : ChapterCommands()) {
      // The first argument is the run's folder and the second the task option.
      if (arguments.size() < 2 || arguments[1] != task) continue;
      // With `extra` given, the command is picked by its last argument, so "10" finds the one that
      // ends in 10. Without it the command must have exactly three arguments, folder, option and
      // value, which passes over longer variants of the same task.
      if (!extra.empty() && arguments.back() != extra) continue;
      if (extra.empty() && arguments.size() != 3) continue;
      if (json) arguments.push_back("--json");
      return RunSecular(folder_.path(), arguments);
    }
    ADD_FAILURE() << kChapter << " shows no command bin/seminar-secular out " << task << " ... " << extra;
    // The status -1 makes a caller's test for 0 fail too, as ADD_FAILURE records the failure but
    // does not stop the test.
    return {-1, "", ""};
  }
  std::string File(const std::string& name) const { return folder_.File(name); }

 private:
  ScratchFolder folder_{"seminar-secular-chapter"};
};

// GTEST_SKIP returns from the function it stands in, so this is a macro for use directly in a
// test's body; inside a helper it would leave only the helper.
#define NEED_REAL_RUN() \
  if (RealRun().empty()) GTEST_SKIP() << "the seminar is not part of this build"

// The sign is taken from x before rounding and written as the typographic minus: -4.98765 with 3
// decimals gives "−4.988", and -0.0004 gives "−0.000". With `plus` a value that is not negative
// gets a "+".
std::string Fixed(double x, int decimals, bool plus = false) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(x));
  return (x < 0 ? "−" : plus ? "+" : "") + std::string(text);
}

// %.9g as the program prints its rates.
std::string PrintedAscii(double x) {
  char text[64];
  // The hyphen of snprintf is kept, since this form is searched for in the program's own output.
  std::snprintf(text, sizeof text, "%.9g", x);
  return text;
}

// The same with the typographic minus, as the chapter writes it.
std::string Printed(double x) { return x < 0 ? "−" + PrintedAscii(-x) : PrintedAscii(x); }

// x as "m·10⁻ᵏ" with the given significant digits, the exponent in superscript.
std::string Power10(double x, int digits) {
  // A superscript digit takes several bytes in UTF-8, so the table holds strings, indexed by the
  // digit.
  static const char* const superscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  // The floor puts the mantissa between 1 and 10 for small numbers too: 0.00108 has the logarithm
  // -2.97, hence the exponent -3 and the mantissa 1.08. x must not be zero, which has no
  // logarithm.
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  double mantissa = x / std::pow(10.0, exponent);
  // Rounding can carry the mantissa up to 10. With 3 digits 9.996 becomes 999.6, which rounds to
  // 1000, so the mantissa is divided once more and the text is "1.00·10¹" and not "10.00·10⁰".
  if (std::fabs(std::round(mantissa * std::pow(10.0, digits - 1))) >= std::pow(10.0, digits)) {
    mantissa /= 10;
    ++exponent;
  }
  std::string text = Fixed(mantissa, digits - 1) + "·10" + (exponent < 0 ? "⁻" : "");
  for (char c : std::to_string(std::abs(exponent))) text += superscript[c - '0'];
  return text;
}

// The key is read from the degree's own entry, where the node and perigee rates are the secular
// ones. An undefined rate is null there, and get<double> throws on it.
double RateOfDegree(const Json& run, int n, const char* key) {
  for (const Json& degree : run["by_degree"])
    if (degree["n"] == n) return degree[key].get<double>();
  ADD_FAILURE() << "no degree " << n;
  return 0;
}

// This needs the chapter's text alone, so it also runs where the seminar is not part of the build.
// The minimum count keeps the loop from passing on an empty list.
TEST(SecularChapter, ShowsOnlyCommandsOfTheProgramOnTheRunsFolder) {
  std::vector<std::vector<std::string>> commands = ChapterCommands();
  EXPECT_GE(commands.size(), 5u);
  for (const std::vector<std::string>& arguments : commands) EXPECT_EQ(arguments.front(), "out");
}

// Section 5: the ISS by hand from the shipped set, and the program's figures.
TEST(SecularChapter, TheWorkedExampleIsTheShippedSetAndTheProgram) {
  NEED_REAL_RUN();
  ChapterFolder folder;
  // The command is run twice: the text form shows the rate as a person sees it, the JSON form
  // gives the figures as numbers to compute with.
  ProgramOutcome text = folder.Run("--orbit", false);
  ASSERT_EQ(text.status, 0) << text.errors;
  Json run = Json::parse(folder.Run("--orbit", true).output);
  const ZonalSet set = ShippedSet();
  const double a = 6778, e = 0.0005, i = RadiansOfDegrees(51.64);
  const double n0 = std::sqrt(set.mu / (a * a * a)), n0Degrees = DegreesPerDay(n0);
  const double p = a * (1 - e * e), rp2 = (set.radius / p) * (set.radius / p);
  // This is the first-order J2 rate of the node, negative for an inclination below 90°. With the
  // Earth's constants it comes to roughly -5° a day, hence a full turn in about 72 days.
  const double node = -1.5 * n0Degrees * set.J[2] * rp2 * std::cos(i);
  const double total = run["rates"]["node_deg_per_day"].get<double>();
  const double j2 = RateOfDegree(run, 2, "node_deg_per_day");
  const double meanMotion = run["mean_motion_deg_per_day"].get<double>();
  // The mean motion is compared relative to its size, some 5600° a day, and the node rate below to
  // an absolute 1e-9° a day.
  EXPECT_NEAR(meanMotion, n0Degrees, 1e-9 * n0Degrees);
  EXPECT_NEAR(j2, node, 1e-9);
  // The blanks are the report's own layout: 7 fill the label up to 11 columns and 7 more
  // right-align an 11-character figure such as -4.98765432 in 18. A change of either width, or a
  // figure of another length, breaks this search.
  EXPECT_NE(text.output.find("  J2              " + PrintedAscii(j2)), std::string::npos) << "the J2 rate as printed";
  // Each expected sentence is the document's wording with the recomputed figures set in, so a
  // change there of words, decimals or signs needs the same change here.
  ExpectStated({
      {kChapter, "n₀ = √(μ/a³) = " + Power10(n0, 7) + " rad/s = " + Fixed(n0Degrees, 3) + "°/day (" +
                     Fixed(n0Degrees / 360, 3) + " revolutions a day)"},
      {kChapter,
       "p = a(1 − e²) = " + Fixed(p, 3) + " km, (R/p)² = " + Fixed(rp2, 6) + ", cos i = " + Fixed(std::cos(i), 6)},
      {kChapter, "dΩ/dt = −(3/2) · " + Fixed(n0Degrees, 3) + " · " + Power10(set.J[2], 8) + " · " + Fixed(rp2, 6) +
                     " · " + Fixed(std::cos(i), 6) + " = " + Fixed(node, 5) + "°/day"},
      {kChapter, "The program prints for J2 " + Printed(j2) + "°/day, its J2 check passing; J4 adds " +
                     Fixed(RateOfDegree(run, 4, "node_deg_per_day"), 8, true) + " and J6 " +
                     Fixed(RateOfDegree(run, 6, "node_deg_per_day"), 8, true) + ", and the total is " + Printed(total) +
                     "°/day"},
      {kChapter, "a full turn in " + std::to_string(std::lround(360 / -total)) + " days"},
      {kChapter, "The perigee advances by " + Fixed(run["rates"]["perigee_deg_per_day"].get<double>(), 4) +
                     "°/day, and dM/dt exceeds n₀ by " +
                     Fixed(run["rates"]["mean_anomaly_deg_per_day"].get<double>() - meanMotion, 5) + "°/day"},
      {"README.md", "the node regresses by " + Fixed(-total, 4) + "°/day"},
  });
  // Section 7: ε of the ISS, the largest |J_n| (R/p)^n.
  double epsilon = 0;
  // J is indexed by degree, so the loop starts at 2 and includes the highest. For the Earth J2
  // decides: 0.0010826 times 0.8855 is 0.000959, written as "9.6·10⁻⁴".
  for (int n = 2; n <= set.highest; ++n) epsilon = std::max(epsilon, std::fabs(set.J[n]) * std::pow(set.radius / p, n));
  ExpectStated({{kChapter, "For the ISS (e = 0.0005, ε = " + Power10(epsilon, 2) + ")"}});
}

TEST(SecularChapter, ThePropagationOfTheExampleIsTheProgramsAndItsFigureIsDrawn) {
  NEED_REAL_RUN();
  ChapterFolder folder;
  ProgramOutcome run = folder.Run("--orbit", true, "10");
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json propagation = Json::parse(run.output)["propagation"];
  const double measured = propagation["node"]["measured_deg_per_day"].get<double>();
  const double predicted = propagation["node"]["predicted_deg_per_day"].get<double>();
  // The path is null in the JSON form when no figure was drawn, and reading it as a string then
  // throws, which also fails the test.
  const std::string figure = propagation["figure"].get<std::string>();
  // Paths are compared by their text, not by the folder they lead to, so the program has to report
  // the path spelled as the scratch folder spells it.
  EXPECT_EQ(fs::path(figure).parent_path(), fs::path(folder.File("out/secular-plots")));
  EXPECT_TRUE(fs::exists(figure)) << figure;
  // The chapter gives the size of the difference without its sign, unlike the program's signed
  // figure.
  const double difference = std::fabs(measured - predicted);
  ExpectStated({{kChapter, "for " + std::to_string(std::lround(propagation["days"].get<double>())) + " days (" +
                               std::to_string(propagation["revolutions"].get<int>()) +
                               " revolutions), draws its figure into `out/secular-plots/`"},
                {kChapter, "finds the node's mean drift " + Fixed(measured, 6) + "°/day against " +
                               Fixed(predicted, 6) + "°/day predicted"},
                {kChapter, "a difference of " + Power10(difference, 1) + " °/day, " +
                               Power10(difference / std::fabs(predicted), 2) + " of the rate"}});
}

// Section 6: the design quantities as the program prints them, beside the J2
// closed forms computed here.
TEST(SecularChapter, TheDesignQuantitiesAreThePrograms) {
  NEED_REAL_RUN();
  ChapterFolder folder;
  // The figure is read back from the printed text, so it carries the program's rounding. The
  // search takes the first match, and "inclination: " also occurs within "retrograde inclination:
  // "; it finds the right one because the report prints the plain inclination first.
  auto printed = [&](const char* task, const std::string& label) {
    ProgramOutcome run = folder.Run(task, false);
    EXPECT_EQ(run.status, 0) << task << ": " << run.errors;
    std::size_t at = run.output.find(label + ": ");
    EXPECT_NE(at, std::string::npos) << task << " prints no " << label;
    return at == std::string::npos ? 0.0 : std::stod(run.output.substr(at + label.size() + 2));
  };
  const double sun = printed("--sun-synchronous", "inclination");
  const double critical = printed("--critical-inclination", "inclination");
  const double retrograde = printed("--critical-inclination", "retrograde inclination");
  const double frozen = printed("--frozen", "frozen eccentricity");
  const Json frozenRun = Json::parse(folder.Run("--frozen", true).output);
  // If the check is not found this stays 0, and the sentence built from it below will not match
  // the chapter.
  double frozenJ2J3 = 0;
  for (const Json& check : frozenRun["checks"])
    if (check["name"] == "J2 J3 frozen eccentricity") frozenJ2J3 = check["value_e"].get<double>();
  // The J2 drift of the perigee vanishes where cos² i = 1/5, which gives 63.4349° and, as its
  // supplement, 116.5651° retrograde.
  const double criticalJ2 = DegreesOfRadians(std::acos(1 / std::sqrt(5.0)));
  const double a = ShippedSet().radius + 800;
  ExpectStated({
      {kChapter, "360° per 365.2422 days (" + Fixed(360 / 365.2422, 5) + "°/day)"},
      {kChapter, "For a circular orbit 800 km high (a = " + Fixed(a, 3) + " km) it is " + Fixed(sun, 4) + "°"},
      {kChapter, "--frozen a=" + Fixed(a, 3) + ",i=" + Fixed(sun, 4)},
      {kChapter, "i = " + Fixed(criticalJ2, 4) + "°, and " + Fixed(180 - criticalJ2, 4) + "° retrograde"},
      {kChapter, "the program prints " + Fixed(critical, 6) + "° (" + Fixed(retrograde, 6) + "° retrograde), " +
                     Fixed(criticalJ2 - critical, 4) + "° below the J2 value"},
      {kChapter,
       "the whole set gives e = " + Fixed(frozen, 7) + " at ω = 90° (J2 and J3 alone: " + Fixed(frozenJ2J3, 7) + ")"},
      {"README.md", "a circular orbit 800 km high is sun-synchronous at " + Fixed(sun, 4) +
                        "° and frozen at e = " + Fixed(frozen, 7) + ", ω = 90°"},
  });
}

// One term of rate zero of lect0302.rez as the chapter writes it:
// "−1.5 (r0/p)² e (−sin i) cos(ũ − v)".
std::string TermAsWritten(int kp, int ke, int ki, int ku, int kv, const std::string& coefficient) {
  // The table is indexed by the exponent; 0 and 1 are empty because a first power is written
  // without a superscript. The exponent of r0/p is stored negative, hence powers[-kp], and 6 is
  // the largest the table allows.
  static const char* const powers[] = {"", "", "²", "³", "⁴", "⁵", "⁶"};
  // Trailing zeros go first and then a bare point: "-1.500" becomes "-1.5" and "3.000" becomes
  // "3". The coefficient must contain a decimal point, or the zeros of a whole number would be
  // stripped as well.
  std::string c = coefficient;
  while (c.back() == '0') c.pop_back();
  if (c.back() == '.') c.pop_back();
  std::string text = (c[0] == '-' ? "−" + c.substr(1) : c) + " (r0/p)" + powers[-kp];
  if (ke > 0) text += std::string(" e") + powers[ke];
  if (ki > 0) text += std::string(" (−sin i)") + powers[ki];
  // A term with ku = 0 gets no cosine factor. The sign of kv becomes the joining sign and a factor
  // of 1 is dropped: ku = 1, kv = -1 gives "cos(ũ − v)", and ku = 2, kv = 3 gives "cos(2ũ + 3v)".
  if (ku != 0)
    text += " cos(" + (ku == 1 ? std::string("ũ") : std::to_string(ku) + "ũ") + (kv < 0 ? " − " : " + ") +
            (std::abs(kv) == 1 ? std::string("v") : std::to_string(std::abs(kv)) + "v") + ")";
  return text;
}

// Section 2: the Z terms of the degrees 2 and 3 as the run's lect0302.rez has them;
// the shipped set's constants as the chapter quotes them.
TEST(SecularChapter, TheTermsAndConstantsAreTheFilesAndTheSets) {
  NEED_REAL_RUN();
  std::map<int, std::vector<std::string>> zTerms;
  std::istringstream file(ReadWholeFile(RealRun() + "/lect0302.rez"));
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    int k, kp, ke, ki, ku, kv;
    // The coefficient is read as text so that its digits reach TermAsWritten as the file has them,
    // with no rounding through a double.
    std::string coefficient, flag;
    // A line that does not begin with seven such fields and a flag is passed over, as is a term
    // whose flag is not Z.
    if (!(fields >> k >> kp >> ke >> ki >> ku >> kv >> coefficient >> flag) || flag != "Z") continue;
    // The degree is 1 - kp, so kp = -1 is degree 2 and kp = -3 is degree 4, whose first Z term
    // ends the reading.
    if (1 - kp > 3) break;  // the degrees 2 and 3 come first
    zTerms[1 - kp].push_back(TermAsWritten(kp, ke, ki, ku, kv, coefficient));
  }
  // These have to stop the test, because the sentences below index both terms of either degree. A
  // degree that was not found counts as an empty list here.
  ASSERT_EQ(zTerms[2].size(), 2u);
  ASSERT_EQ(zTerms[3].size(), 2u);
  const ZonalSet set = ShippedSet();
  char mu[32], radius[32];
  std::snprintf(mu, sizeof mu, "%.4f", set.mu);
  std::snprintf(radius, sizeof radius, "%.3f", set.radius);
  ExpectStated({
      {kChapter, "Degree 2 has two Z terms, " + zTerms[2][0] + " and " + zTerms[2][1] + ":"},
      {kChapter, "Degree 3 has two as well, " + zTerms[3][0] + " and " + zTerms[3][1] + ","},
      {kChapter, "(" + std::string(radius) + " km for the shipped EGM-96 set)"},
      {kChapter,
       "(μ = " + std::string(mu) + " km³/s², R = " + radius + " km, J2 … J" + std::to_string(set.highest) + ")"},
  });
}

}  // namespace
