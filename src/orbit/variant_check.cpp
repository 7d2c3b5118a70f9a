// VariantStage, VariantHeader, VariantCheck: the term
// A (w^|kp| e^ke t^ki) cos(ku (u + pi/2) + kv v), with w = r0/p and t = -sin i,
// summed over a block against x^(n-1) P_n(z), x = r0/r, z = sin i sin u.
#include "orbit/variant_check.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "orbit/check_lines.h"
#include "orbit/int_power.h"
#include "legendre/legendre_recurrence.h"
#include "orbit/sample_orbits.h"
#include "orbit/variant_point.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "runtime/constants.h"
#include "runtime/memo.h"
#include "textio/reading.h"
#include "zonal/zonal_lines.h"

namespace {

constexpr int VariantsPerOrbit = 6;
constexpr std::uint16_t WholeDegrees = 360;

// The powers of w, e and t and the cosine of each pair of multiples (ku, kv)
// of the current variant.
MemoTable<256> PowersOfW;
MemoTable<256> PowersOfE;
MemoTable<256> PowersOfT;
// Pairs of multiples up to SmallMultiple in size (all those of the zonal
// series up to degree 13) are kept in a small table, the others in one for
// every pair of 8-bit multiples, whose pages stay untouched.
constexpr int SmallMultiple = 15;
constexpr int SmallRow = 2 * SmallMultiple + 1;
MemoTable<SmallRow * SmallRow> CosinesOfSmallPair;
MemoTable<256 * 256> CosinesOfPair;

bool IsSmallPair(std::int8_t ku, std::int8_t kv) {
  return ku >= -SmallMultiple && ku <= SmallMultiple && kv >= -SmallMultiple && kv <= SmallMultiple;
}

int PairKey(std::int8_t ku, std::int8_t kv, bool small) {
  return small ? (ku + SmallMultiple) * SmallRow + (kv + SmallMultiple)
               : static_cast<std::uint8_t>(ku) << 8 | static_cast<std::uint8_t>(kv);
}

[[gnu::noinline]] Real80 NewCosineOfPair(std::int8_t ku, std::int8_t kv, bool small, int key,
                                         const VariantPoint& point) {
  Real80 value = CosineOfMultiples(ku, kv, point);
  if (small) {
    Remember(CosinesOfSmallPair, key, value);
  } else {
    Remember(CosinesOfPair, key, value);
  }
  return value;
}

// The keys of a term in the four memos.
struct TermKeys {
  std::uint8_t w, e, t;
  int pair;
  bool smallPair;
};

inline TermKeys KeysOf(const LineRun& batch, int n) {
  TermKeys keys;
  keys.w = static_cast<std::uint8_t>(std::abs(static_cast<int>(ExponentOfPAt(batch, n))));
  keys.e = static_cast<std::uint8_t>(ExponentOfEAt(batch, n));
  keys.t = static_cast<std::uint8_t>(ExponentOfIAt(batch, n));
  keys.smallPair = IsSmallPair(MultipleOfUAt(batch, n), MultipleOfVAt(batch, n));
  keys.pair = PairKey(MultipleOfUAt(batch, n), MultipleOfVAt(batch, n), keys.smallPair);
  return keys;
}

// The lines come in runs (a replayed parse gives many at once): their powers
// and cosines are recalled first, so that the sum runs in registers.
constexpr int LinesPerBatch = 64;

// sum = ZonalTermValue + sum over the nt term lines of one block.
Real80 SeriesValue(TextChannel& series, std::uint16_t nt, const VariantPoint& point) {
  Real80 sum = 0.0L;
  std::uint32_t t = 1;
  LineRoom room;
  while (t <= nt) {
    int rest = static_cast<int>(nt - t + 1);
    LineRun batch = ReadZonalTermLines(series, rest < LinesPerBatch ? rest : LinesPerBatch, room);
    int taken = LineCount(batch);
    TermKeys keysOf[LinesPerBatch];
    int highestW = 0;
    int highestE = 0;
    int highestT = 0;
    for (int i = 0; i < taken; ++i) {
      TermKeys& keys = keysOf[i];
      keys = KeysOf(batch, i);
      highestW = keys.w > highestW ? keys.w : highestW;
      highestE = keys.e > highestE ? keys.e : highestE;
      highestT = keys.t > highestT ? keys.t : highestT;
      bool known =
          keys.smallPair ? IsRemembered(CosinesOfSmallPair, keys.pair) : IsRemembered(CosinesOfPair, keys.pair);
      if (!known) NewCosineOfPair(MultipleOfUAt(batch, i), MultipleOfVAt(batch, i), keys.smallPair, keys.pair, point);
    }
    RememberPowersThrough(PowersOfW, highestW, point.w);
    RememberPowersThrough(PowersOfE, highestE, point.e);
    RememberPowersThrough(PowersOfT, highestT, point.t);
    // The lines come in runs of one power product w^a e^b t^c: it is
    // formed once per run, and kept in a register.
    int runKey = -1;
    Real80 power = 0.0L;
    for (int i = 0; i < taken; ++i) {
      const TermKeys& keys = keysOf[i];
      int key = keys.w << 16 | keys.e << 8 | keys.t;
      if (key != runKey) {
        runKey = key;
        power = ElementPowerProduct(Remembered(PowersOfW, keys.w), Remembered(PowersOfE, keys.e),
                                    Remembered(PowersOfT, keys.t));
      }
      Real80 cosine = keys.smallPair ? Remembered(CosinesOfSmallPair, keys.pair) : Remembered(CosinesOfPair, keys.pair);
      sum = ZonalTermValue(ZonalCoefficientAt(batch, i), power, cosine) + sum;
    }
    t += static_cast<std::uint32_t>(taken);
  }
  return sum;
}

void PassOverTermLines(TextChannel& series, std::uint16_t nt) {
  for (std::uint32_t t = 1; t <= nt; ++t) PassOverLine(series);
}

bool InPrintedRange(Real80 direct) {
  return std::fabs(direct) > SmallestShownDirect && std::fabs(direct) < LargestShownDirect;
}

// I(5) n, I(10) nt, F(30,16) direct, then F(30,16) diff or the short form in 22.
void WriteBlockLine(TextChannel& channel, std::uint8_t n, std::uint16_t nt, Real80 direct, Real80 diff) {
  WriteInteger(channel, n, 5);
  WriteInteger(channel, nt, 10);
  WriteReal(channel, direct, 30, 16);
  WriteDifference(channel, diff, 16);
  WriteLineEnd(channel);
}

void WriteHeaderLines(TextChannel& channel, int i, int j, Real80 a, Real80 e, Real80 incl, Real80 uDeg, Real80 vDeg) {
  WriteText(channel, "  variant");
  WriteInteger(channel, i, 5);
  WriteInteger(channel, j, 5);
  WriteLineEnd(channel);
  WriteText(channel, "  a=");
  WriteReal(channel, a, 15, 6);
  WriteText(channel, "  e=");
  WriteReal(channel, e, 15, 6);
  WriteText(channel, "  i=");
  WriteReal(channel, incl, 15, 6);
  WriteLineEnd(channel);
  WriteText(channel, "  u=");
  WriteReal(channel, uDeg, 15, 6);
  WriteText(channel, "  v=");
  WriteReal(channel, vDeg, 15, 6);
  WriteLineEnd(channel);
}

}  // namespace

