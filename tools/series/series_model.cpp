// Each term judged against the closed forms of tools/exact within the
// tolerances of tools/tolerances, the same judgement seminar-verify makes.
#include "series_model.h"

#include <cmath>
#include <cstdlib>

#include "tolerances/coefficient_tolerances.h"
#include "exact/exact_series.h"
#include "results/result_files.h"

namespace {

// The closed forms are evaluated only for the sizes a result file can hold:
// factorials of larger numbers would be a file's way of exhausting memory.
constexpr int LargestExactDegree = 64;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

bool SmallDegree(int n) { return Within(n, 0, LargestExactDegree); }

// A missing flag reads as a zero byte, which matches neither 'Z' nor 'S', so ExactTermValue
// refuses an integrated term without one.
char FlagOf(const SeriesTerm& term) { return term.tail.empty() ? '\0' : term.tail[0]; }

// The integers of an element-series term: n, e, i, u, v checked, p = 1 - n.
bool ElementTermInRange(int n, const SeriesTerm& t) {
  // For n = 3 the exponent x[1] must be -2. The position x[0] is not checked, as the closed form
  // does not use it. The degree starts at 1 here, not at 0 as for the other kinds.
  const int* x = t.integers;
  return Within(n, 1, LargestExactDegree) && x[1] == 1 - n && SmallDegree(x[2]) && SmallDegree(x[3]) &&
         Within(x[4], -LargestExactDegree, LargestExactDegree) && Within(x[5], -LargestExactDegree, LargestExactDegree);
}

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

// The name of the file at this position of ResultFiles, whose names are
// literals (so ended by a zero byte).
const char* NameOf(int file) { return ResultFiles[file].name.data(); }

}  // namespace

// Built once, on the first call, and kept until the program ends, so references to its entries
// stay valid. Entries are filled by position and have to follow the order of SeriesKindInfo's
// members.
const std::vector<SeriesKindInfo>& SeriesKinds() {
  static const std::vector<SeriesKindInfo> kinds = {
      {SeriesKind::LegendreTable, NameOf(LegendreTableFile), "lect0201_res", "the Legendre polynomials P_n(z)",
       "degree", "the Legendre polynomials", "P_n(z)", ""},
      {SeriesKind::CosinePowers, NameOf(CosinePowersFile), "lect0201_rez", "the powers (p cos A)^n", "power",
       "the powers", "(p\\cos A)^n", ""},
      {SeriesKind::LegendreOfPCosA, NameOf(LegendreOfPCosAFile), "lect0201_rep",
       "the Legendre polynomials P_n(p cos A)", "degree", "the Legendre polynomials", "P_n(p\\cos A)", ""},
      {SeriesKind::BinomialPowers, NameOf(BinomialPowersFile), "lect0301_res", "the powers (1 + p cos A)^n", "power",
       "the powers", "(1 + p\\cos A)^n", ""},
      {SeriesKind::ZonalSeries, NameOf(ZonalSeriesFile), "lect0301_rez",
       "the zonal harmonics (r0/r)^(n-1) P_n(z/r) in the orbital elements", "degree", "the zonal harmonics",
       "(r_0/r)^{n-1} P_n(z/r)", " in the orbital elements"},
      {SeriesKind::IntegratedSeries, NameOf(IntegratedSeriesFile), "lect0302_rez",
       "the zonal harmonics integrated over the true anomaly", "order",
       "the zonal harmonics integrated over the true anomaly,", "\\int (r_0/r)^{n-1} P_n(z/r)\\, dv", ""},
  };
  return kinds;
}

bool IsElementSeries(SeriesKind kind) {
  return kind == SeriesKind::ZonalSeries || kind == SeriesKind::IntegratedSeries;
}

// The range checks come before the closed forms are called, since they bound the size of the
// factorials. On false, exact is left as it was.
bool ExactTermValue(SeriesKind kind, int n, const SeriesTerm& t, mpq_class& exact) {
  const int* x = t.integers;
  switch (kind) {
    case SeriesKind::LegendreTable:
      if (!SmallDegree(n) || !SmallDegree(x[0])) return false;
      exact = LegendreCoefficient(n, x[0]);
      return true;
    case SeriesKind::CosinePowers:
      if (!SmallDegree(n) || !SmallDegree(x[0]) || !SmallDegree(x[1])) return false;
      // (p cos A)^n holds no power of p but the n-th, so a term with another power has the known
      // value 0 and is judged against it, not treated as unknown.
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
      // k = 1 and k' = 2 have rate 3, so the flag must be S and the coefficient is divided by 3; k
      // = 1 and k' = -1 have rate 0, need Z and are not divided.
      if (FlagOf(t) != (rate == 0 ? 'Z' : 'S')) return false;
      exact = ZonalCoefficient(n, x[2], x[3], x[4], x[5]);
      if (rate != 0) exact /= rate;
      return true;
    }
  }
  return false;
}

bool PrintedAgrees(SeriesKind kind, int n, const SeriesTerm& t, const mpq_class& exact) {
  // The subtraction is exact; the conversion to double comes only for the comparison, so a tiny
  // difference between two close values is not lost.
  mpq_class difference = abs(t.coefficient - exact);
  Tolerance tolerance = TermTolerance(kind, n, t);
  return difference.get_d() <= static_cast<double>(tolerance.total);
}

