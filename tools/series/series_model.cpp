// Each term judged against the closed forms of tools/exact within the
// tolerances of tools/tolerances, the same judgement seminar-verify makes.
#include "series_model.h"

#include <cmath>
#include <cstdlib>

#include "coefficient_tolerances.h"
#include "exact_series.h"

namespace {

// The closed forms are evaluated only for the sizes a result file can hold:
// factorials of larger numbers would be a file's way of exhausting memory.
constexpr int LargestExactDegree = 64;

// Both ends belong to the range, so SmallDegree accepts 0 as well as 64.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

bool SmallDegree(int n) { return Within(n, 0, LargestExactDegree); }

// An empty tail gives the null character, which equals neither 'Z' nor 'S', so ExactTermValue
// refuses an integrated term without a flag.
char FlagOf(const SeriesTerm& term) { return term.tail.empty() ? '\0' : term.tail[0]; }

// The integers of an element-series term: n, e, i, u, v checked, p = 1 - n.
bool ElementTermInRange(int n, const SeriesTerm& t) {
  // The position x[0] is not checked, as it takes no part in the value. In block n = 3 a term must
  // carry p = -2; u and v may be negative, the exponents of e and sin i may not.
  const int* x = t.integers;
  return Within(n, 1, LargestExactDegree) && x[1] == 1 - n && SmallDegree(x[2]) && SmallDegree(x[3]) &&
         Within(x[4], -LargestExactDegree, LargestExactDegree) && Within(x[5], -LargestExactDegree, LargestExactDegree);
}

// The indices handed on must be the ones ExactTermValue uses for the same kind, or a term would be
// judged by the tolerance of another. CosinePowers passes no n: its tolerance depends on j and k
// alone.
Tolerance TermTolerance(SeriesKind kind, int n, const SeriesTerm& t) {
  const int* x = t.integers;
  switch (kind) {
    case SeriesKind::LegendreTable: return LegendreTableTolerance(n, x[0]);
    case SeriesKind::CosinePowers: return CosinePowerTolerance(x[0], x[1]);
    case SeriesKind::LegendreOfPCosA: return LegendreOfPCosATolerance(n, x[0], x[1]);
    case SeriesKind::BinomialPowers: return BinomialPowerTolerance(n, x[0], x[1]);
    case SeriesKind::ZonalSeries: return ZonalTolerance(n, x[2], x[3], x[4], x[5]);
    case SeriesKind::IntegratedSeries: return IntegratedTolerance(n, x[2], x[3], x[4], x[5]);
  }
  return {0.0L, 0.0L};
}

}  // namespace

const std::vector<SeriesKindInfo>& SeriesKinds() {
  // Built on the first call and shared by reference afterwards. The texts are string literals, so
  // the copy of an entry inside a ShownFile stays valid. The page puts a space after titleBefore
  // but none before titleAfter, which therefore brings its own.
  static const std::vector<SeriesKindInfo> kinds = {
      {SeriesKind::LegendreTable, "lect0201.res", "lect0201_res", "the Legendre polynomials P_n(z)", "degree",
       "the Legendre polynomials", "P_n(z)", ""},
      {SeriesKind::CosinePowers, "lect0201.rez", "lect0201_rez", "the powers (p cos A)^n", "power", "the powers",
       "(p\\cos A)^n", ""},
      {SeriesKind::LegendreOfPCosA, "lect0201.rep", "lect0201_rep", "the Legendre polynomials P_n(p cos A)", "degree",
       "the Legendre polynomials", "P_n(p\\cos A)", ""},
      {SeriesKind::BinomialPowers, "lect0301.res", "lect0301_res", "the powers (1 + p cos A)^n", "power", "the powers",
       "(1 + p\\cos A)^n", ""},
      {SeriesKind::ZonalSeries, "lect0301.rez", "lect0301_rez",
       "the zonal harmonics (r0/r)^(n-1) P_n(z/r) in the orbital elements", "degree", "the zonal harmonics",
       "(r_0/r)^{n-1} P_n(z/r)", " in the orbital elements"},
      {SeriesKind::IntegratedSeries, "lect0302.rez", "lect0302_rez",
       "the zonal harmonics integrated over the true anomaly", "order",
       "the zonal harmonics integrated over the true anomaly,", "\\int (r_0/r)^{n-1} P_n(z/r)\\, dv", ""},
  };
  return kinds;
}

bool IsElementSeries(SeriesKind kind) {
  return kind == SeriesKind::ZonalSeries || kind == SeriesKind::IntegratedSeries;
}

