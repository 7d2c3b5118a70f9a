// seminar-verify on the protocol probmain.txt: the generator and the recovery
// of a run's seed; runs of the seminar on given seeds pass; a number changed
// by one unit in its last digit, in any section, fails at its line; missing
// headings and cut-off protocols fail naming the line; a deleted protocol
// fails with status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "verify/protocol_seed.h"
#include "verify_test_support.h"

namespace {

// ---- the generator and the seed --------------------------------------------

TEST(ProtocolSeed, GeneratorFromZeroDrawsTheSeminarsFirstNumbers) {
  // The generator as docs/files.md states it (seed' = seed * 134775813 + 1 mod 2^32,
  // a draw floor(seed' n / 2^32)): from 0, RandomBelow(360), (360), (150) give 0, 11, 129.
  Generator g{0};
  // RandomBelow steps the seed first and scales the new value, so the seed checked after a draw is
  // the one that draw came from. From 0 the seed becomes 1, and 1 * 360 / 2^32 rounds down to 0;
  // then 134775814 * 360 / 2^32 is about 11.3, giving 11; then 3698175007 * 150 / 2^32 is about
  // 129.2, giving 129.
  EXPECT_EQ(RandomBelow(g, 360), 0u);
  EXPECT_EQ(g.seed, 1u);
  EXPECT_EQ(RandomBelow(g, 360), 11u);
  EXPECT_EQ(g.seed, 134775814u);
  EXPECT_EQ(RandomBelow(g, 150), 129u);
  EXPECT_EQ(g.seed, 3698175007u);
}

// The pipeline's 154 draws from a seed: 5 x (150, 360), then 144 x 360.
std::vector<Draw> DrawsFrom(std::uint32_t seed) {
  Generator g{seed};
  std::vector<Draw> draws;
  for (int d = 0; d < 154; ++d) {
    // d = 0, 2, 4, 6, 8 take range 150 and d = 1, 3, 5, 7, 9 range 360; from d = 10 on the range
    // stays 360. The order counts as much as the ranges, since each draw starts from the seed the
    // one before it left.
    std::uint32_t range = d < 10 && d % 2 == 0 ? 150u : 360u;
    draws.push_back({range, RandomBelow(g, range), d + 1});
  }
  return draws;
}

// The list holds both ends of the 32-bit range and the middle, 2^31, where signed arithmetic would
// go wrong. Comparing with an optional keeps a recovered seed of 0 apart from no seed found.
TEST(ProtocolSeed, AnySeedIsRecoveredFromItsDraws) {
  for (std::uint32_t seed : {0u, 1u, 944639010u, 996349755u, 2147483648u, 4294967295u, 3141592653u}) {
    EXPECT_EQ(RecoverSeed(DrawsFrom(seed)), std::optional<std::uint32_t>(seed)) << seed;
  }
}

// Indices 1 and 3 are the 360-degree draws of the first two pairs. The 150-degree draws beside
// them and everything from index 4 on stay whole, which has to be enough to find the seed.
TEST(ProtocolSeed, RecoveredPastUnreadAndDamagedAngles) {
  std::vector<Draw> draws = DrawsFrom(441914425u);
  draws[1].shown.reset();                        // an argument line that could not be read
  // The remainder keeps the damaged angle between 0 and 359, so it is wrong but cannot be
  // dismissed by its range alone.
  draws[3].shown = (*draws[3].shown + 1) % 360;  // a damaged one
  EXPECT_EQ(RecoverSeed(draws), std::optional<std::uint32_t>(441914425u));
}

TEST(ProtocolSeed, AnglesOfNoSeedGiveNone) {
  std::vector<Draw> draws = DrawsFrom(441914425u);
  // Every draw is moved, each within its own range: 145 of 150 becomes 2. Unlike the test before,
  // no true angle remains to recover from. The dereference needs every shown value set, as
  // DrawsFrom leaves them.
  for (Draw& d : draws) d.shown = (*d.shown + 7) % d.range;
  EXPECT_FALSE(RecoverSeed(draws).has_value());
}

// Worked backwards, 944639010 = 14414 * 65536 + 3106; 14414 = 56 * 256 + 78 gives 56.78 s and 3106
// = 12 * 256 + 34 gives 12:34.
TEST(ProtocolSeed, ClockTimesOfSeeds) {
  // seed = (s 256 + c) 65536 + h 256 + m
  EXPECT_EQ(ClockTimeOf(944639010u), std::optional<std::string>("12:34:56.78"));
  EXPECT_EQ(ClockTimeOf(0u), std::optional<std::string>("00:00:00.00"));
  EXPECT_EQ(ClockTimeOf(996349755u), std::optional<std::string>("23:59:59.99"));
  EXPECT_FALSE(ClockTimeOf(4294967295u).has_value());                // 255 s
  // This and the next two cases each put a single field one past its largest value and leave the
  // others in range, so each bound is tested by itself. The product, 996409344, still fits in 32
  // bits.
  EXPECT_FALSE(ClockTimeOf((59u * 256 + 100) * 65536).has_value());  // 100 hundredths
  EXPECT_FALSE(ClockTimeOf(24u * 256).has_value());                  // 24 h
  EXPECT_FALSE(ClockTimeOf(60u).has_value());                        // 60 min
}

// ---- whole runs ----------------------------------------------------------------

bool RunSeminarWithSeed(const std::string& folder, std::uint32_t seed) {
#ifdef SEMINAR_BINARY
  // The run starts inside the folder because the tests look for its files there; && keeps it from
  // starting elsewhere when cd fails. The quotes let the paths contain spaces, and the screen
  // output goes to a file, out of the test log.
  std::string command = "cd '" + folder + "' && '" SEMINAR_BINARY "' --seed " + std::to_string(seed) + " > screen.out";
  return std::system(command.c_str()) == 0;
#else
  (void)folder;
  (void)seed;
  // With no binary to run this counts as a failed run, which leaves GuideRunFolder empty and makes
  // the tests that ask it skip.
  return false;
#endif
}

// The run with the seed of the guide's examples, made once.
constexpr std::uint32_t GuideSeed = 441914425u;
// Both statics are set up on the first call, the folder before the path that depends on it, and
// later calls reuse them. An empty path means there is no finished run; callers test for that
// before they use the files.
const std::string& GuideRunFolder() {
  static ScratchFolder folder;
  static const std::string path = RunSeminarWithSeed(folder.path(), GuideSeed) ? folder.path() : std::string();
  return path;
}

// Tests that damage files work on such a copy, so the shared run stays as it was for the tests
// after them. GuideRunFolder must not be empty here, or the source paths would start at the root.
// The protocol is copied separately from the files listed in ResultFiles.
void CopyGuideRun(const ScratchFolder& to) {
  for (const ResultFileInfo& file : ResultFiles) {
    const std::string name(file.name);
    WriteWholeFile(to.File(name), ReadWholeFile(GuideRunFolder() + "/" + name));
  }
  WriteWholeFile(to.File("probmain.txt"), ReadWholeFile(GuideRunFolder() + "/probmain.txt"));
}

// Searching backwards from position 0 can match only at the start of the line, so this is a prefix
// test. With no such line the result is empty, and the caller's own prefix test then fails.
std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

class SeededRun : public testing::TestWithParam<std::uint32_t> {};

// No --seed is passed, so the seed has to come out of the printed angles, and the report must say
// "(found)" and not "(given)".
TEST_P(SeededRun, PassesEveryCheckWithItsSeedFound) {
  if (GuideRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  ScratchFolder folder;
  ASSERT_TRUE(RunSeminarWithSeed(folder.path(), GetParam()));
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = OutputLines(run.output);
  // One line per check and one for the totals. A failed check adds lines for its faults, so the
  // exact count also shows that none were printed.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(CheckCount + 1)) << run.output;
  EXPECT_EQ(lines.back(), std::to_string(CheckCount) + " passed, 0 failed");
  std::string seed = LineStarting(lines, "PASS  probmain.txt seed: ");
  EXPECT_EQ(seed.rfind("PASS  probmain.txt seed: seed " + std::to_string(GetParam()) + " (found)", 0), 0u)
      << run.output;
}

// Clock seeds (12:34:56.78, midnight, 23:59:59.99) and seeds no clock draws.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SeededRun, testing::Values(944639010u, 0u, 996349755u, GuideSeed, 1u, 2147483648u, 3141592653u, 4294967295u),
    [](const testing::TestParamInfo<std::uint32_t>& info) { return "Seed" + std::to_string(info.param); });

// A skip in SetUp keeps the test body from running. The parameterized suites here do not derive
// from this class, so their bodies repeat the test for an empty folder.
class GuideRun : public testing::Test {
 protected:
  void SetUp() override {
    if (GuideRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  }
};

// Only the wording about the clock is checked here; SeededRun runs the same seed and checks the
// status and the totals.
TEST_F(GuideRun, ClockSeedIsNamedWithItsTime) {
  ScratchFolder folder;
  ASSERT_TRUE(RunSeminarWithSeed(folder.path(), 944639010u));
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_NE(run.output.find("PASS  probmain.txt seed: seed 944639010 (found), a clock's at 12:34:56.78"),
            std::string::npos)
      << run.output;
}

TEST_F(GuideRun, SeedNoClockDrawsIsTakenWhenGiven) {
  ScratchFolder folder;
  ASSERT_TRUE(RunSeminarWithSeed(folder.path(), 4294967295u));
  ProgramOutcome run = RunVerify({folder.path(), "--seed", "4294967295"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("PASS  probmain.txt seed: seed 4294967295 (given), which no clock draws"),
            std::string::npos)
      << run.output;
}

// The seed given is the guide's plus one. That moves the first state by 134775813, or 150 *
// 134775813 / 2^32 = 4.7 degrees of inclination, so the printed 124 would have to be 128 or 129
// and the very first draw disagrees.
TEST_F(GuideRun, WrongSeedGivenFailsAtTheFirstAngleItDoesNotDraw) {
  ScratchFolder folder;
  CopyGuideRun(folder);
  ProgramOutcome run = RunVerify({folder.path(), "--seed", "441914426"});
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> lines = OutputLines(run.output);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("FAIL  probmain.txt seed", 0) != 0) ++at;
  // The loop stops at the end when no seed check failed. This covers that case and a FAIL line
  // with nothing below it before lines[at + 1] is read.
  ASSERT_LT(at + 1, lines.size()) << run.output;
  // The first angle drawn is the first sample's inclination, on line 634.
  EXPECT_EQ(lines[at + 1].rfind("      probmain.txt line 634: ", 0), 0u) << run.output;
}

TEST_F(GuideRun, AnglesNoSeedDrawsAreSaidSoAndTheStructureStillChecked) {
  ScratchFolder folder;
  CopyGuideRun(folder);
  std::vector<std::string> lines = SplitCrLfLines(ReadWholeFile(folder.File("probmain.txt")));
  // Every sample's argument one degree on: no window of draws is left whole.
  for (std::string& line : lines) {
    if (line.rfind("  argument of perigei =", 0) != 0) continue;
    // The prefix is 23 characters long, so the number is read from just after the equals sign;
    // atoi skips the blanks and stops at the text behind the digits.
    int degrees = std::atoi(line.c_str() + 23);
    char text[64];
    // The line is rebuilt in the same columns, five for the number, and 359 wraps to 0. Only the
    // values are then wrong, which is why the structure check below must still pass.
    std::snprintf(text, sizeof text, "  argument of perigei =%5d  in degree", (degrees + 1) % 360);
    line = text;
  }
  WriteWholeFile(folder.File("probmain.txt"), JoinCrLfLines(lines));
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("FAIL  probmain.txt seed: no seed draws the sample angles"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("PASS  probmain.txt structure: 5510 lines"), std::string::npos) << run.output;
}

// Status 2 means the files could not be read, as against 1 for a failed check and 64 for a wrong
// command line. The message goes to stderr and no report is begun.
TEST_F(GuideRun, DeletedProtocolFailsWithStatusTwo) {
  ScratchFolder folder;
  CopyGuideRun(folder);
  std::remove(folder.File("probmain.txt").c_str());
  ProgramOutcome run = RunVerify({folder.path()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "seminar-verify: cannot read " + folder.File("probmain.txt") + "\n");
  EXPECT_EQ(run.output, "");
}

TEST_F(GuideRun, SeedThatIsNoNumberIsAWrongCommandLine) {
  // 4294967296 is 2^32, one more than the largest seed, which an earlier test passes as valid.
  // "-1" needs its own refusal, since C's strtoul would accept it and wrap it round.
  for (const char* seed : {"x", "4294967296", "-1", ""}) {
    ProgramOutcome run = RunVerify({GuideRunFolder(), "--seed", seed});
    EXPECT_EQ(run.status, 64) << seed;
  }
  EXPECT_EQ(RunVerify({GuideRunFolder(), "--seed"}).status, 64);
}

// ---- one fault at a time ---------------------------------------------------

// In the first line of the guide run's protocol that begins with `anchor`,
// `from` becomes `to` (to == nullptr deletes the line); keepLines > 0 cuts the
// protocol after that line with keepCharacters of the next one.
struct ProtocolDamage {
  // Becomes the test's name, so it must be unique in the table and made of letters, digits or
  // underscores.
  const char* name;
  // Compared from the first column, so the leading blanks are part of it. It is null in the rows
  // that cut the file, where it is not read.
  const char* anchor;
  // The first occurrence within the anchored line is replaced. Where the same digits stand in
  // several columns, the text takes in a neighbouring column to pick the right one.
  const char* from;
  const char* to;
  int keepLines;
  int keepCharacters;
  const char* check;  // the failing check's title begins so
  // Counted from 1; 0 means the line where the anchor was found. For a deleted line it is the
  // place that line had, now held by its successor; for a cut it is the first line not whole.
  int line;           // the line its fault names
};

// A row must fit the guide run exactly, for its texts and line numbers come from that seed.
// InclinationNoGeneratorDraws uses 150 because a draw below 150 is at most 149, so no seed at all
// could give it.
const ProtocolDamage Damages[] = {
    // A unit in the last digit of a number, section by section.
    {"TableSum", "    2    2       1.0", "1.0000000000000000      -1.0", "1.0000000000000001      -1.0", 0, 0,
     "probmain.txt table at z", 6},
    {"TableCount", "    3    2       1.0", "    3    2", "    3    3", 0, 0, "probmain.txt table at z", 7},
    {"ClosedFormFromTable", " alpha=      0.70", "9260239", "9260240", 0, 0, "probmain.txt generating function from",
     61},
    {"PartialSumFromTable", "    2      1.1250879009", "0.1636620990739761", "0.1636620990739762", 0, 0,
     "probmain.txt generating function from", 62},
    {"EndpointValue", "   2  1.0", "1.0    1.0000000000000000", "1.0    1.0000000000000001", 0, 0,
     "probmain.txt endpoint", 117},
    {"EndpointDegree255", " 255  1.0", "-1.0   -1.0000000000000000", "-1.0   -0.9999999999999999", 0, 0,
     "probmain.txt endpoint", 370},
    {"RecurrenceDifference", "    2      3.1622776602", "1683793", "1683794", 0, 0,
     "probmain.txt generating function by", 374},
    {"SeriesRecurrenceValue", "   2     3   -0.0740342512023906", "3906", "3907", 0, 0, "probmain.txt series", 636},
    {"SeriesDifference", "   2     3   -0.0740342512023906", "0.0000000000000000", "0.0000000000000001", 0, 0,
     "probmain.txt series", 636},
    {"EccentricDirect", "  1   2                  1.099433458117599", "117599", "117598", 0, 0,
     "probmain.txt radius powers in the eccentric", 896},
    {"EccentricShortDifference", "  1   2                  1.099433458117599", " 0.000E+00", " 1.000E-18", 0, 0,
     "probmain.txt radius powers in the eccentric", 896},
    {"TrueDirect", "  3   6                  0.753423264632983", "632983", "632984", 0, 0,
     "probmain.txt radius powers in the true", 2706},
    {"VariantDirect", "    2         7           -0.0693509052006469", "6469", "6468", 0, 0,
     "probmain.txt variant checks", 4853},
    {"AngleOfASample", "  argument of perigei =  140", "140", "141", 0, 0, "probmain.txt seed", 635},
    {"InclinationNoGeneratorDraws", "          inclination =  124", "124", "150", 0, 0, "probmain.txt seed", 634},
    {"MissingRadiusLine", "  1   2                  1.099433458117599", nullptr, nullptr, 0, 0,
     "probmain.txt radius powers in the eccentric", 896},
    {"DifferenceInTheFixedForm", "  1   2                  1.099433458117599", "             0.000E+00",
     "             0.000000000000000", 0, 0, "probmain.txt radius powers in the eccentric", 896},
    {"ZonalTableCoefficient", "    1        -1    0    0         0    0", "-0.5000000000000000", "-0.5000000000000001",
     0, 0, "probmain.txt structure", 0},
    {"IntegrationTerm", "    1    -1   0   0     0   0", "0.5000000000000000 Z", "0.5000000000000001 Z", 0, 0,
     "probmain.txt structure", 0},
    {"AllTerms", "all number of the terms", "4143", "4144", 0, 0, "probmain.txt structure", 5510},
    // Texts the writer never makes: of zero, a leading digit, a filler digit,
    // the form a difference's size does not take.
    {"MinusZeroShortForm", "  1   2                  1.099433458117599", " 0.000E+00", "-0.000E+00", 0, 0,
     "probmain.txt radius powers in the eccentric", 896},
    {"ZeroShortFormWithAnExponent", "  1   2                  1.099433458117599", " 0.000E+00", " 0.000E-19", 0, 0,
     "probmain.txt radius powers in the eccentric", 896},
    {"ShortFormWithALeadingZero", "  2   4                  1.208753928828422", "-1.084E-19", "-0.108E-18", 0, 0,
     "probmain.txt radius powers in the eccentric", 897},
    {"NonZeroFillerDigitOfATwentyDigitValue", " 23 156              11606.211183027341200", "11606.211183027341200",
     "11606.211183027341201", 0, 0, "probmain.txt radius powers in the eccentric", 1248},
    {"FixedSizeDifferenceInTheShortForm", " 23 156              11606.211183027341200",
     "            -0.000000000000020", "            -2.000E-14", 0, 0, "probmain.txt radius powers in the eccentric",
     1248},
    {"ShortSizeDifferenceInTheFixedForm", "  2   4                  1.208753928828422", "            -1.084E-19",
     "            -0.000000000000000", 0, 0, "probmain.txt radius powers in the eccentric", 897},
    // Layout and structure.
    {"FieldOneColumnShort", "    5    3       1.0", "    5    3", "   5    3", 0, 0, "probmain.txt structure", 9},
    {"LeadingZero", "    6    4       1.0", "    1.0000000000000000      -1.0", "   01.0000000000000000      -1.0", 0,
     0, "probmain.txt structure", 10},
    {"ShortFormWithALetterInItsExponent", "  1   2                  1.099433458117599", " 0.000E+00", " 0.000E+0X", 0,
     0, "probmain.txt structure", 896},
    {"MissingHeading", " with analytic expression", nullptr, nullptr, 0, 0, "probmain.txt structure", 59},
    {"MissingAnalyticalOperations", " analytical operations", nullptr, nullptr, 0, 0, "probmain.txt structure", 890},
    {"CutInsideALine", nullptr, nullptr, nullptr, 3000, 25, "probmain.txt structure", 3001},
    {"CutAtALineEnd", nullptr, nullptr, nullptr, 4000, 0, "probmain.txt structure", 4001},
};

class DamagedProtocol : public testing::TestWithParam<ProtocolDamage> {};

// The damaged text and the line it names when that depends on the run.
std::string Damaged(const ProtocolDamage& damage, std::vector<std::string> lines, int& line) {
  // A cut ignores the anchor and leaves the line number as given. The protocol must have more than
  // keepLines lines, since lines[keep] is read even when no character of it is kept; the partial
  // line gets no line end.
  if (damage.keepLines > 0) {
    std::size_t keep = static_cast<std::size_t>(damage.keepLines);
    std::string text = JoinCrLfLines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(keep)));
    return text + lines[keep].substr(0, static_cast<std::size_t>(damage.keepCharacters));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(damage.anchor, 0) != 0) continue;
    if (line == 0) line = static_cast<int>(i) + 1;
    if (damage.from == nullptr) {
      lines.erase(lines.begin() + static_cast<long>(i));
    } else {
      std::size_t at = lines[i].find(damage.from);
      // An empty text tells the caller that the row does not fit the protocol. The caller asserts
      // on it, so a stale row fails instead of testing an undamaged file.
      if (at == std::string::npos) return "";
      lines[i].replace(at, std::string(damage.from).size(), damage.to);
    }
    return JoinCrLfLines(lines);
  }
  return "";
}

