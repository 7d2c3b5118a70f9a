// The comparison of the series of "lect0201.rep" with the recurrence: its
// lines on screen and log for a chosen seed, the order of the draws, the
// recurrence values against an independent evaluation of P_n, and the
// differences within the rounding that the printed coefficients carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "terms/series_comparison.h"
#include "terms_test_support.h"
#include "textio/channel.h"
#include "runtime/constants.h"
#include "runtime/random.h"

namespace {

using namespace terms_test;

const char* const HeaderLines[] = {
    " to compare two values",
    "    of the Legandre polinoms P_n(z/r)",
    " the first be obtained by using expressions",
    " P_n(z/r)=P_n(-sin(i)*cos(u~))=",
    "        =sum_k=0((sum_j=0(-sini)^j)*cos(k*u~))",
    " but the second by right calculations",
};

// P_n(cos t) = sum over k of a_k a_(n-k) cos((n - 2k) t), a_k = C(2k,k)/4^k:
// all weights positive, no cancellation.
long double LegendreByCosines(int n, long double z) {
  long double t = std::acos(std::fmax(-1.0L, std::fmin(1.0L, z)));
  long double a[64];
  a[0] = 1.0L;
  for (int k = 1; k <= n; ++k) a[k] = a[k - 1] * (2 * k - 1) / (2 * k);
  long double sum = 0.0L;
  for (int k = 0; k <= n; ++k) sum += a[k] * a[n - k] * std::cos(static_cast<long double>(n - 2 * k) * t);
  return sum;
}

struct SamplePoint {
  long double z, p, A;
};

SamplePoint PointOf(int iDeg, int uDeg) {
  long double s = std::sin(static_cast<long double>(iDeg) * DegToRad);
  long double u = static_cast<long double>(uDeg) * DegToRad;
  return SamplePoint{s * std::sin(u), -s, u + HalfPi};
}

// The series of degree n at (p, A) differs from P_n(z) by the errors of its
// coefficients against the exact ones, weighted by |p|^j, plus the rounding
// of the powers, of k*A and the cosines, of the running sum, of p cos A
// against z (times the slope of P_n, at most n(n+1)/2) and of the recurrence.
long double DifferenceBound(int n, const SamplePoint& at) {
  static std::vector<std::vector<SeriesTerm>> series;
  if (series.empty()) {
    for (int d = 0; d <= 50; ++d) series.push_back(d < 2 ? std::vector<SeriesTerm>{} : ExactLegendreSeries(d));
  }
  const std::vector<SeriesTerm>& terms = series[n];
  long double magnitude = 0.0L;
  long double bound = 0.0L;
  long double A = std::fabs(at.A);
  for (const SeriesTerm& t : terms) {
    long double weight = std::pow(std::fabs(at.p), static_cast<long double>(t.power));
    long double size = std::fabs(t.value) * weight;
    magnitude += size;
    bound += weight * t.bound + size * (t.power + t.multiple * A + 6) * 2 * Ulp64;
  }
  bound += static_cast<long double>(terms.size()) * 2 * Ulp64 * magnitude;
  bound += n * (n + 1) / 2 * (A + 2) * 4 * Ulp64;
  bound += n * n * 8 * Ulp64;
  return bound;
}

struct ResultLine {
  int n, m;
  long double P, difference;
};

ResultLine ParseResultLine(const std::string& line) {
  return ResultLine{std::atoi(line.substr(0, 4).c_str()), std::atoi(line.substr(4, 6).c_str()),
                    std::strtold(line.substr(10, 22).c_str(), nullptr),
                    std::strtold(line.substr(32, 22).c_str(), nullptr)};
}

std::string SampleLine1(int iDeg) { return "          inclination =" + IntegerField(iDeg, 5) + "  in degree"; }
std::string SampleLine2(int uDeg) { return "  argument of perigei =" + IntegerField(uDeg, 5) + "  in degree"; }

// The 49 result lines of one sample, n = 2..50 in order: layout, count of
// terms, the recurrence against P_n(z), the difference within its bound.
void CheckResultLines(const std::vector<std::string>& lines, std::size_t first, int iDeg, int uDeg) {
  SamplePoint at = PointOf(iDeg, uDeg);
  for (int n = 2; n <= 50; ++n) {
    const std::string& line = lines[first + n - 2];
    ASSERT_EQ(line.size(), 54u) << line;
    ResultLine r = ParseResultLine(line);
    int h = n / 2;
    EXPECT_EQ(r.n, n) << line;
    EXPECT_EQ(r.m, (h + 1) * (h + 2) / 2) << line;
    EXPECT_LE(std::fabs(r.P - LegendreByCosines(n, at.z)), 2e-16L) << "i=" << iDeg << " u=" << uDeg << ": " << line;
    long double bound = DifferenceBound(n, at) + PrintedRounding(r.difference, 16);
    EXPECT_LE(std::fabs(r.difference), bound) << "i=" << iDeg << " u=" << uDeg << ": " << line;
  }
}

class SeriesComparison : public ::testing::Test {
 protected:
  void SetUp() override { WriteSeriesFiles(); }
  ScratchDirectory scratch_;
};

TEST_F(SeriesComparison, FiveSamplesForAChosenSeed) {
  const std::uint32_t seed = 0x5EED1234u;
  RandomGenerator draws{seed};
  int iDeg[5], uDeg[5];
  for (int s = 0; s < 5; ++s) {
    iDeg[s] = RandomBelow(draws, 150);
    uDeg[s] = RandomBelow(draws, 360);
  }
  std::string before = ReadWholeFile("lect0201.rep");

  RandomGenerator generator{seed};
  std::string screen;
  {
    ScreenCapture capture;
    OpenLogFile("probmain.txt");
    CompareSeriesWithRecurrence(LogFile, generator);
    CloseLogFile();
    screen = capture.Text();
  }
  EXPECT_EQ(generator.seed, draws.seed);  // exactly ten draws
  EXPECT_EQ(ReadWholeFile("lect0201.rep"), before);

  std::vector<std::string> log = SplitCrLfLines(ReadWholeFile("probmain.txt"));
  ASSERT_EQ(log.size(), 6u + 5u * (2u + 49u));
  for (int l = 0; l < 6; ++l) EXPECT_EQ(log[l], HeaderLines[l]);
  std::vector<std::string> shown = SplitCrLfLines(screen);
  ASSERT_EQ(shown.size(), 5u * (2u + 4u));
  for (int s = 0; s < 5; ++s) {
    std::size_t at = 6 + s * 51;
    EXPECT_EQ(log[at], SampleLine1(iDeg[s]));
    EXPECT_EQ(log[at + 1], SampleLine2(uDeg[s]));
    CheckResultLines(log, at + 2, iDeg[s], uDeg[s]);
    // The screen shows the sample lines and the results of degrees 2 to 5.
    for (int l = 0; l < 6; ++l) EXPECT_EQ(shown[s * 6 + l], log[at + l]);
  }
}

// One sample on chosen angles, with the series file opened by the test.
std::vector<std::string> LogOfSample(int iDeg, int uDeg) {
  TextChannel series;
  OpenForReading(series, "lect0201.rep");
  {
    ScreenCapture quiet;
    OpenLogFile("probmain.txt");
    CompareSample(series, LogFile, static_cast<std::uint16_t>(iDeg), static_cast<std::uint16_t>(uDeg));
    CloseLogFile();
  }
  CloseChannel(series);
  return SplitCrLfLines(ReadWholeFile("probmain.txt"));
}

// P_n(0) = (-1)^(n/2) C(n, n/2) / 2^n for even n, 0 for odd n.
long double LegendreAtZero(int n) {
  if (n % 2 != 0) return 0.0L;
  long double v = LegendreCoefficient(n, 0).Value();
  return v;
}

// Inclination 0: p = 0, z = 0, each series is its constant term; argument 0:
// z = 0 with A = 90 deg. The recurrence gives P_n(0), odd degrees exactly 0.
TEST_F(SeriesComparison, SamplesWithZEqualToZero) {
  const int angles[][2] = {{0, 0}, {0, 137}, {37, 0}};
  for (const auto& a : angles) {
    std::vector<std::string> log = LogOfSample(a[0], a[1]);
    ASSERT_EQ(log.size(), 51u);
    EXPECT_EQ(log[0], SampleLine1(a[0]));
    EXPECT_EQ(log[1], SampleLine2(a[1]));
    CheckResultLines(log, 2, a[0], a[1]);
    for (int n = 2; n <= 50; ++n) {
      ResultLine r = ParseResultLine(log[n]);
      EXPECT_LE(std::fabs(r.P - LegendreAtZero(n)), PrintedRounding(r.P, 16) + n * 4 * Ulp64) << log[n];
      if (n % 2 == 1) {
        EXPECT_EQ(r.P, 0.0L) << log[n];
        if (a[0] == 0) {
          EXPECT_EQ(r.difference, 0.0L) << log[n];
        }
      }
    }
    EXPECT_EQ(log[2].substr(10, 22), "   -0.5000000000000000");
    EXPECT_EQ(log[4].substr(10, 22), "    0.3750000000000000");
  }
}

// Inclination 90 with argument 90: z = 1, p = -1, A = 180 deg; P_n(1) = 1
// and every term counts with its own coefficient.
TEST_F(SeriesComparison, SampleAtTheNorthPoint) {
  std::vector<std::string> log = LogOfSample(90, 90);
  ASSERT_EQ(log.size(), 51u);
  CheckResultLines(log, 2, 90, 90);
  std::vector<FileBlock> blocks;
  ASSERT_TRUE(ParseBlocks(ReadWholeFile("lect0201.rep"), blocks));
  for (int n = 2; n <= 50; ++n) {
    ResultLine r = ParseResultLine(log[n]);
    EXPECT_EQ(log[n].substr(10, 22), "    1.0000000000000000") << log[n];
    long double sum = 0.0L;
    long double size = 0.0L;
    for (const FileTerm& t : blocks[n - 2].terms) {
      sum += t.value;
      size += std::fabs(t.value);
    }
    // Both sums, the stage's and this one, round at most once per term.
    long double rounding = 2 * static_cast<long double>(blocks[n - 2].terms.size()) * Ulp64 * size;
    EXPECT_LE(std::fabs(r.difference - (sum - 1.0L)), PrintedRounding(r.difference, 16) + rounding) << log[n];
  }
}

}  // namespace
