// The orbit checks: the sample orbits, IntPower and the short scientific
// form, the radius-power checks on the expansions of (1 + p cos A)^k and the
// variant checks of the zonal series, on files written here from exact
// binomial expansions or crafted to put a value on a threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "orbit/int_power.h"
#include "orbit/radius_power_check.h"
#include "orbit/sample_orbits.h"
#include "orbit/short_scientific.h"
#include "orbit/variant_check.h"
#include "support/exact_series.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "textio/channel.h"
#include "runtime/constants.h"
#include "textio/format.h"
#include "runtime/random.h"

namespace {

// The crafted cases place values exactly on this bound or one representable step beside it, so it
// has to be the same long double that the checks compare with.
constexpr Real80 Threshold = 1e-15L;  // the Real80 nearest 10^-15

using exact::Binomial;
using exact::CosinePowerCoefficient;
using exact::Dyadic;
using exact::Wide;

// ---------------------------------------------------------------- file writers

// (1 + p cos A)^k = sum_j C(k,j) p^j cos^j A, k = 1..50, as the power
// expansion blocks: header, count, then j, m, F(45,20) c and the annotation.
std::string PowerExpansionText(int lastPower = 50) {
  // Builds the input of the radius-power checks. Each product is formed in integers and turned
  // into a long double only at the end, so the differences seen later come from the check and from
  // the 20 printed decimals, not from this sum.
  std::string text;
  for (int k = 1; k <= lastPower; ++k) {
    int count = 0;
    // cos^j A contains the multiples m = j, j - 2, ... down to 0 or 1, which are j/2 + 1 terms.
    // For k = 2 the count is 1 + 1 + 2 = 4.
    for (int j = 0; j <= k; ++j) count += j / 2 + 1;
    text += IntegerField(k, 5) + "  power\r\n" + IntegerField(count, 5) + "  number of terms\r\n";
    for (int j = 0; j <= k; ++j) {
      for (int m = j % 2; m <= j; m += 2) {
        Dyadic w = CosinePowerCoefficient(j, m);
        long double c = Dyadic{Binomial(k, j) * w.numerator, w.exponent}.Value();
        text += IntegerField(j, 5) + IntegerField(m, 5) + FormatReal(c, 45, 20) + "  p^" + std::to_string(j) +
                " * cos(" + std::to_string(m) + "*A)\r\n";
      }
    }
  }
  return text;
}

// One term coefficient * (p/r0)^kp * e^ke * (sin i)^ki * cos(ku (u + 90 degrees) + kv v). The sign
// of t = -sin i needs care: the power ki is taken of t, so odd powers bring their own minus.
struct ZonalTerm {
  int kp, ke, ki, ku, kv;
  long double coefficient;
};

// (r0/r)^(n-1) P_n(z/r) = (r0/p)^(n-1) (1 + e cos v)^(n-1) P_n(t cos u~),
// t = -sin i, u~ = u + 90 degrees; P_n(x) = sum_m (-1)^m C(2n-2m, n-m)
// C(n-m, m) / 2^n x^(n-2m). Every coefficient is an exact dyadic number.
std::vector<ZonalTerm> ZonalSeriesOf(int n) {
  std::vector<ZonalTerm> terms;
  for (int k = n % 2; k <= n; k += 2) {
    // The loop runs over the power k = n - 2m of the Legendre polynomial, and m follows from it.
    // For n = 2, k = 0 gives m = 1 and -2/4 = -1/2, and k = 2 gives m = 0 and 6/4 = 3/2.
    int m = (n - k) / 2;
    Wide legendre = Binomial(2 * n - 2 * m, n - m) * Binomial(n - m, m);
    for (int ku = k % 2; ku <= k; ku += 2) {
      Dyadic wu = CosinePowerCoefficient(k, ku);
      for (int j = 0; j <= n - 1; ++j) {
        for (int kv = j % 2; kv <= j; kv += 2) {
          Dyadic wv = CosinePowerCoefficient(j, kv);
          Wide numerator = legendre * wu.numerator * Binomial(n - 1, j) * wv.numerator;
          // A long double with a 64-bit significand holds integers below 2^64 without rounding. A
          // larger numerator is reported as a failure, but the terms are still built.
          EXPECT_LT(numerator, static_cast<Wide>(1) << 64);  // exact in Real80
          int twos = n + wu.exponent + wv.exponent;
          long double c = Dyadic{numerator, twos}.Value() * (m % 2 == 0 ? 1 : -1);
          // With one multiple zero the product is a single cosine and stays one term. Otherwise it
          // splits into two halves, the one with -kv first; that order matters, because the block
          // of degree 2 is compared as text.
          if (ku == 0 || kv == 0) {
            terms.push_back({1 - n, j, k, ku, kv, c});
          } else {  // cos a cos b = (cos(a - b) + cos(a + b)) / 2
            terms.push_back({1 - n, j, k, ku, -kv, c / 2});
            terms.push_back({1 - n, j, k, ku, kv, c / 2});
          }
        }
      }
    }
  }
  return terms;
}

// Columns of width 5, 10, 5, 5, 10, 5 and 30. The crafted blocks further down repeat this layout
// by hand, so a change of width here has to be made there too.
std::string ZonalTermLine(int index, const ZonalTerm& t) {
  return IntegerField(index, 5) + IntegerField(t.kp, 10) + IntegerField(t.ke, 5) + IntegerField(t.ki, 5) +
         IntegerField(t.ku, 10) + IntegerField(t.kv, 5) + FormatReal(t.coefficient, 30, 16) + "\r\n";
}

std::string ZonalBlock(int n, const std::vector<ZonalTerm>& terms) {
  std::string text = IntegerField(n, 5) + "  power of zonal harmonic\r\n" +
                     IntegerField(static_cast<long long>(terms.size()), 5) + "  number of terms\r\n";
  // The printed index counts from 1, the vector from 0.
  for (std::size_t i = 0; i < terms.size(); ++i) text += ZonalTermLine(static_cast<int>(i) + 1, terms[i]);
  return text;
}

std::string ZonalSeriesText() {
  std::string text;
  for (int n = 2; n <= 13; ++n) text += ZonalBlock(n, ZonalSeriesOf(n));
  return text;
}

// ResultFile open for reading on "lect0301.res" holding text.
void ReadPowerFile(const std::string& text) {
  // The channel is left in the reading state, which the radius-power checks expect on entry and
  // keep on return.
  WriteWholeFile("lect0301.res", text);
  OpenForReading(ResultFile, "lect0301.res");
}

// ResultFile closed, named "lect0301.rez", the file holding text.
void UseZonalFile(const std::string& text) {
  // Opening and closing are done for the name and the closed state they leave in the channel,
  // since the variant checks are handed a closed channel. The text is written last, so that it is
  // the final content of the file.
  OpenResultFile("lect0301.rez");
  CloseResultFile();
  WriteWholeFile("lect0301.rez", text);
}

// The bound is tested first because an iterator beyond end() would be undefined. A log shorter
// than its header then gives an empty list, and the caller's size check reports it.
std::vector<std::string> From(const std::vector<std::string>& lines, std::size_t first) {
  return first >= lines.size() ? std::vector<std::string>{}
                               : std::vector<std::string>(lines.begin() + first, lines.end());
}

// Parses in long double, as double would lose digits of the printed values. Leading blanks are
// skipped, so a padded column can be passed as it is cut.
Real80 Number(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// A Real80 y with r0 / y rounding to exactly target: a scale or a radius that
// puts a direct value on a chosen threshold.
Real80 DivisorGiving(Real80 target) {
  // Needs a positive target. The rounded quotient may miss it by a few last places, so y is moved
  // one representable value at a time: up when r0 / y is too large, down when it is too small. If
  // 64 steps do not reach the target, the test is marked failed and the last y is returned.
  Real80 y = EarthRadius / target;
  for (int step = 0; step < 64; ++step) {
    Real80 q = EarthRadius / y;
    if (q == target) return y;
    y = std::nextafter(y, q > target ? HUGE_VALL : 0.0L);
  }
  ADD_FAILURE() << "no divisor found";
  return y;
}

// Orbits are numbered from 1, so entry 0 is a filler. Each text is 15 columns wide, the form
// FormatReal(a, 15, 6) gives, and is also matched inside the header lines of both stages.
const char* const SemiAxisText[] = {"",
                                    "    7015.954000",
                                    "    9567.210000",
                                    "   10205.024000",
                                    "   11480.652000",
                                    "   12756.280000",
                                    "   25512.560000"};

// ---------------------------------------------------------------- sample orbits

TEST(SampleOrbits, TablesOfTheSixOrbits) {
  // The semi-axes in kilometres as the protocol prints them; orbit 6 has a = 4 r0 exactly.
  // Worked by hand from a = f r0 (r0 = 6378.14 km) and e: the perigee
  // a (1 - e) and the semi-latus rectum p = a (1 - e^2) that the checks use,
  // in km; every perigee lies above the Earth's surface.
  const double perigee[] = {0, 7008.938046, 9519.37395, 10000.92352, 10332.5868, 10205.024, 7653.768};
  // For orbit 6, with e = 0.7, the perigee is 25512.56 * 0.3 = 7653.768 and the semi-latus rectum
  // 25512.56 * 0.51 = 13011.4056.
  const double semiLatus[] = {0, 7015.946984046, 9566.97081975, 10200.9419904, 11365.84548, 12246.0288, 13011.4056};
  // sin i, the amplitude of z/r that the variant checks take, for i = 51.2, 98.1,
  // 47.7, 73.4, 109.0 and 64.3 degrees (computed apart, in double precision).
  const double sinInclination[] = {
      0, 0.779337964931, 0.990023657717, 0.739631094979, 0.958322574465, 0.945518575599, 0.901077021322};
  // Has to come before the sample arrays are read. The tests that take an orbit from them make the
  // same call.
  FillSampleOrbits();
  for (int i = 1; i <= SampleOrbitCount; ++i) {
    SCOPED_TRACE(i);
    Real80 a = SampleSemiAxis[i];
    Real80 e = SampleEccentricity[i];
    EXPECT_EQ(FormatReal(a, 15, 6), SemiAxisText[i]);
    EXPECT_NEAR(static_cast<double>(a * (1 - e)), perigee[i], 1e-9);
    EXPECT_NEAR(static_cast<double>(a * (1 - e * e)), semiLatus[i], 1e-9);
    EXPECT_GT(a * (1 - e), EarthRadius);
    EXPECT_NEAR(static_cast<double>(std::sin(SampleInclination[i] * DegToRad)), sinInclination[i], 1e-12);
  }
  // Exact equality is fair here: a multiplication by 4 changes only the binary exponent and does
  // not round.
  EXPECT_EQ(SampleSemiAxis[6], 4 * EarthRadius);
}

// ---------------------------------------------------------------- IntPower, ShortScientific

TEST(IntPower, RepeatedMultiplication) {
  struct Case {
    std::uint8_t k;
    Real80 x, expected;
  };
  // The results can be compared exactly, since they are 1, -1, small integers, a power of two or x
  // itself. The cases include 0^0 = 1, the largest exponent that fits the 8-bit type, and the sign
  // of an odd power.
  const Case cases[] = {
      {0, 0.0L, 1.0L},
      {0, 7.5L, 1.0L},
      {3, 2.0L, 8.0L},
      {5, -2.0L, -32.0L},
      {255, 1.0L, 1.0L},
      {255, -1.0L, -1.0L},
      {64, 0.5L, std::ldexp(1.0L, -64)},
      {1, 0.1L, 0.1L},
  };
  // The exponent is cast to int for the message, because a std::uint8_t would be streamed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(IntPower(c.k, c.x), c.expected) << int(c.k) << " " << double(c.x);
}

TEST(ShortScientific, TwelveCharactersNoLeadingExponentDigits) {
  struct Case {
    Real80 x;
    const char* text;
  };
  // The third decimal is rounded, not cut. 12345 is an exact tie between 1.234 and 1.235 and goes
  // to 1.235, away from zero. A positive number keeps a blank in the sign column.
  const Case cases[] = {
      {0.0L, " 0.000E+00"},      {1.234e-16L, " 1.234E-16"}, {-9.8765e-16L, "-9.877E-16"},
      {Threshold, " 1.000E-15"}, {12345.0L, " 1.235E+04"},   {-0.5L, "-5.000E-01"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ShortScientific(c.x).text, c.text);
}

// ---------------------------------------------------------------- radius-power checks

const std::string RadiusColumns = "  k   n" + Blanks(20) + "value in km" + Blanks(19) + "dif";

// An empty power file leaves no block to compare, so the output is the header alone: two lines on
// the screen and five in the log. The kind letter selects the title and the formula.
TEST(RadiusPowerCheck, HeadersOfOrbitOneAt37Degrees) {
  struct Case {
    char kind;
    const char* screenTitle;
    const char* logTitle;
  };
  const Case cases[] = {{'E', "eccentric anomaly", "to compare (a/r0*(1-e*cos(E))**k"},
                        {'v', "true anomaly", "to compare ((r0/a*(1-e*e))*(1+e*cos(v))**k"}};
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    FillSampleOrbits();
    ReadPowerFile("");
    CheckOutput out = RunWithLog(
        [&] { RadiusPowerCheck(ResultFile, c.kind, SampleSemiAxis[1], SampleEccentricity[1], 37 * DegToRad); });
    const std::vector<std::string> screen = {
        c.screenTitle, "a=    7015.954000  km,  e=    0.001000000,   angle=   37.000000000  degree"};
    const std::vector<std::string> log = {c.logTitle, "    a=    7015.954000  km", "    e=    0.001000000",
                                          "angle=   37.000000000  degree", RadiusColumns};
    EXPECT_EQ(out.screen, screen) << c.kind;
    EXPECT_EQ(out.log, log) << c.kind;
    // The check reads from the channel but does not close it; the caller stays in charge of that.
    EXPECT_EQ(ResultFile.state, ChannelState::Reading);
  }
}

TEST(RadiusPowerCheck, ScaleAndBaseOfBothKinds) {
  ScratchDirectory scratch;
  // RadiusPowerHeader prints as well as computes, so the screen is captured and a log is open
  // while it runs.
  ScreenCapture capture;
  OpenLogFile("probmain.txt");
  Real80 a = 2 * EarthRadius, e = 0.5L, A = 60 * DegToRad;
  RadiusPowerScale eccentric = RadiusPowerHeader('E', a, e, A);
  // Both kinds reduce to base = q (1 + p cos A). For 'E', p = -e and q = a/r0; for 'v', p = e and
  // q = r0 / (a (1 - e^2)). Values without rounding are compared exactly, the others within 1e-15.
  EXPECT_EQ(eccentric.p, -0.5L);
  EXPECT_EQ(eccentric.q, 2.0L);
  EXPECT_NEAR(double(eccentric.base), 1.5, 1e-15);  // r/r0 = 2 (1 - 0.5 cos 60)
  RadiusPowerScale trueAnomaly = RadiusPowerHeader('v', a, e, A);
  EXPECT_EQ(trueAnomaly.p, 0.5L);
  EXPECT_NEAR(double(trueAnomaly.q), 2.0 / 3.0, 1e-15);  // r0 / (0.75 * 2 r0)
  EXPECT_NEAR(double(trueAnomaly.base), 2.0 / 3.0 * 1.25, 1e-15);
  CloseLogFile();
}

// The block lines of a check: the log after its five header lines.
std::vector<std::string> RadiusBlockLines(char kind, Real80 a, Real80 e, Real80 A) {
  // ResultFile must already be open for reading on the power file. The column line is checked only
  // if the log is long enough, so a short log fails the test without an index out of range.
  CheckOutput out = RunWithLog([&] { RadiusPowerCheck(ResultFile, kind, a, e, A); });
  EXPECT_EQ(out.log.size() >= 5 ? out.log[4] : "", RadiusColumns);
  return From(out.log, 5);
}

TEST(RadiusPowerCheck, ExpansionsAgreeWithTheDirectPowersOnOrbitOne) {
  ScratchDirectory scratch;
  FillSampleOrbits();
  for (char kind : {'E', 'v'}) {
    // Written and opened afresh for each kind, so that both checks begin at block 1.
    ReadPowerFile(PowerExpansionText());
    std::vector<std::string> lines = RadiusBlockLines(kind, SampleSemiAxis[1], SampleEccentricity[1], 37 * DegToRad);
    ASSERT_EQ(lines.size(), 50u) << kind;
    for (int k = 1; k <= 50; ++k) {
      const std::string& line = lines[static_cast<std::size_t>(k - 1)];
      int count = 0;
      for (int j = 0; j <= k; ++j) count += j / 2 + 1;
      // A line holds k in 3 columns, the term count in 4, the direct value in 35 and, from column
      // 42 on, the difference.
      EXPECT_EQ(line.substr(0, 7), IntegerField(k, 3) + IntegerField(count, 4)) << kind << k;
      Real80 direct = Number(line.substr(7, 35));
      Real80 diff = Number(line.substr(42));
      // The bound is relative to the direct value, which is positive here. Over the 50 powers it
      // grows to about 117 for 'E' and falls to about 0.0085 for 'v', so one absolute bound would
      // not suit both.
      EXPECT_LE(std::fabs(diff), 1e-15L * direct) << kind << k << line;
    }
  }
}

TEST(RadiusPowerCheck, OrbitSixAt180DegreesLeavesTheRangeAtItsEdge) {
  struct Case {
    char kind;
    int lastWritten;
    Real80 lastDirect;  // base^lastWritten, base = 6.8 or 0.3 / 2.04
  };
  // A line is written only for 1e-15 < direct < 1e16. With cos A = -1 the bases are 4 * 1.7 = 6.8
  // and 0.3 / 2.04 = 1 / 6.8. Then 6.8^20 is about 4.5e16 and 6.8^-19 about 1.5e-16, so the last
  // lines are k = 19 and k = 18.
  const Case cases[] = {{'E', 19, 6.8L}, {'v', 18, 0.3L / 2.04L}};
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    FillSampleOrbits();
    ReadPowerFile(PowerExpansionText());
    std::vector<std::string> lines = RadiusBlockLines(c.kind, SampleSemiAxis[6], SampleEccentricity[6], 180 * DegToRad);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.lastWritten)) << c.kind;
    for (int k = 1; k <= c.lastWritten; ++k)
      EXPECT_EQ(std::stoi(lines[static_cast<std::size_t>(k - 1)].substr(0, 3)), k);
    Real80 direct = Number(lines.back().substr(7, 35));
    // lastDirect holds the base, and the power is taken here.
    Real80 expected = std::pow(c.lastDirect, static_cast<Real80>(c.lastWritten));
    // The large value has enough digits for a relative comparison. The small one shows a single
    // significant digit in its 15 decimals, so its text is compared instead.
    if (c.kind == 'E') {
      EXPECT_NEAR(double(direct / expected), 1.0, 1e-12);  // about 6.57e15
    } else {
      EXPECT_EQ(lines.back().substr(7, 35), Blanks(18) + "0.000000000000001");  // about 1.03e-15
    }
  }
}

