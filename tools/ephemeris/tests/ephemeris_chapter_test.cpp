// The worked example docs/ephemeris-example.md, the accuracy table of
// docs/ephemeris.md and the README's paragraph on seminar-ephemeris held to
// the program: the commands the example shows are
// run as written in a folder with a run's files, the lines it quotes are the
// program's, and every figure it states is recomputed, by hand from the
// shipped set where the example works by hand, else from the program's output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/guide_text.h"
#include "ephemeris_test_support.h"
#include "support/units.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kExample = "docs/ephemeris-example.md";
// Compared word for word with the orbit in the example's commands, so its spelling and key order
// must follow the document.
constexpr const char* kIss = "a=6778,e=0.0005,i=51.64";
constexpr const char* kSunSynchronous = "a=7178.137,e=0.001,i=98.6";

// The number of decimals is part of what is checked: 0.4567 with three decimals becomes "0.457",
// and the prose has to show that rounding.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// As the prose writes a negative number: with the minus sign U+2212.
std::string Signed(double value, int decimals) {
  // The sign is judged on the rounded text, and the rest is kept after its one-byte hyphen: -12.34
  // with one decimal becomes "−12.3".
  const std::string text = Fixed(value, decimals);
  return text[0] == '-' ? "−" + text.substr(1) : text;
}

// The example's command lines, "    seminar-ephemeris ...", each as its arguments.
std::vector<std::vector<std::string>> ExampleCommands() { return ShownCommands(kExample, "    seminar-ephemeris "); }

// A folder with the run's files, where the example's calls run.
class ExampleFolder {
 public:
  // The example's commands name no run folder, so the program has to find the series files where
  // it is started. RealRun() is read here, which is why the tests build this object after
  // NEED_REAL_RUN().
  ExampleFolder() {
    for (const char* name : {"lect0301.rez", "lect0302.rez"}) {
      fs::copy_file(fs::path(RealRun()) / name, fs::path(folder_.path()) / name);
    }
  }
  const std::string& path() const { return folder_.path(); }
  // The arguments are taken by value, so adding --json leaves the caller's command as it was and
  // the same command can be run again in the other form.
  ProgramOutcome Run(std::vector<std::string> arguments, bool json) {
    if (json) arguments.push_back("--json");
    return RunEphemeris(folder_.path(), arguments);
  }
  // The call's JSON; the test fails when it does not end with status 0.
  Json Compared(const std::string& orbit, const std::vector<std::string>& extra) {
    // The end of the span is a sample whatever the step is, so hourly steps still give the final
    // difference, with 25 samples for one day instead of many.
    std::vector<std::string> arguments = {"--orbit", orbit, "--compare", "--step", "3600"};
    // The program refuses an option given twice, so `extra` must not repeat the options already
    // set above.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ProgramOutcome run = Run(arguments, true);
    // An ASSERT would need a function returning void, so a failed run is only recorded here. The
    // empty object then lets the caller's contains("comparison") stop the test, where parsing
    // empty text would throw.
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output.empty() ? Json::object() : Json::parse(run.output);
  }

 private:
  ScratchFolder folder_;
};

// The keys must be there: operator[] on a const Json does not handle a missing one. Callers first
// make sure that the run ended well or that "comparison" is present.
double FinalKm(const Json& json) { return json["comparison"]["final_km"]["total"].get<double>(); }

// The lines of `text` that start with one of the prefixes.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::vector<std::string>& prefixes) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The result follows the order of the text, not that of the prefixes. A line that matched two
    // prefixes would be listed twice, so the prefixes of one call must exclude each other for its
    // count to mean anything.
    for (const std::string& prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
  }
  return lines;
}

TEST(EphemerisChapter, TheExampleShowsTwoCallsThatRunAsWritten) {
  NEED_REAL_RUN();
  const std::vector<std::vector<std::string>> commands = ExampleCommands();
  // Fatal, because the next lines index both commands.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], (std::vector<std::string>{"--orbit", kIss, "--compare"}));
  EXPECT_EQ(commands[1], (std::vector<std::string>{"--orbit", kIss, "--compare", "--no-short-period"}));
  ExampleFolder folder;
  for (const std::vector<std::string>& command : commands) {
    // Run without --json, so the arguments are exactly those the document shows.
    ProgramOutcome run = folder.Run(command, false);
    EXPECT_EQ(run.status, 0) << run.errors;
  }
}