TEST_P(DamagedProtocol, FailsAndNamesItsLine) {
  if (GuideRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const ProtocolDamage& damage = GetParam();
  ScratchFolder folder;
  CopyGuideRun(folder);
  // A copy, because the table is constant and Damaged fills in the number when it is 0; the search
  // for the fault below needs the filled value.
  int line = damage.line;
  std::string text = Damaged(damage, SplitCrLfLines(ReadWholeFile(folder.File("probmain.txt"))), line);
  ASSERT_FALSE(text.empty()) << damage.name;
  WriteWholeFile(folder.File("probmain.txt"), text);

  // The seed is given, so the verdict does not hang on recovering it from a damaged or shortened
  // protocol.
  ProgramOutcome run = RunVerify({folder.path(), "--seed", std::to_string(GuideSeed)});
  EXPECT_EQ(run.status, 1) << run.output;
  // Status 1 alone would also fit a failure in some other check. The title and the line tie the
  // failure to the damage made.
  FailedCheck found = FindFailedCheck(run.output, damage.check, "probmain.txt", line);
  EXPECT_TRUE(found.failed) << run.output;
  EXPECT_TRUE(found.named) << "line " << line << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(OneFault, DamagedProtocol, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<ProtocolDamage>& info) {
                           return std::string(info.param.name);
                         });

// ---- angles of zero degrees ---------------------------------------------------

// Seed 0 draws 0 degrees for the first sample's inclination; seed 10 for the
// angle of a radius check in the true anomaly, a variant's u and another's v.
// The run passes; "-0" for such an angle is a text the writer never makes.
struct ZeroAngleDamage {
  const char* name;
  std::uint32_t seed;
  // There is no line number beside it: the place is looked up by this anchor in the run made from
  // the row's own seed.
  const char* anchor;
  const char* from;
  const char* to;
  const char* check;
};

// The minus sign takes the place of one blank, so the width and the columns stay the same and the
// sign is the only thing wrong. Seed 0 gives inclination 0 because its first state is 1, and 150 /
// 2^32 rounds down to 0.
const ZeroAngleDamage ZeroAngleDamages[] = {
    {"SampleInclination", 0u, "          inclination =    0", "=    0", "=   -0", "probmain.txt structure"},
    {"RadiusAngle", 10u, "angle=    0.000000000", "    0.000000000", "   -0.000000000",
     "probmain.txt radius powers in the true"},
    {"VariantArgument", 10u, "  u=       0.000000", "       0.000000", "      -0.000000", "probmain.txt variant"},
    {"VariantTrueAnomaly", 10u, "  u=     182.000000  v=       0.000000", "v=       0.000000", "v=      -0.000000",
     "probmain.txt variant"},
};

class ZeroAngleRun : public testing::TestWithParam<ZeroAngleDamage> {};

TEST_P(ZeroAngleRun, PassesAndFailsWithMinusZeroAtItsLine) {
  if (GuideRunFolder().empty()) GTEST_SKIP() << "the seminar is not part of this build";
  const ZeroAngleDamage& damage = GetParam();
  ScratchFolder folder;
  ASSERT_TRUE(RunSeminarWithSeed(folder.path(), damage.seed));
  ProgramOutcome clean = RunVerify({folder.path()});
  // The undamaged run has to pass first; otherwise the failure expected below could have a cause
  // other than the minus sign.
  ASSERT_EQ(clean.status, 0) << clean.output;
  int line = 0;
  // The row is recast as a ProtocolDamage to reuse Damaged. keepLines 0 selects the replacement,
  // and line starts at 0 so that the anchor's position is filled in.
  ProtocolDamage edit{damage.name, damage.anchor, damage.from, damage.to, 0, 0, damage.check, 0};
  std::string text = Damaged(edit, SplitCrLfLines(ReadWholeFile(folder.File("probmain.txt"))), line);
  ASSERT_FALSE(text.empty()) << damage.name;
  WriteWholeFile(folder.File("probmain.txt"), text);
  ProgramOutcome run = RunVerify({folder.path(), "--seed", std::to_string(damage.seed)});
  EXPECT_EQ(run.status, 1) << run.output;
  FailedCheck found = FindFailedCheck(run.output, damage.check, "probmain.txt", line);
  EXPECT_TRUE(found.failed) << run.output;
  EXPECT_TRUE(found.named) << "line " << line << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(MinusZero, ZeroAngleRun, testing::ValuesIn(ZeroAngleDamages),
                         [](const testing::TestParamInfo<ZeroAngleDamage>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