// One block k = 1 with one term (0, 0, c) or none; kind "v" with e = 0 and
// A = 0 makes p = 0 and base = q = r0 / a, so direct = q and sum = c q.
TEST(RadiusPowerCheck, FilterAndFormsAtTheThresholds) {
  // The term line stops before its coefficient, which each case adds together with the line
  // ending.
  const std::string blockWithTerm = "    1  power\r\n    1  number of terms\r\n    0    0";
  const std::string emptyBlock = "    1  power\r\n    0  number of terms\r\n";
  struct Case {
    const char* what;
    Real80 direct;
    std::string block;
    std::string line;  // empty: no line
  };
  Real80 aboveThreshold = std::nextafter(Threshold, 1.0L);
  // The difference has a limit too: a line needs |diff| < 1e4. With an empty block the sum is 0
  // and diff = -direct, so the direct value alone puts the difference on that limit or just inside
  // it.
  Real80 belowMaxDiff = std::nextafter(1e4L, 0.0L);
  // The limits are strict, so a value exactly on one gives no line. In the fixed-form case direct
  // is 2e-15 and the sum 0.5 * 2e-15, so diff = -1e-15; its size is not below the threshold, and
  // the short form is not used.
  const Case cases[] = {
      {"direct at 1e-15", Threshold, blockWithTerm + " 1.0\r\n", ""},
      {"direct at 1e16", 1e16L, blockWithTerm + " 1.0\r\n", ""},
      {"direct just above 1e-15, diff 0", aboveThreshold, blockWithTerm + " 1.0\r\n",
       "  1   1" + Blanks(18) + "0.000000000000001" + Blanks(12) + " 0.000E+00"},
      {"direct just below 1e16, diff 0", std::nextafter(1e16L, 0.0L), blockWithTerm + " 1.0\r\n",
       "  1   1" + FormatReal(std::nextafter(1e16L, 0.0L), 35, 15) + Blanks(12) + " 0.000E+00"},
      {"diff -1e-15: fixed form", 2 * Threshold, blockWithTerm + " 0.5\r\n",
       "  1   1" + Blanks(18) + "0.000000000000002" + Blanks(12) + "-0.000000000000001"},
      {"diff -1e4", 1e4L, emptyBlock, ""},
      {"diff just inside -1e4", belowMaxDiff, emptyBlock,
       "  1   0" + FormatReal(belowMaxDiff, 35, 15) + FormatReal(-belowMaxDiff, 30, 15)},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    ReadPowerFile(c.block);
    // DivisorGiving supplies the semi-axis, so that r0 / a is the wanted direct value to the last
    // bit.
    std::vector<std::string> lines = RadiusBlockLines('v', DivisorGiving(c.direct), 0.0L, 0.0L);
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty()) << c.what;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.what;
      EXPECT_EQ(lines[0], c.line) << c.what;
    }
  }
}