void VariantHeader(int i, int j, Real80 a, Real80 e, Real80 incl, Real80 uDeg, Real80 vDeg) {
  WriteHeaderLines(Screen, i, j, a, e, incl, uDeg, vDeg);
  WriteHeaderLines(LogFile, i, j, a, e, incl, uDeg, vDeg);
  WriteChar(LogFile, 'n', 5);
  WriteText(LogFile, "nt", 10);
  WriteText(LogFile, "value", 30);
  WriteText(LogFile, "dif", 18);
  WriteLineEnd(LogFile);
}

void VariantCheck(TextChannel& series, Real80 p, Real80 e, Real80 s, Real80 u, Real80 v) {
  VariantPoint point = VariantPointOf(p, e, s, u, v);
  StartMemo(PowersOfW);
  StartMemo(PowersOfE);
  StartMemo(PowersOfT);
  StartMemo(CosinesOfSmallPair);
  StartMemo(CosinesOfPair);
  ReopenForReading(series);
  while (!AtEndOfData(series)) {
    std::uint8_t n = Low8Unsigned(ReadHeaderLine(series));
    if (n == 0) {
      // (r0/r)^(-1) P_0 has no finite series in these terms; x^(n-1) is not formed.
      std::uint16_t nt = Low16Unsigned(ReadHeaderLine(series));
      PassOverTermLines(series, nt);
      continue;
    }
    Real80 xn = IntPower(static_cast<std::uint8_t>(n - 1), point.x);
    Real80 direct = xn * LegendreValueByQuotients(n, point.z);
    std::uint16_t nt = Low16Unsigned(ReadHeaderLine(series));
    Real80 diff = SeriesValue(series, nt, point) - direct;
    if (!InPrintedRange(direct)) continue;
    if (ShowsFixedDifference(diff)) WriteBlockLine(Screen, n, nt, direct, diff);
    WriteBlockLine(LogFile, n, nt, direct, diff);
  }
  CloseChannel(series);
}

void VariantStage(TextChannel& series, RandomGenerator& generator) {
  FillSampleOrbits();
  for (int i = 1; i <= SampleOrbitCount; ++i) {
    Real80 a = SampleSemiAxis[i];
    Real80 e = SampleEccentricity[i];
    Real80 incl = SampleInclination[i];
    Real80 s = sinl(incl * DegToRad);
    Real80 p = (1.0L - (e * e)) * a;
    for (int j = 1; j <= VariantsPerOrbit; ++j) {
      std::uint16_t nu = RandomBelow(generator, WholeDegrees);
      std::uint16_t nv = RandomBelow(generator, WholeDegrees);
      Real80 u = static_cast<Real80>(nu) * DegToRad;
      Real80 v = static_cast<Real80>(nv) * DegToRad;
      VariantHeader(i, j, a, e, incl, u * RadToDeg, v * RadToDeg);
      VariantCheck(series, p, e, s, u, v);
    }
  }
}
