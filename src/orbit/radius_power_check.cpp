// RadiusPowerStage, RadiusPowerCheck, RadiusPowerHeader: series value
// sum (c q^k) p^j cos(mA) of block k against the direct value base^k.
#include "orbit/radius_power_check.h"

#include <cmath>
#include <cstdint>

#include "orbit/int_power.h"
#include "orbit/sample_orbits.h"
#include "orbit/short_scientific.h"
#include "textio/channel.h"
#include "textio/constants.h"
#include "textio/random.h"
#include "textio/memo.h"
#include "textio/reading.h"

namespace {

constexpr char EccentricAnomaly = 'E';
constexpr int AnglesPerOrbit = 6;
constexpr std::uint16_t WholeDegrees = 360;

// A block is shown when SmallestDirect < direct < LargestDirect and
// |diff| < LargestDifference; from FixedFormDifference on the difference
// is shown in fixed notation.
constexpr Real80 SmallestDirect = 1e-15L;
constexpr Real80 LargestDirect = 1e16L;
constexpr Real80 LargestDifference = 1e4L;
constexpr Real80 FixedFormDifference = 1e-15L;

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

RadiusPowerScale ScaleOf(char kind, Real80 a, Real80 e, Real80 A) {
  RadiusPowerScale s;
  if (kind == EccentricAnomaly) {
    s.p = -e;
    s.q = a / EarthRadius;
  } else {
    s.p = e;
    Real80 t = e * e;
    t = 1.0L - t;
    t = t * a;
    s.q = EarthRadius / t;
  }
  s.base = s.q * ((s.p * cosl(A)) + 1.0L);
  return s;
}

// p^j and cos(mA) of the current check, by their 8-bit j and m.
MemoTable<256> PowersOfP;
MemoTable<256> CosinesOfA;

Real80 PowerOfP(std::uint8_t j, Real80 p) {
  Real80 value;
  if (!Recall(PowersOfP, j, value)) {
    value = IntPower(j, p);
    Remember(PowersOfP, j, value);
  }
  return value;
}

Real80 CosineOfMultiple(std::uint8_t m, Real80 A) {
  Real80 value;
  if (!Recall(CosinesOfA, m, value)) {
    value = cosl(static_cast<Real80>(m) * A);
    Remember(CosinesOfA, m, value);
  }
  return value;
}

// sum = ((c q^k) p^j) cos(mA) + sum over the n term lines of one block.
Real80 SeriesValue(std::uint16_t n, const RadiusPowerScale& s, Real80 qk, Real80 A) {
  Real80 sum = 0.0L;
  for (std::uint32_t t = 1; t <= n; ++t) {
    std::int32_t powerAndMultiple[2];
    ReadIntegers(ResultFile, powerAndMultiple, 2);
    std::uint8_t j = Low8Unsigned(powerAndMultiple[0]);
    std::uint8_t m = Low8Unsigned(powerAndMultiple[1]);
    Real80 c = ReadReal(ResultFile);
    SkipLine(ResultFile);
    sum = (((c * qk) * PowerOfP(j, s.p)) * CosineOfMultiple(m, A)) + sum;
  }
  return sum;
}

bool InPrintedRange(Real80 direct, Real80 diff) {
  return direct > SmallestDirect && direct < LargestDirect && std::fabs(diff) < LargestDifference;
}

// I(3) k, I(4) n, F(35,15) direct, then F(30,15) diff or the short form in 22.
void WriteBlockLine(std::uint8_t k, std::uint16_t n, Real80 direct, Real80 diff) {
  WriteInteger(LogFile, k, 3);
  WriteInteger(LogFile, n, 4);
  WriteReal(LogFile, direct, 35, 15);
  if (std::fabs(diff) >= FixedFormDifference) {
    WriteReal(LogFile, diff, 30, 15);
  } else {
    WriteText(LogFile, ShortScientific(diff).text, 22);
  }
  WriteLineEnd(LogFile);
}

}  // namespace

RadiusPowerScale RadiusPowerHeader(char kind, Real80 a, Real80 e, Real80 A) {
  RadiusPowerScale s = ScaleOf(kind, a, e, A);
  Real80 degrees = A * RadToDeg;
  bool eccentric = kind == EccentricAnomaly;
  WriteLine(Screen, eccentric ? "eccentric anomaly" : "true anomaly");
  WriteLine(LogFile, eccentric ? "to compare (a/r0*(1-e*cos(E))**k"
                               : "to compare ((r0/a*(1-e*e))*(1+e*cos(v))**k");
  WriteScreenParameters(a, e, degrees);
  WriteLogParameters(a, e, degrees);
  WriteColumnHeader();
  return s;
}

void RadiusPowerCheck(char kind, Real80 a, Real80 e, Real80 A) {
  RadiusPowerScale s = RadiusPowerHeader(kind, a, e, A);
  StartMemo(PowersOfP);
  StartMemo(CosinesOfA);
  ReopenForReading(ResultFile);
  while (!AtEndOfData(ResultFile)) {
    std::uint8_t k = Low8Unsigned(ReadInteger(ResultFile));
    SkipLine(ResultFile);
    Real80 direct = IntPower(k, s.base);
    Real80 qk = IntPower(k, s.q);
    std::uint16_t n = Low16Unsigned(ReadInteger(ResultFile));
    SkipLine(ResultFile);
    Real80 diff = SeriesValue(n, s, qk, A) - direct;
    if (InPrintedRange(direct, diff)) WriteBlockLine(k, n, direct, diff);
  }
}

void RadiusPowerStage(char kind) {
  FillSampleOrbits();
  for (int i = 1; i <= SampleOrbitCount; ++i) {
    for (int angle = 1; angle <= AnglesPerOrbit; ++angle) {
      std::uint16_t degrees = RandomBelow(WholeDegrees);
      Real80 A = static_cast<Real80>(degrees) * DegToRad;
      RadiusPowerCheck(kind, SampleSemiAxis[i], SampleEccentricity[i], A);
    }
  }
}