// Six orbits with six angles each make 36 checks per kind. The power file is empty, so only
// headers appear: 36 * 2 = 72 screen lines and 36 * 5 = 180 log lines.
TEST(RadiusPowerStage, ThirtySixDrawsInOrbitOrder) {
  ScratchDirectory scratch;
  ReadPowerFile("");
  const std::uint32_t seed = 0x2A1B0C17u;
  RandomGenerator generator{seed};
  // A second generator with the same seed predicts the angles. Both run on through the two kinds
  // without a restart, so one draw too many or too few in the first kind would shift the angles of
  // the second.
  RandomGenerator draws{seed};
  for (char kind : {'E', 'v'}) {
    CheckOutput out = RunWithLog([&] { RadiusPowerStage(ResultFile, generator, kind); });
    ASSERT_EQ(out.screen.size(), 72u);
    ASSERT_EQ(out.log.size(), 180u);
    for (int check = 0; check < 36; ++check) {
      int orbit = check / 6 + 1;
      const std::string& parameters = out.screen[static_cast<std::size_t>(2 * check + 1)];
      EXPECT_EQ(out.screen[static_cast<std::size_t>(2 * check)], kind == 'E' ? "eccentric anomaly" : "true anomaly");
      EXPECT_EQ(parameters.substr(0, 17), std::string("a=") + SemiAxisText[orbit]);
      std::size_t at = parameters.find("angle=");
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(parameters.substr(at + 6), IntegerField(RandomBelow(draws, 360), 5) + ".000000000  degree") << check;
    }
    // Equal seeds at the end show that the stage drew exactly one number per check.
    EXPECT_EQ(generator.seed, draws.seed);
    EXPECT_EQ(ResultFile.state, ChannelState::Reading);
  }
}