ShownFile ShowSeriesFile(const SeriesKindInfo& info, SeriesFile file) {
  // The file is moved in before any pointer is taken, because the blocks and terms below point
  // into shown.file. A copy of a ShownFile would still point into the source's blocks, so the
  // source would have to outlive it.
  ShownFile shown{info, std::move(file), {}, 0, 0};
  const bool elements = IsElementSeries(info.kind);
  for (const SeriesBlock& block : shown.file.blocks) {
    ShownBlock b;
    b.block = &block;
    // Starting below every magnitude lets even a coefficient of 0 become the largest so far, and
    // the strict comparison keeps the earliest of equal ones: 0, 3/2, -3/2 gives index 1.
    mpq_class largest = -1;
    for (const SeriesTerm& term : block.terms) {
      ShownTerm s;
      s.term = &term;
      s.exactKnown = ExactTermValue(info.kind, block.degree, term, s.exact);
      s.agrees = s.exactKnown && PrintedAgrees(info.kind, block.degree, term, s.exact);
      s.shown = s.agrees ? s.exact : term.coefficient;
      s.printedDigits = PrintedDigits(term.coefficientText);
      // Without an exact value exactDigits stays -1, below any result of PrintedDigits, so
      // IsInexact counts the term.
      if (s.exactKnown) s.exactDigits = ExactDigits(term.coefficientText, term.coefficient, s.exact, s.printedDigits);
      const int* x = term.integers;
      if (elements) {
        // Done after the comparison, which needs the file's own sign. Only shown is turned; exact
        // and the printed coefficient keep the sign that goes with (-sin i)^b.
        if (x[3] % 2 != 0) s.shown = -s.shown;
        s.rateZero = x[4] + x[5] == 0;
        s.angleFree = x[4] == 0 && x[5] == 0;
      } else if (info.kind != SeriesKind::LegendreTable) {
        s.angleFree = x[1] == 0;
      }
      if (abs(s.shown) > largest) {
        largest = abs(s.shown);
        // The term is not stored yet, so the present size is the index it will get.
        b.largest = static_cast<int>(b.terms.size());
      }
      b.rateZeroTerms += s.rateZero ? 1 : 0;
      b.angleFreeTerms += s.angleFree ? 1 : 0;
      b.marked += s.agrees ? 0 : 1;
      b.inexact += IsInexact(s) ? 1 : 0;
      b.terms.push_back(std::move(s));
    }
    shown.terms += static_cast<int>(b.terms.size());
    shown.marked += b.marked;
    shown.inexact += b.inexact;
    shown.blocks.push_back(std::move(b));
  }
  return shown;
}

namespace {

// The place of the text's first non-zero digit as a power of ten (0 for the
// units, -1 for the tenths), and the place of its last digit; false for a text
// of zeros, whose last place is given all the same.
bool DigitPlaces(const std::string& text, int& first, int& last) {
  std::size_t point = text.find('.');
  std::size_t digitsEnd = text.size();
  std::size_t start = 0;
  while (start < text.size() && (text[start] == '-' || text[start] == '+' || text[start] == ' ')) ++start;
  while (digitsEnd > start && !(text[digitsEnd - 1] >= '0' && text[digitsEnd - 1] <= '9')) --digitsEnd;
  // Without a point the last digit is the units digit, as if a point followed it: 120 runs from
  // place 2 to place 0.
  if (point == std::string::npos || point > digitsEnd) point = digitsEnd;
  // the digit at index k stands at place point - k - 1 before the point, point - k after it
  auto place = [point](std::size_t k) {
    // For -0.0125 the point is at index 2 and the 1 at index 4, place -2; the 5 at index 6 has
    // place -4. Past the point both indices are converted before subtracting, because the unsigned
    // difference would wrap around.
    return k < point ? static_cast<int>(point - k) - 1 : static_cast<int>(point) - static_cast<int>(k);
  };
  last = digitsEnd > start ? place(digitsEnd - 1) : 0;
  for (std::size_t k = start; k < digitsEnd; ++k) {
    if (text[k] >= '1' && text[k] <= '9') {
      first = place(k);
      return true;
    }
  }
  // 0.000 gives first = last = -3, so ExactDigits measures in units of the last decimal.
  first = last;
  return false;
}

// 10^k exactly.
mpq_class PowerOfTenExactly(int k) {
  mpz_class ten;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
  return k < 0 ? mpq_class(mpz_class(1), ten) : mpq_class(ten);
}

}  // namespace

int PrintedDigits(const std::string& text) {
  constexpr int WriterDigits = 18;
  int first = 0;
  int last = 0;
  if (!DigitPlaces(text, first, last)) return 1;
  // 0.0125 has first = -2 and last = -4, hence 3 digits; zeros before the first non-zero digit do
  // not count, trailing ones do.
  int digits = first - last + 1;
  return digits < WriterDigits ? digits : WriterDigits;
}

int ExactDigits(const std::string& text, const mpq_class& value, const mpq_class& exact, int printed) {
  int first = 0;
  int last = 0;
  DigitPlaces(text, first, last);
  const mpq_class error = abs(value - exact);
  // For 0.665 against 2/3 the error is 1/600, about 0.00167. With first = -1, k = 3 allows 0.0005
  // and fails, k = 2 allows 0.005 and holds, so 2 digits are exact. Counting down makes the first
  // hit the largest k.
  for (int k = printed; k > 0; --k) {
    mpq_class halfUnit = PowerOfTenExactly(first - k + 1) / 2;
    halfUnit.canonicalize();
    if (error <= halfUnit) return k;
  }
  return 0;
}

bool IsInexact(const ShownTerm& term) { return term.exactDigits < term.printedDigits; }