// Assigns exact only when it returns true; on false the caller's value is left as it was.
bool ExactTermValue(SeriesKind kind, int n, const SeriesTerm& t, mpq_class& exact) {
  const int* x = t.integers;
  switch (kind) {
    case SeriesKind::LegendreTable:
      if (!SmallDegree(n) || !SmallDegree(x[0])) return false;
      exact = LegendreCoefficient(n, x[0]);
      return true;
    case SeriesKind::CosinePowers:
      if (!SmallDegree(n) || !SmallDegree(x[0]) || !SmallDegree(x[1])) return false;
      // (p cos A)^n holds no power of p but the n-th. A term with another j has the known value 0,
      // so its printed coefficient is judged against 0 instead of counting as a term without a
      // closed form.
      exact = x[0] == n ? CosinePowerCoefficient(x[0], x[1]) : mpq_class(0);
      return true;
    case SeriesKind::LegendreOfPCosA:
      if (!SmallDegree(n) || !SmallDegree(x[0]) || !SmallDegree(x[1])) return false;
      exact = LegendreOfPCosACoefficient(n, x[0], x[1]);
      return true;
    case SeriesKind::BinomialPowers:
      if (!SmallDegree(n) || !SmallDegree(x[0]) || !SmallDegree(x[1])) return false;
      exact = BinomialPowerCoefficient(n, x[0], x[1]);
      return true;
    case SeriesKind::ZonalSeries:
      if (!ElementTermInRange(n, t)) return false;
      exact = ZonalCoefficient(n, x[2], x[3], x[4], x[5]);
      return true;
    case SeriesKind::IntegratedSeries: {
      if (!ElementTermInRange(n, t)) return false;
      int rate = x[4] + x[5];
      // With u = 2, v = -2 the rate is 0 and the flag must be Z; with u = 2, v = 1 it is 3, the
      // flag must be S, and the zonal coefficient is divided by 3. The rate 0 is never a divisor.
      if (FlagOf(t) != (rate == 0 ? 'Z' : 'S')) return false;
      exact = ZonalCoefficient(n, x[2], x[3], x[4], x[5]);
      if (rate != 0) exact /= rate;
      return true;
    }
  }
  return false;
}

bool PrintedAgrees(SeriesKind kind, int n, const SeriesTerm& t, const mpq_class& exact) {
  // The subtraction is done in exact rationals and only its result becomes a double, so no digits
  // are lost to cancellation. A difference equal to the tolerance still agrees.
  mpq_class difference = abs(t.coefficient - exact);
  Tolerance tolerance = TermTolerance(kind, n, t);
  return difference.get_d() <= static_cast<double>(tolerance.total);
}

// The file is moved into the result before the loop, because each ShownBlock and ShownTerm points
// into shown.file. A copy of the returned record would still point into the record it was copied
// from, which must then outlive it.
ShownFile ShowSeriesFile(const SeriesKindInfo& info, SeriesFile file) {
  ShownFile shown{info, std::move(file), {}, 0, 0};
  const bool elements = IsElementSeries(info.kind);
  for (const SeriesBlock& block : shown.file.blocks) {
    ShownBlock b;
    b.block = &block;
    // Starting below every magnitude lets the first term win even when its coefficient is 0; the
    // strict comparison further down keeps the earliest of equal terms.
    mpq_class largest = -1;
    for (const SeriesTerm& term : block.terms) {
      ShownTerm s;
      s.term = &term;
      s.exactKnown = ExactTermValue(info.kind, block.degree, term, s.exact);
      s.agrees = s.exactKnown && PrintedAgrees(info.kind, block.degree, term, s.exact);
      s.shown = s.agrees ? s.exact : term.coefficient;
      const int* x = term.integers;
      if (elements) {
        // Only shown changes sign; exact keeps the sign of the file, which the JSON writes. An
        // exact 3/2 with sin i to the first power is shown as -3/2. Comparing with 0 also catches
        // a negative odd exponent, whose remainder is -1, in a term without a closed form.
        if (x[3] % 2 != 0) s.shown = -s.shown;
        s.rateZero = x[4] + x[5] == 0;
        s.angleFree = x[4] == 0 && x[5] == 0;
      } else if (info.kind != SeriesKind::LegendreTable) {
        s.angleFree = x[1] == 0;
      }
      if (abs(s.shown) > largest) {
        largest = abs(s.shown);
        // The size before push_back is the index this term is about to get.
        b.largest = static_cast<int>(b.terms.size());
      }
      // The counts have to be taken before the move at the end of the loop body empties s.
      b.rateZeroTerms += s.rateZero ? 1 : 0;
      b.angleFreeTerms += s.angleFree ? 1 : 0;
      b.marked += s.agrees ? 0 : 1;
      b.terms.push_back(std::move(s));
    }
    shown.terms += static_cast<int>(b.terms.size());
    shown.marked += b.marked;
    shown.blocks.push_back(std::move(b));
  }
  return shown;
}