// ---------------------------------------------------------------- variant checks

const std::string VariantColumns = Blanks(4) + "n" + Blanks(8) + "nt" + Blanks(25) + "value" + Blanks(15) + "dif";

TEST(VariantCheck, HeadersOfOrbitOneVariantOne) {
  ScratchDirectory scratch;
  FillSampleOrbits();
  CheckOutput out = RunWithLog([] {
    // The angles go to radians and back, as a caller holding radians would pass them. The rounding
    // this leaves is far below the six printed decimals.
    VariantHeader(1, 1, SampleSemiAxis[1], SampleEccentricity[1], SampleInclination[1], (90 * DegToRad) * RadToDeg,
                  (45 * DegToRad) * RadToDeg);
  });
  const std::vector<std::string> header = {"  variant    1    1",
                                           "  a=    7015.954000  e=       0.001000  i=      51.200000",
                                           "  u=      90.000000  v=      45.000000"};
  EXPECT_EQ(out.screen, header);
  std::vector<std::string> log = header;
  log.push_back(VariantColumns);
  EXPECT_EQ(out.log, log);
}

// Guards the test data itself: if the series built above were wrong, the agreement tests below
// would blame the check. Degree 2 is compared as text, the other degrees by term count.
TEST(VariantCheck, ExactSeriesWrittenHereHaveTheZonalBuildsTerms) {
  EXPECT_EQ(ZonalBlock(2, ZonalSeriesOf(2)), exact::ZonalDegreeTwoBlock);
  for (int n = 2; n <= 13; ++n)
    EXPECT_EQ(ZonalSeriesOf(n).size(), static_cast<std::size_t>(exact::ZonalSeriesTermCounts[n - 2])) << n;
}