// Sections 1 to 3: the lines quoted from the report, the first revolution and
// the one-day difference, as the call of section 1 gives them.
TEST(EphemerisChapter, TheQuotedLinesAndTheFirstRevolutionAreTheProgramsOwn) {
  NEED_REAL_RUN();
  ExampleFolder folder;
  // at(0) throws when the document shows no command, where operator[] would read past the end.
  const std::vector<std::string> call = ExampleCommands().at(0);
  ProgramOutcome text = folder.Run(call, false);
  ASSERT_EQ(text.status, 0) << text.errors;
  std::vector<StatedFigure> figures;
  for (const std::string& line :
       LinesStartingWith(text.output, {"start (", "  osculating a", "  mean       a", "  the mean elements after",
                                       "  period ", "against the integration", "  at the end:"})) {
    figures.push_back({kExample, Flowed(line)});
  }
  // One line is expected per prefix. Without this count, a line missing from the report would
  // simply drop out of the list and its quotation would go unchecked.
  EXPECT_EQ(figures.size(), 7u);
  // The same call again as JSON, for the values that the text report would give only in rounded
  // form.
  ProgramOutcome run = folder.Run(call, true);
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json json = Json::parse(run.output);
  // The first revolution from the figures' data: theory and integration a.
  std::istringstream data(ReadWholeFile(folder.path() + "/ephemeris-plots/ephemeris-first-revolution.dat"));
  // Starting from the infinities, the first row replaces all four extremes. If no row is read they
  // stay infinite, and the sentences built from them cannot match a document that states finite
  // numbers.
  double lowest[2] = {INFINITY, INFINITY}, highest[2] = {-INFINITY, -INFINITY}, apart = 0;
  for (std::string line; std::getline(data, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream numbers(line);
    double minutes = 0, a[2] = {};
    // The columns read are the minutes, the theory's a and the integration's a; index 0 is the
    // theory and 1 the integration in the arrays above and in the sentences below.
    numbers >> minutes >> a[0] >> a[1];
    for (int k = 0; k < 2; ++k) {
      lowest[k] = std::fmin(lowest[k], a[k]);
      highest[k] = std::fmax(highest[k], a[k]);
    }
    // Taken row by row, so it compares both curves at the same moment. The difference of their
    // extremes could be smaller, since the two may peak at different times. It is in km and is
    // turned into metres for the prose.
    apart = std::fmax(apart, std::fabs(a[0] - a[1]));
  }
  Json swingCheck;
  for (const Json& check : json["checks"]) {
    if (check["name"] == "first revolution a") swingCheck = check;
  }
  // swingCheck stays null if no check has that name, and its residual and tolerance are read
  // below.
  ASSERT_FALSE(swingCheck.is_null());
  const Json& largest = json["comparison"]["largest_km"];
  // Minutes to seconds, to match SecondsPerDay: a period near 92.5 min gives about 15.6
  // revolutions in a day.
  const double period = json["start"]["period_min"].get<double>() * 60;
  figures.insert(
      figures.end(),
      {{kExample, "the osculating a of the theory runs from " + Fixed(lowest[0], 3) + " km to " + Fixed(highest[0], 3) +
                      " km, a swing of " + Fixed(highest[0] - lowest[0], 3) + " km; the integration's runs from " +
                      Fixed(lowest[1], 3) + " km to " + Fixed(highest[1], 3) + " km, a swing of " +
                      Fixed(highest[1] - lowest[1], 3) + " km"},
       {kExample, "differ by at most " + Fixed(apart * 1000, 1) + " m"},
       {kExample, "finds the residual " + Fixed(swingCheck["largest_residual"].get<double>(), 4) +
                      " km against a tolerance of " + Fixed(swingCheck["tolerance"].get<double>(), 2) + " km"},
       {kExample, "After one day (" + Fixed(SecondsPerDay / period, 2) + " revolutions) the theory is " +
                      Fixed(FinalKm(json), 3) + " km from the integration"},
       {kExample, "the radial difference stays within " + Fixed(largest["radial"].get<double>() * 1000, 1) +
                      " m and the cross-track one within " + Fixed(largest["cross_track"].get<double>() * 1000, 1) +
                      " m"}});
  ExpectStated(figures);
}

// Section 2 by hand: Kozai's short-period a of J2 at the mean elements, and
// the Keplerian periods of the mean and the osculating a.
TEST(EphemerisChapter, TheSwingOfAByHandIsKozaisAtTheMeanElements) {
  NEED_REAL_RUN();
  ExampleFolder folder;
  ProgramOutcome run = folder.Run(ExampleCommands().at(0), true);
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json start = Json::parse(run.output)["start"];
  const ZonalSet set = ShippedSet();
  // Only the mean a and i come from the program; std::sin needs radians, and the degrees are
  // restored for the sentence.
  const double a = start["mean"]["a_km"].get<double>(), i = RadiansOfDegrees(start["mean"]["i_deg"].get<double>());
  // With J2 near 1.08e-3, R near 6378 km, ā near 6772 km and ī near 51.64°, this is about 6 km.
  // The osculating a swings by that much to either side of the mean, 12 km in all.
  const double amplitude = 1.5 * set.J[2] * set.radius * set.radius / a * std::sin(i) * std::sin(i);
  // The start lies at the top of the swing, so the mean a plus the amplitude comes back to nearly
  // 6778 km. The two periods differ by about 1.5 · 6 / 6778 of 92.6 min, some 0.12 min, which four
  // decimals show clearly.
  ExpectStated({
      {kExample, "With the mean ā = " + Fixed(a, 4) + " km and ī = " + Fixed(DegreesOfRadians(i), 6) +
                     "°, (3/2) J2 R²/ā sin² ī = " + Fixed(amplitude, 4) + " km"},
      {kExample, "between ā − " + Fixed(amplitude, 2) + " km and ā + " + Fixed(amplitude, 2) + " km, a swing of " +
                     Fixed(2 * amplitude, 2) + " km"},
      {kExample, "ā + " + Fixed(amplitude, 4) + " km = " + Fixed(a + amplitude, 3) + " km, within " +
                     Fixed((6778 - a - amplitude) * 1000, 0) + " m of the given 6778 km"},
      {kExample, "the period printed, " + Fixed(2 * Pi * std::sqrt(a * a * a / set.mu) / 60, 4) +
                     " min, is the Keplerian period of the mean a; that of the osculating 6778 km would be " +
                     Fixed(2 * Pi * std::sqrt(6778.0 * 6778 * 6778 / set.mu) / 60, 4) + " min"},
  });
}

// Sections 3 and 4, the table, and the README: ten days, the field divided by
// 4, the theory without its short-period terms and the slip of the mean
// motion by hand, for the ISS and the sun-synchronous orbit.
TEST(EphemerisChapter, TheDifferencesWithAndWithoutTheShortPeriodTermsAreTheProgramsOwn) {
  NEED_REAL_RUN();
  ExampleFolder folder;
  const ZonalSet set = ShippedSet();
  std::string quarter = "mu 398600.4418\nradius 6378.137\nsource EGM-96 divided by 4\n";
  // Dividing by 4 is exact in binary and 17 significant digits carry a double through text
  // unchanged, so the file holds exact quarters. mu and the radius stay as they are, which leaves
  // the Keplerian motion alone and weakens only the perturbation.
  for (int n = 2; n <= set.highest; ++n) {
    char line[64];
    std::snprintf(line, sizeof line, "J %d %.17g\n", n, set.J[n] / 4);
    quarter += line;
  }
  WriteWholeFile(folder.path() + "/quarter.zonals", quarter);
  const Json day = folder.Compared(kIss, {});
  const Json tenDays = folder.Compared(kIss, {"--days", "10"});
  const Json divided = folder.Compared(kIss, {"--zonals", folder.path() + "/quarter.zonals"});
  const Json without = folder.Compared(kIss, {"--no-short-period"});
  const Json withoutTen = folder.Compared(kIss, {"--no-short-period", "--days", "10"});
  // The order is one day, ten days, then the same two without the short-period terms; the
  // sentences below pick the runs by these indices.
  const Json sun[4] = {folder.Compared(kSunSynchronous, {}), folder.Compared(kSunSynchronous, {"--days", "10"}),
                       folder.Compared(kSunSynchronous, {"--no-short-period"}),
                       folder.Compared(kSunSynchronous, {"--no-short-period", "--days", "10"})};
  // Checked for all nine runs before any value is read, since FinalKm needs the key. Pointers
  // avoid copying the results with their samples.
  for (const Json* json : {&day, &tenDays, &divided, &without, &withoutTen, &sun[0], &sun[1], &sun[2], &sun[3]}) {
    ASSERT_TRUE(json->contains("comparison"));
  }
  const Json& end = without["comparison"]["final_km"];
  // The slip of the mean motion of the osculating a taken as mean.
  const double a = day["start"]["mean"]["a_km"].get<double>(), da = 6778 - a;
  // From n = sqrt(mu / a³), a small change da changes n by −(3/2) n da / a. With a near 6772 km
  // and da near 6 km, n is about 1.133e-3 rad/s and dn about −1.5e-6 rad/s: an orbit taken too
  // large moves too slowly.
  const double n = std::sqrt(set.mu / (a * a * a)), dn = -1.5 * n * da / a;
  // 864000 s are ten days. The slip is then about 1.3 rad, too large to treat the arc as straight:
  // some 8800 km of arc have a chord of only about 8200 km, and the chord is what a position
  // difference measures.
  const double arc = std::fabs(dn) * 864000 * 6778, angle = arc / 6778;
  char rate[128];
  // n and dn are scaled to the powers of ten written in the text. The minus sign of the result is
  // part of the format, so the negative dn is passed with its sign reversed. The buffer counts
  // bytes, and the raised digits and signs take two or three each.
  std::snprintf(rate, sizeof rate, "−(3/2) · %.4f·10⁻³ s⁻¹ · %.4f / %.4f = −%.3f·10⁻⁶ rad/s", n * 1e3, da, a,
                -dn * 1e6);
  // The same runs feed several documents at different roundings: the ISS-like one-day difference
  // appears with three decimals in the example and with two in the README. A change in the
  // theory's result can therefore call for edits in all of them.
  ExpectStated({
      {kExample, "After ten days (`--days 10`) the difference is " + Fixed(FinalKm(tenDays), 2) + " km"},
      {kExample, "the one-day difference falls from " + Fixed(FinalKm(day), 3) + " km to " +
                     Fixed(FinalKm(divided), 3) + " km, " + Fixed(FinalKm(day) / FinalKm(divided), 0) + " times"},
      {kExample, "After one day the position is " + Fixed(FinalKm(without), 1) + " km off (along-track " +
                     Signed(end["along_track"].get<double>(), 1) + " km, radial " +
                     Signed(end["radial"].get<double>(), 1) + " km); after ten days " + Fixed(FinalKm(withoutTen), 0) +
                     " km"},
      {kExample, "Δa = " + Fixed(da, 4) + " km"},
      {kExample, rate},
      {kExample, "falls behind by " + Fixed(-dn * 1e6, 3) +
                     "·10⁻⁶ · 86400 · 6778 km = " + Fixed(std::fabs(dn) * SecondsPerDay * 6778, 1) + " km"},
      {kExample, "the slip is " + Fixed(arc, 0) + " km of arc, " + Fixed(angle, 2) +
                     " rad of the orbit, whose chord 2 · " + "6778 km · sin(" + Fixed(angle / 2, 2) +
                     ") = " + Fixed(2 * 6778 * std::sin(angle / 2), 0) + " km is the position difference of " +
                     Fixed(FinalKm(withoutTen), 0) + " km"},
      {kExample, "| the theory | " + Fixed(FinalKm(day), 3) + " km | " + Fixed(FinalKm(tenDays), 2) + " km |"},
      {kExample, "| without the short-period terms | " + Fixed(FinalKm(without), 1) + " km | " +
                     Fixed(FinalKm(withoutTen), 0) + " km |"},
      {kExample, "the same calls give " + Fixed(FinalKm(sun[0]), 3) + " km and " + Fixed(FinalKm(sun[1]), 2) +
                     " km, and without the short-period terms " + Fixed(FinalKm(sun[2]), 0) + " km and " +
                     Fixed(FinalKm(sun[3]), 0) + " km"},
      {"README.md", "the theory is " + Fixed(FinalKm(day), 2) + " km from the integration after one day and " +
                        Fixed(FinalKm(tenDays), 1) + " km after ten; without the short-period terms " +
                        Fixed(FinalKm(without), 0) + " km and " + Fixed(FinalKm(withoutTen), 0) + " km"},
      {"README.md", Fixed(FinalKm(sun[0]), 2) + " km and " + Fixed(FinalKm(sun[1]), 1) + " km, without them " +
                        Fixed(FinalKm(sun[2]), 0) + " km and " + Fixed(FinalKm(sun[3]), 0) + " km"},
      {"docs/ephemeris.md", "| ISS-like | " + Fixed(FinalKm(day), 3) + " km | " + Fixed(FinalKm(tenDays), 2) +
                                " km | " + Fixed(FinalKm(without), 0) + " km | " + Fixed(FinalKm(withoutTen), 0) +
                                " km |"},
      {"docs/ephemeris.md", "| sun-synchronous | " + Fixed(FinalKm(sun[0]), 3) + " km | " + Fixed(FinalKm(sun[1]), 2) +
                                " km | " + Fixed(FinalKm(sun[2]), 0) + " km | " + Fixed(FinalKm(sun[3]), 0) + " km |"},
      {"docs/ephemeris.md", "the one-day difference of the ISS-like orbit is " + Fixed(FinalKm(divided), 3) + " km, " +
                                Fixed(FinalKm(day) / FinalKm(divided), 0) + " times"},
      {"README.md", "error falls " + Fixed(FinalKm(day) / FinalKm(divided), 0) + "-fold (" + Fixed(FinalKm(day), 3) +
                        " km to " + Fixed(FinalKm(divided), 3) + " km)"},
  });
}

}  // namespace
