// RadiusPowerStage, RadiusPowerCheck, RadiusPowerHeader: series value
// sum (c q^k) p^j cos(mA) of block k against the direct value base^k.
#include "orbit/radius_power_check.h"

#include <cmath>
#include <cstdint>

#include "orbit/check_lines.h"
#include "orbit/int_power.h"
#include "orbit/radius_power_terms.h"
#include "orbit/sample_orbits.h"
#include "terms/term_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "runtime/constants.h"
#include "runtime/memo.h"
#include "textio/reading.h"

namespace {

constexpr int AnglesPerOrbit = 6;
constexpr std::uint16_t WholeDegrees = 360;

// Besides the shown range of direct values, a block is shown only when
// |diff| < LargestDifference.
constexpr Real80 LargestDifference = 1e4L;

void WriteLine(TextChannel& channel, const char* text) {
  WriteText(channel, text);
  WriteLineEnd(channel);
}

// "a=" F(15,6) a, "  km,  e=" F(15,9) e, ",   angle=" F(15,9) degrees, "  degree".
void WriteScreenParameters(Real80 a, Real80 e, Real80 degrees) {
  WriteText(Screen, "a=");
  WriteReal(Screen, a, 15, 6);
  WriteText(Screen, "  km,  e=");
  WriteReal(Screen, e, 15, 9);
  WriteText(Screen, ",   angle=");
  WriteReal(Screen, degrees, 15, 9);
  WriteText(Screen, "  degree");
  WriteLineEnd(Screen);
}

void WriteLogParameters(Real80 a, Real80 e, Real80 degrees) {
  WriteText(LogFile, "    a=");
  WriteReal(LogFile, a, 15, 6);
  WriteText(LogFile, "  km");
  WriteLineEnd(LogFile);
  WriteText(LogFile, "    e=");
  WriteReal(LogFile, e, 15, 9);
  WriteLineEnd(LogFile);
  WriteText(LogFile, "angle=");
  WriteReal(LogFile, degrees, 15, 9);
  WriteText(LogFile, "  degree");
  WriteLineEnd(LogFile);
}

void WriteColumnHeader() {
  WriteText(LogFile, "  k   n");
  WriteChar(LogFile, ' ', 20);
  WriteText(LogFile, "value in km");
  WriteChar(LogFile, ' ', 19);
  WriteText(LogFile, "dif");
  WriteLineEnd(LogFile);
}

// p^j and cos(mA) of the current check, by their 8-bit j and m.
MemoTable<256> PowersOfP;
MemoTable<256> CosinesOfA;

// sum = RadiusPowerTermValue + sum over the n term lines of one block; j and
// m are the low 8 bits of the numbers read, taken unsigned. The lines come in
// runs (a replayed parse gives many at once): the powers and cosines up to
// the run's largest j and m are recalled first, so that the sum runs in registers.
Real80 SeriesValue(TextChannel& powers, std::uint16_t n, const RadiusPowerScale& s, Real80 qk, Real80 A) {
  Real80 sum = 0.0L;
  std::uint32_t t = 1;
  LineRoom room;
  while (t <= n) {
    LineRun run = ReadTermLines(powers, static_cast<int>(n - t + 1), room);
    int taken = LineCount(run);
    int highestJ = 0;
    int highestM = 0;
    for (int i = 0; i < taken; ++i) {
      int j = static_cast<std::uint8_t>(PowerAt(run, i));
      int m = static_cast<std::uint8_t>(MultipleAt(run, i));
      highestJ = j > highestJ ? j : highestJ;
      highestM = m > highestM ? m : highestM;
    }
    RememberPowersThrough(PowersOfP, highestJ, s.p);
    RememberCosinesThrough(CosinesOfA, highestM, A);
    // The lines of a block come in runs of one power of p: its p^j is
    // taken from the table once per run, and kept in a register.
    int runJ = -1;
    Real80 powerOfRun = 0.0L;
    for (int i = 0; i < taken; ++i) {
      auto j = static_cast<std::uint8_t>(PowerAt(run, i));
      auto m = static_cast<std::uint8_t>(MultipleAt(run, i));
      if (j != runJ) {
        runJ = j;
        powerOfRun = Remembered(PowersOfP, j);
      }
      sum = RadiusPowerTermValue(CoefficientAt(run, i), qk, powerOfRun, Remembered(CosinesOfA, m)) + sum;
    }
    t += static_cast<std::uint32_t>(taken);
  }
  return sum;
}

bool InPrintedRange(Real80 direct, Real80 diff) {
  return direct > SmallestShownDirect && direct < LargestShownDirect && std::fabs(diff) < LargestDifference;
}

// I(3) k, I(4) n, F(35,15) direct, then F(30,15) diff or the short form in 22.
void WriteBlockLine(std::uint8_t k, std::uint16_t n, Real80 direct, Real80 diff) {
  WriteInteger(LogFile, k, 3);
  WriteInteger(LogFile, n, 4);
  WriteReal(LogFile, direct, 35, 15);
  WriteDifference(LogFile, diff, 15);
  WriteLineEnd(LogFile);
}

}  // namespace

RadiusPowerScale RadiusPowerHeader(char kind, Real80 a, Real80 e, Real80 A) {
  RadiusPowerScale s = RadiusPowerScaleOf(kind, a, e, A);
  Real80 degrees = A * RadToDeg;
  bool eccentric = kind == EccentricAnomaly;
  WriteLine(Screen, eccentric ? "eccentric anomaly" : "true anomaly");
  WriteLine(LogFile, eccentric ? "to compare (a/r0*(1-e*cos(E))**k" : "to compare ((r0/a*(1-e*e))*(1+e*cos(v))**k");
  WriteScreenParameters(a, e, degrees);
  WriteLogParameters(a, e, degrees);
  WriteColumnHeader();
  return s;
}

void RadiusPowerCheck(TextChannel& powers, char kind, Real80 a, Real80 e, Real80 A) {
  RadiusPowerScale s = RadiusPowerHeader(kind, a, e, A);
  StartMemo(PowersOfP);
  StartMemo(CosinesOfA);
  ReopenForReading(powers);
  while (!AtEndOfData(powers)) {
    std::uint8_t k = Low8Unsigned(ReadHeaderLine(powers));
    Real80 direct = IntPower(k, s.base);
    Real80 qk = IntPower(k, s.q);
    std::uint16_t n = Low16Unsigned(ReadHeaderLine(powers));
    Real80 diff = SeriesValue(powers, n, s, qk, A) - direct;
    if (InPrintedRange(direct, diff)) WriteBlockLine(k, n, direct, diff);
  }
}

void RadiusPowerStage(TextChannel& powers, RandomGenerator& generator, char kind) {
  FillSampleOrbits();
  for (int i = 1; i <= SampleOrbitCount; ++i) {
    for (int angle = 1; angle <= AnglesPerOrbit; ++angle) {
      std::uint16_t degrees = RandomBelow(generator, WholeDegrees);
      Real80 A = static_cast<Real80>(degrees) * DegToRad;
      RadiusPowerCheck(powers, kind, SampleSemiAxis[i], SampleEccentricity[i], A);
    }
  }
}