struct Variant {
  int orbit;
  int uDeg, vDeg;
};

// Derives what VariantCheck takes from a sample orbit: p = a (1 - e^2), sin i and both angles in
// radians. UseZonalFile has to run first, since the check works from the file named in the closed
// channel.
CheckOutput RunVariant(const Variant& variant) {
  FillSampleOrbits();
  Real80 e = SampleEccentricity[variant.orbit];
  Real80 p = (1.0L - e * e) * SampleSemiAxis[variant.orbit];
  Real80 s = std::sin(SampleInclination[variant.orbit] * DegToRad);
  return RunWithLog([&] { VariantCheck(ResultFile, p, e, s, variant.uDeg * DegToRad, variant.vDeg * DegToRad); });
}

TEST(VariantCheck, AgreesWithDirectValuesOnlyLargeDiffsOnScreen) {
  const Variant variants[] = {{1, 37, 123}, {2, 200, 10}, {4, 300, 250}, {6, 75, 180}};
  for (const Variant& variant : variants) {
    ScratchDirectory scratch;
    UseZonalFile(ZonalSeriesText());
    CheckOutput out = RunVariant(variant);
    std::vector<std::string> fixed;
    int previous = 1;
    for (const std::string& line : out.log) {
      // A line holds n in 5 columns, the term count in 10, the direct value in 30 and the
      // difference from column 45 on. Degrees may be missing because small direct values are
      // filtered, so they are only required to increase.
      int n = std::stoi(line.substr(0, 5));
      EXPECT_GT(n, previous);
      previous = n;
      EXPECT_EQ(std::stoul(line.substr(5, 10)), ZonalSeriesOf(n).size());
      Real80 direct = Number(line.substr(15, 30));
      Real80 diff = Number(line.substr(45));
      EXPECT_LT(std::fabs(diff), Threshold * std::fmax(1.0L, std::fabs(direct))) << line;
      // Short form: 22 columns ending in "E" and a two-digit exponent; fixed form: 30.
      bool shortForm = line.size() == 67 && line[63] == 'E';
      EXPECT_TRUE(shortForm || line.size() == 75) << line;
      EXPECT_EQ(shortForm, std::fabs(diff) < Threshold) << line;
      if (!shortForm) fixed.push_back(line);
    }
    EXPECT_GE(out.log.size(), 6u) << variant.orbit;
    // The screen repeats just the lines in fixed form, those with |diff| >= 1e-15, in the order of
    // the log.
    EXPECT_EQ(out.screen, fixed) << variant.orbit;
    EXPECT_EQ(ResultFile.state, ChannelState::Closed);
    EXPECT_STREQ(ResultFile.name, "lect0301.rez");
  }
}

// At these angles z is zero up to rounding, and an odd P_n vanishes at 0. The direct value stays
// below 1e-15, so the filter drops the line, while the even degrees have P_n(0) different from 0
// and remain.
TEST(VariantCheck, OddDegreesWriteNoLineAtUZeroAnd180) {
  for (int uDeg : {0, 180}) {
    ScratchDirectory scratch;
    UseZonalFile(ZonalSeriesText());
    CheckOutput out = RunVariant({1, uDeg, 45});
    std::vector<int> degrees;
    for (const std::string& line : out.log) degrees.push_back(std::stoi(line.substr(0, 5)));
    EXPECT_EQ(degrees, (std::vector<int>{2, 4, 6, 8, 10, 12})) << uDeg;
  }
}

// Crafted blocks at u = v = 0 and e = 0: r = p, x = w = r0 / p, z = 0, so
// P_2 = -0.5 and direct = -x / 2; a term (-1, 0, 0, 0, 0, A) adds A w.
TEST(VariantCheck, FilterAndFormsAtTheThresholds) {
  const std::string header = "    2  power of zonal harmonic\r\n";
  const std::string oneTerm = header + "    1  number of terms\r\n    1        -1    0    0         0    0";
  const std::string noTerm = header + "    0  number of terms\r\n";
  struct Case {
    const char* what;
    Real80 x;
    std::string block;
    std::string line;  // empty: no line
    bool onScreen;
  };
  // With x = 4e-15 the direct value is -2e-15. The term -0.25 gives -1e-15, so diff = 1e-15 sits
  // on the threshold and is printed in fixed form; the term -0.5 gives diff = 0 and the short
  // form. An x of 2e-15 or 2e16 puts |direct| on a limit, and no line follows.
  const Case cases[] = {
      {"|direct| at 1e-15", 2 * Threshold, oneTerm + "  -0.5\r\n", "", false},
      {"|direct| at 1e16", 2e16L, oneTerm + "  -0.5\r\n", "", false},
      {"diff 1e-15: fixed form on screen and log", 4 * Threshold, oneTerm + "  -0.25\r\n",
       "    2         1" + Blanks(11) + "-0.0000000000000020" + Blanks(12) + "0.0000000000000010", true},
      {"diff 0: short form in the log only", 4 * Threshold, oneTerm + "  -0.5\r\n",
       "    2         1" + Blanks(11) + "-0.0000000000000020" + Blanks(12) + " 0.000E+00", false},
      {"no terms: diff is minus direct", 1.0L, noTerm,
       "    2         0" + Blanks(11) + "-0.5000000000000000" + Blanks(12) + "0.5000000000000000", true},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    UseZonalFile(c.block);
    // DivisorGiving supplies p, so that r0 / p is exactly the wanted x. The value 0.5 for sin i
    // has no effect, because sin u = 0 makes z = 0.
    CheckOutput out = RunWithLog([&] { VariantCheck(ResultFile, DivisorGiving(c.x), 0.0L, 0.5L, 0.0L, 0.0L); });
    if (c.line.empty()) {
      EXPECT_TRUE(out.log.empty()) << c.what;
    } else {
      EXPECT_EQ(out.log, std::vector<std::string>{c.line}) << c.what;
    }
    EXPECT_EQ(out.screen, c.onScreen ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
  }
}

// Degree 0 has no direct value (no (r0/r)^-1 is formed): its block is passed
// over. Degree 1 is (r0/r)^0 P_1 = z, here sin 30 degrees with s = 1.
TEST(VariantCheck, BlocksOfDegreeZeroAndOne) {
  ScratchDirectory scratch;
  // The block of degree 0 carries two terms on purpose: they have to be read past, or the header
  // of degree 1 would not be found where it is expected.
  UseZonalFile(
      "    0  power of zonal harmonic\r\n    2  number of terms\r\n"
      "    1         1    0    0         0    0            1.0000000000000000\r\n"
      "    2         1    1    0         0    1            1.0000000000000000\r\n"
      "    1  power of zonal harmonic\r\n    1  number of terms\r\n"
      "    1         0    0    1         1    0            1.0000000000000000\r\n"
      "    2  power of zonal harmonic\r\n    0  number of terms\r\n");
  CheckOutput out = RunWithLog([] { VariantCheck(ResultFile, EarthRadius, 0.0L, 1.0L, 30 * DegToRad, 0.0L); });
  ASSERT_EQ(out.log.size(), 2u);
  // -sin i cos(u + 90 degrees) = sin u: the difference is a rounding at most.
  EXPECT_EQ(out.log[0].substr(0, 45), "    1         1" + Blanks(12) + "0.5000000000000000");
  EXPECT_EQ(out.log[0].substr(45, 12), Blanks(12));
  // The text of this difference is not fixed, since cos 120 degrees is rounded; only its size is
  // checked.
  EXPECT_LT(std::fabs(Number(out.log[0].substr(45))), Threshold);
  // Here r = r0 and z = 1/2, so the direct value is P_2(1/2) = (3/4 - 1) / 2 = -0.125. With no
  // terms to sum, the difference is +0.125.
  EXPECT_EQ(out.log[1], "    2         0" + Blanks(11) + "-0.1250000000000000" + Blanks(12) + "0.1250000000000000");
  EXPECT_EQ(out.screen, std::vector<std::string>{out.log[1]});
}

// Six orbits with six variants each, on an empty file: 36 * 3 = 108 screen lines, and 36 * 4 = 144
// log lines because the log also gets the column line.
TEST(VariantStage, SeventyTwoDrawsUThenV) {
  ScratchDirectory scratch;
  UseZonalFile("");
  const std::uint32_t seed = 0x5F3759DFu;
  RandomGenerator generator{seed};
  RandomGenerator draws{seed};
  CheckOutput out = RunWithLog([&] { VariantStage(ResultFile, generator); });
  ASSERT_EQ(out.screen.size(), 108u);
  ASSERT_EQ(out.log.size(), 144u);
  FillSampleOrbits();
  for (int variant = 0; variant < 36; ++variant) {
    int orbit = variant / 6 + 1;
    std::size_t at = static_cast<std::size_t>(3 * variant);
    EXPECT_EQ(out.screen[at], "  variant" + IntegerField(orbit, 5) + IntegerField(variant % 6 + 1, 5));
    EXPECT_EQ(out.screen[at + 1].substr(0, 19), std::string("  a=") + SemiAxisText[orbit]);
    // Column 42 follows "  a=" and "  e=" with 15 columns each and the four characters "  i=".
    EXPECT_EQ(out.screen[at + 1].substr(42), FormatReal(SampleInclination[orbit], 15, 6));
    // The declarators of one declaration are evaluated from left to right, so u is drawn before v.
    // As two arguments of one call the order would be unspecified.
    int u = RandomBelow(draws, 360), v = RandomBelow(draws, 360);
    EXPECT_EQ(out.screen[at + 2], "  u=" + IntegerField(u, 8) + ".000000  v=" + IntegerField(v, 8) + ".000000")
        << variant;
    EXPECT_EQ(out.log[static_cast<std::size_t>(4 * variant + 3)], VariantColumns);
  }
  EXPECT_EQ(generator.seed, draws.seed);
  EXPECT_EQ(ResultFile.state, ChannelState::Closed);
}

}  // namespace
