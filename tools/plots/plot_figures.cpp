// The figures of the checks: which differences each one shows, how its series
// are grouped (per sample, per orbit, per angle, per result file) and what its
// title, labels and explanation say. All numbers in the texts are parsed ones.
#include "plot_figures.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double SixteenDecimalPlace = 1e-16;
constexpr double FifteenDecimalPlace = 1e-15;
// One unit in the last place of an 80-bit real at 1, 2^-63: the smallest
// relative difference that two roads of the same computation can show.
constexpr double RealUnitInLastPlace = 1.0842021724855044e-19;
// Series of one figure are drawn this far apart along x, in all (degrees).
constexpr double PairSpread = 0.5;
constexpr double GroupSpread = 0.6;

constexpr const char* IncompleteSection =
    "Not plotted: this check's section of the protocol is missing, cut off or malformed.";
constexpr const char* MalformedErrorsTable =
    "Not plotted: the table of coefficient errors is malformed.";

using Kind = FigureKind;
using S = Section;

// Every figure, in the order of the protocol and the index page.
constexpr FigureDescriptor FigureTable[FigureCount] = {
    {"table_evaluation", Kind::TableEvaluation, true, S::TableEvaluation, 0,
     "Table evaluation at z = ±1: deviation from P_n(+1) = 1 and P_n(−1) = (−1)^n"},
    {"gf_table", Kind::GeneratingTable, true, S::GeneratingTable, 0,
     "Generating function from the table: |S_n − G|"},
    {"endpoint_recurrence", Kind::Endpoint, true, S::Endpoint, 0,
     "Endpoint values by recurrence: deviation from +1 and (−1)^n"},
    {"gf_recurrence", Kind::GeneratingRecurrence, true, S::GeneratingRecurrence, 0,
     "Generating function by recurrence: |S_n − G|"},
    {"series_recurrence", Kind::SeriesComparison, true, S::SeriesComparison, 0,
     "Series of P_n(p cos A) against the recurrence at random samples"},
    {"radius_E_all", Kind::RadiusAll, true, S::RadiusEccentric, 0,
     "Radius powers, eccentric anomaly, relative difference: all orbits"},
    {"radius_E_orbit1", Kind::RadiusOrbit, true, S::RadiusEccentric, 1,
     "Radius powers, eccentric anomaly, relative difference: orbit 1"},
    {"radius_E_orbit2", Kind::RadiusOrbit, true, S::RadiusEccentric, 2,
     "Radius powers, eccentric anomaly, relative difference: orbit 2"},
    {"radius_E_orbit3", Kind::RadiusOrbit, true, S::RadiusEccentric, 3,
     "Radius powers, eccentric anomaly, relative difference: orbit 3"},
    {"radius_E_orbit4", Kind::RadiusOrbit, true, S::RadiusEccentric, 4,
     "Radius powers, eccentric anomaly, relative difference: orbit 4"},
    {"radius_E_orbit5", Kind::RadiusOrbit, true, S::RadiusEccentric, 5,
     "Radius powers, eccentric anomaly, relative difference: orbit 5"},
    {"radius_E_orbit6", Kind::RadiusOrbit, true, S::RadiusEccentric, 6,
     "Radius powers, eccentric anomaly, relative difference: orbit 6"},
    {"radius_v_all", Kind::RadiusAll, true, S::RadiusTrue, 0,
     "Radius powers, true anomaly, relative difference: all orbits"},
    {"radius_v_orbit1", Kind::RadiusOrbit, true, S::RadiusTrue, 1,
     "Radius powers, true anomaly, relative difference: orbit 1"},
    {"radius_v_orbit2", Kind::RadiusOrbit, true, S::RadiusTrue, 2,
     "Radius powers, true anomaly, relative difference: orbit 2"},
    {"radius_v_orbit3", Kind::RadiusOrbit, true, S::RadiusTrue, 3,
     "Radius powers, true anomaly, relative difference: orbit 3"},
    {"radius_v_orbit4", Kind::RadiusOrbit, true, S::RadiusTrue, 4,
     "Radius powers, true anomaly, relative difference: orbit 4"},
    {"radius_v_orbit5", Kind::RadiusOrbit, true, S::RadiusTrue, 5,
     "Radius powers, true anomaly, relative difference: orbit 5"},
    {"radius_v_orbit6", Kind::RadiusOrbit, true, S::RadiusTrue, 6,
     "Radius powers, true anomaly, relative difference: orbit 6"},
    {"variants_all", Kind::VariantsAll, true, S::Variants, 0,
     "Zonal series against direct computation: all orbits"},
    {"variants_orbit1", Kind::VariantsOrbit, true, S::Variants, 1,
     "Zonal series against direct computation: orbit 1"},
    {"variants_orbit2", Kind::VariantsOrbit, true, S::Variants, 2,
     "Zonal series against direct computation: orbit 2"},
    {"variants_orbit3", Kind::VariantsOrbit, true, S::Variants, 3,
     "Zonal series against direct computation: orbit 3"},
    {"variants_orbit4", Kind::VariantsOrbit, true, S::Variants, 4,
     "Zonal series against direct computation: orbit 4"},
    {"variants_orbit5", Kind::VariantsOrbit, true, S::Variants, 5,
     "Zonal series against direct computation: orbit 5"},
    {"variants_orbit6", Kind::VariantsOrbit, true, S::Variants, 6,
     "Zonal series against direct computation: orbit 6"},
    {"coefficient_errors", Kind::CoefficientErrors, false, S::ClosingLines, 0,
     "Coefficient errors against exact rationals, in units of their tolerance"},
};

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Three significant digits for the explanations.
std::string Brief(long double x) {
  if (x == 0) return "0";
  return Printf("%.3Lg", x);
}

// A ratio to the line at 1 with three significant digits, or as many more as
// it takes to show on which side of 1 it lies (0.9996, not "1").
std::string BesideOne(double x) {
  for (int digits = 3; digits < 17; ++digits) {
    std::string text = Printf("%.*g", digits, x);
    double shown = std::strtod(text.c_str(), nullptr);
    if ((shown < 1.0) == (x < 1.0) && (shown > 1.0) == (x > 1.0)) return text;
  }
  return Printf("%.17g", x);
}

// An angle that the stage drew as a whole degree, shown as that degree.
std::string Degrees(long double x) {
  if (x == std::floor(x)) return Printf("%.0Lf°", x);
  return Printf("%.3Lf°", x);
}

// A count in words where the protocol's counts are small: "five samples".
std::string CountText(std::size_t count) {
  static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six"};
  return count < 7 ? words[count] : std::to_string(count);
}

std::size_t AddSeries(Figure& figure, const std::string& label) {
  figure.series.push_back(FigureSeries{label, 0, {}, {}});
  return figure.series.size() - 1;
}

void AddPoint(FigureSeries& series, int x, long double difference) {
  series.x.push_back(x);
  series.y.push_back(static_cast<double>(std::fabs(difference)));
}

// The series spread evenly over `width` around each x, the first one leftmost.
void SpreadSeries(Figure& figure, double width) {
  std::size_t count = figure.series.size();
  if (count < 2) return;
  for (std::size_t s = 0; s < count; ++s) {
    figure.series[s].shift =
        width * (static_cast<double>(s) / static_cast<double>(count - 1) - 0.5);
  }
}

// A decade below the smallest value that is not zero, or below the
// resolution when that is smaller: where the printed zeros go.
double FloorBelow(double smallest, double resolution) {
  double lowest = smallest > 0 && smallest < resolution ? smallest : resolution;
  return std::pow(10.0, std::floor(std::log10(lowest)) - 1.0);
}

long double SignOfDegree(int n) { return n % 2 == 0 ? 1.0L : -1.0L; }

// The largest |coefficient| of P_n, (2n − 2m)! / (2^n m! (n − m)! (n − 2m)!)
// over m, by the logarithm of the factorials.
long double LargestLegendreCoefficient(int n) {
  long double largest = 0;
  for (int m = 0; 2 * m <= n; ++m) {
    long double logValue = std::lgamma(2.0L * (n - m) + 1) - n * std::log(2.0L) -
                           std::lgamma(m + 1.0L) - std::lgamma(n - m + 1.0L) -
                           std::lgamma(n - 2.0L * m + 1);
    long double value = std::exp(logValue);
    if (value > largest) largest = value;
  }
  return largest;
}

// ---- Legendre checks ----------------------------------------------------------

void BuildTableEvaluation(const ProtocolRecord& r, Figure& f) {
  f.title =
      "Coefficient table evaluated at z = ±1: Σ c_i z^i against the exact "
      "P_n(+1) = 1 and P_n(−1) = (−1)^n";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|sum − exact value|  (dimensionless)";
  std::size_t plus = AddSeries(f, "|Σ c_i − 1|  at z = +1  (drawn at n − ¼)");
  std::size_t minus = AddSeries(f, "|Σ c_i (−1)^i − (−1)^n|  at z = −1  (drawn at n + ¼)");
  SpreadSeries(f, PairSpread);
  int firstDeparture = 0;
  for (const TableEvaluationLine& line : r.table) {
    long double plusDeviation = line.plusSum - 1.0L;
    long double minusDeviation = line.minusSum - SignOfDegree(line.degree);
    AddPoint(f.series[plus], line.degree, plusDeviation);
    AddPoint(f.series[minus], line.degree, minusDeviation);
    if (firstDeparture == 0 && (plusDeviation != 0 || minusDeviation != 0)) {
      firstDeparture = line.degree;
    }
  }
  const TableEvaluationLine& first = r.table.front();
  const TableEvaluationLine& last = r.table.back();
  std::string course =
      firstDeparture == 0
          ? "every sum is printed as exactly ±1"
          : Printf(
                "the sums are printed as exactly ±1 up to n = %d and depart from n = %d on, "
                "reaching %s and %s at n = %d",
                firstDeparture - 1, firstDeparture, Brief(last.plusSum).c_str(),
                Brief(last.minusSum).c_str(), last.degree);
  long double growth =
      std::pow(LargestLegendreCoefficient(last.degree) / LargestLegendreCoefficient(first.degree),
               1.0L / (last.degree > first.degree ? last.degree - first.degree : 1));
  f.explanation =
      "The table's polynomials summed at z = +1 and z = −1 against 1 and (−1)^n "
      "(both deviations coincide; the two series are drawn a half degree apart): " +
      course +
      ", because the table's coefficients carry only 18 significant digits: one of "
      "100 or more keeps fewer than 16 correct decimals, and the largest coefficient "
      "of P_n grows about " +
      Printf("%.1Lf", growth) + "-fold per degree, to about " +
      Brief(LargestLegendreCoefficient(last.degree)) + Printf(" at n = %d.", last.degree);
}

void BuildGenerating(const GeneratingCheck& check, const char* source, Figure& f) {
  const std::vector<GeneratingLine>& lines = check.lines;
  f.title = Printf(
      "Generating function at α = %.2Lf, z = %.2Lf: partial sums S_n with P_n(z) %s "
      "against the closed form G = 1/√(1 − 2αz + α^2)",
      check.alpha, check.z, source);
  f.xLabel = "degree n of the last term of S_n";
  f.yLabel = "|S_n − G|  (dimensionless)";
  std::size_t s = AddSeries(f, Printf("|S_n − G|,  G = %.16Lf", check.closedForm));
  for (const GeneratingLine& line : lines) AddPoint(f.series[s], line.degree, line.difference);
  f.explanation = Printf(
      "Partial sums of Σ α^n P_n(z) with P_n(z) %s, at α = %.2Lf and z = %.2Lf, "
      "against G = %.16Lf: |S_n − G| goes from %s at n = %d to %s at n = %d.",
      source, check.alpha, check.z, check.closedForm,
      Brief(std::fabs(lines.front().difference)).c_str(), lines.front().degree,
      Brief(std::fabs(lines.back().difference)).c_str(), lines.back().degree);
}

void BuildEndpoint(const ProtocolRecord& r, Figure& f) {
  f.title =
      "Endpoint values by the three-term recurrence: P_n(+1) against 1 and P_n(−1) "
      "against (−1)^n";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|P_n(±1) − exact value|  (dimensionless)";
  std::size_t plus = AddSeries(f, "|P_n(+1) − 1|  (drawn at n − ¼)");
  std::size_t minus = AddSeries(f, "|P_n(−1) − (−1)^n|  (drawn at n + ¼)");
  SpreadSeries(f, PairSpread);
  long double largest = 0;
  int largestAt = 0;
  for (const EndpointLine& line : r.endpoint) {
    long double plusDeviation = std::fabs(line.plusValue - 1.0L);
    long double minusDeviation = std::fabs(line.minusValue - SignOfDegree(line.degree));
    AddPoint(f.series[plus], line.degree, plusDeviation);
    AddPoint(f.series[minus], line.degree, minusDeviation);
    long double worse = plusDeviation > minusDeviation ? plusDeviation : minusDeviation;
    if (worse > largest) {
      largest = worse;
      largestAt = line.degree;
    }
  }
  f.explanation =
      Printf("P_n(+1) and P_n(−1) by the recurrence for n = %d to %d against +1 and (−1)^n: ",
             r.endpoint.front().degree, r.endpoint.back().degree) +
      (largestAt == 0
           ? std::string("every value is printed as exactly ±1 to 16 decimals.")
           : "the largest deviation is " + Brief(largest) + Printf(", at n = %d.", largestAt));
}

void BuildSeriesComparison(const ProtocolRecord& r, Figure& f) {
  std::string samples = CountText(r.samples.size());
  f.title =
      "P_n(z/r) as a series in p = −sin i and A = u + 90° against the recurrence at "
      "z/r = sin i · sin u, " +
      samples + " random samples";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|series − recurrence|  (dimensionless)";
  long double largest = 0;
  int largestSample = 0, largestDegree = 0, number = 0;
  for (const SeriesSample& sample : r.samples) {
    ++number;
    std::size_t series = AddSeries(f, Printf("sample %d:  i = %d°,  u = %d°", number,
                                             sample.inclinationDegrees, sample.argumentDegrees));
    for (const SeriesLine& line : sample.lines) {
      AddPoint(f.series[series], line.degree, line.difference);
      if (std::fabs(line.difference) > largest) {
        largest = std::fabs(line.difference);
        largestSample = number;
        largestDegree = line.degree;
      }
    }
  }
  SpreadSeries(f, GroupSpread);
  f.explanation =
      "The series of P_n(p cos A) evaluated at p = −sin i, A = u + 90° minus P_n(z/r) "
      "by the recurrence, for " +
      samples + " random inclinations i and arguments u: " +
      (largestSample == 0 ? std::string("every difference is printed as 0.")
                          : "the largest |difference| is " + Brief(largest) +
                                Printf(" (sample %d, n = %d).", largestSample, largestDegree));
}

// ---- radius powers --------------------------------------------------------------

struct RadiusKind {
  const char* letter;    // E or v
  const char* quantity;  // the power that the check compares, enhanced notation
  const char* plainQuantity;
  const char* expansion;
};

RadiusKind KindOfRadius(Section s) {
  if (s == Section::RadiusEccentric) {
    return {"E", "(r/r_0)^k = (a/r_0)^k (1 − e cos E)^k", "(r/r0)^k = (a/r0)^k (1 − e cos E)^k",
            "eccentric anomaly E"};
  }
  return {"v", "(r_0/r)^k = (r_0/(a(1 − e^2)))^k (1 + e cos v)^k",
          "(r0/r)^k = (r0/(a(1 − e²)))^k (1 + e cos v)^k", "true anomaly v"};
}

constexpr const char* RelativeLabel = "|series − direct| / |direct|  (relative difference)";

std::string OrbitText(long double a, long double e) {
  return Printf("a = %.10Lg km, e = %.9Lg", a, e);
}

// The difference relative to the direct value, which the check prints only
// while it exceeds 1e-15.
long double Relative(const CheckLine& line) { return line.difference / line.direct; }

// One floor for every figure of a kind of anomaly: a decade below the
// smallest relative difference of all its checks.
double RadiusFloor(const std::vector<RadiusCheck>& checks) {
  double smallest = 0;
  for (const RadiusCheck& check : checks) {
    for (const CheckLine& line : check.lines) {
      double y = static_cast<double>(std::fabs(Relative(line)));
      if (y > 0 && (smallest == 0 || y < smallest)) smallest = y;
    }
  }
  return FloorBelow(smallest, RealUnitInLastPlace);
}

// The highest power a check printed: beyond it the direct value left the
// printed range (1e-15 to 1e16) or the difference reached 1e4.
int HighestPower(const RadiusCheck& check) {
  return check.lines.empty() ? 0 : check.lines.back().power;
}

// The checks of one orbit: positions first .. first + count - 1 of the section.
struct OrbitChecks {
  std::size_t first;
  std::size_t count;
};

OrbitChecks ChecksOfOrbit(const std::vector<RadiusCheck>& checks, int orbit) {
  std::size_t first = static_cast<std::size_t>(orbit - 1) * ChecksPerOrbit;
  if (first >= checks.size()) return {first, 0};
  std::size_t rest = checks.size() - first;
  return {first, rest < ChecksPerOrbit ? rest : static_cast<std::size_t>(ChecksPerOrbit)};
}

void SetRadiusAxes(const std::vector<RadiusCheck>& checks, Figure& f) {
  f.xLabel = "power k";
  f.yLabel = RelativeLabel;
  f.resolution = RealUnitInLastPlace;
  f.floor = RadiusFloor(checks);
}

FigureOutcome BuildRadiusAll(const ProtocolRecord& r, Section section, Figure& f) {
  RadiusKind kind = KindOfRadius(section);
  const std::vector<RadiusCheck>& checks = RadiusChecksOf(r, section);
  f.title = Printf("Radius powers in the %s: expansion against the direct %s, all checks",
                   kind.expansion, kind.quantity);
  SetRadiusAxes(checks, f);
  f.connect = false;
  std::string highest;
  for (int orbit = 1; orbit <= OrbitCount; ++orbit) {
    OrbitChecks own = ChecksOfOrbit(checks, orbit);
    if (own.count == 0) break;
    const RadiusCheck& firstCheck = checks[own.first];
    std::size_t series = AddSeries(
        f, Printf("orbit %d: ", orbit) + OrbitText(firstCheck.semiAxis, firstCheck.eccentricity));
    int top = 0;
    for (std::size_t c = own.first; c < own.first + own.count; ++c) {
      for (const CheckLine& line : checks[c].lines) {
        AddPoint(f.series[series], line.power, Relative(line));
      }
      if (HighestPower(checks[c]) > top) top = HighestPower(checks[c]);
    }
    highest += (highest.empty() ? "" : ", ") + std::to_string(top);
  }
  SpreadSeries(f, GroupSpread);
  f.explanation = Printf(
      "All %zu checks in the %s, one colour per orbit: the expansion of %s against "
      "the direct power, as the difference relative to the direct value, so "
      "that orbits of any size compare (one unit in the last place of an 80-bit "
      "real is 1.08e-19 relative); a power is printed only while the direct "
      "value lies between 1e-15 and 1e16 and the difference below 1e4. Highest "
      "power printed per orbit: %s.",
      checks.size(), kind.expansion, kind.plainQuantity, highest.c_str());
  return FigureOutcome::Built;
}

FigureOutcome BuildRadiusOrbit(const ProtocolRecord& r, Section section, int orbit, Figure& f) {
  RadiusKind kind = KindOfRadius(section);
  const std::vector<RadiusCheck>& checks = RadiusChecksOf(r, section);
  OrbitChecks own = ChecksOfOrbit(checks, orbit);
  if (own.count == 0) return FigureOutcome::NoData;
  const RadiusCheck& firstCheck = checks[own.first];
  std::string orbitText = OrbitText(firstCheck.semiAxis, firstCheck.eccentricity);
  f.title = Printf("Radius powers in the %s, orbit %d (%s): expansion against the direct %s",
                   kind.expansion, orbit, orbitText.c_str(), kind.quantity);
  SetRadiusAxes(checks, f);
  std::string highest;
  for (std::size_t c = own.first; c < own.first + own.count; ++c) {
    std::size_t series =
        AddSeries(f, Printf("%s = ", kind.letter) + Degrees(checks[c].angleDegrees));
    for (const CheckLine& line : checks[c].lines) {
      AddPoint(f.series[series], line.power, Relative(line));
    }
    highest += (highest.empty() ? "" : ", ") + std::to_string(HighestPower(checks[c]));
  }
  SpreadSeries(f, GroupSpread);
  f.explanation = Printf(
      "Orbit %d (%s) at its %s random angles of the %s: |series − direct| / "
      "|direct| of %s; highest power printed per angle: %s.",
      orbit, orbitText.c_str(), CountText(own.count).c_str(), kind.expansion, kind.plainQuantity,
      highest.c_str());
  return FigureOutcome::Built;
}

// ---- variants -----------------------------------------------------------------------

const char* VariantQuantity = "(r_0/r)^{n−1} P_n(z/r)";

std::string VariantOrbitText(const VariantCheck& v) {
  return OrbitText(v.semiAxis, v.eccentricity) + Printf(", i = %.6Lg°", v.inclinationDegrees);
}

// One floor for every figure of the variants.
double VariantsFloor(const std::vector<VariantCheck>& variants) {
  double smallest = 0;
  for (const VariantCheck& v : variants) {
    for (const CheckLine& line : v.lines) {
      double y = static_cast<double>(std::fabs(line.difference));
      if (y > 0 && (smallest == 0 || y < smallest)) smallest = y;
    }
  }
  return FloorBelow(smallest, SixteenDecimalPlace);
}

void SetVariantAxes(const ProtocolRecord& r, Figure& f) {
  f.xLabel = "degree n of the zonal harmonic";
  f.yLabel = "|series − direct|  (dimensionless)";
  f.floor = VariantsFloor(r.variants);
}

FigureOutcome BuildVariantsAll(const ProtocolRecord& r, Figure& f) {
  f.title = Printf(
      "Zonal series %s in the elements, summed term by term, against direct "
      "computation, all variants",
      VariantQuantity);
  SetVariantAxes(r, f);
  f.connect = false;
  std::size_t byOrbit[OrbitCount + 1] = {};  // series position + 1, 0 for none yet
  long double largest = 0;
  const VariantCheck* worst = nullptr;
  int worstDegree = 0;
  for (const VariantCheck& v : r.variants) {
    if (byOrbit[v.orbit] == 0) {
      byOrbit[v.orbit] = AddSeries(f, Printf("orbit %d: ", v.orbit) + VariantOrbitText(v)) + 1;
    }
    for (const CheckLine& line : v.lines) {
      AddPoint(f.series[byOrbit[v.orbit] - 1], line.power, line.difference);
      if (std::fabs(line.difference) > largest) {
        largest = std::fabs(line.difference);
        worst = &v;
        worstDegree = line.power;
      }
    }
  }
  SpreadSeries(f, GroupSpread);
  f.explanation = Printf(
                      "All %zu variants, one colour per orbit: the zonal series of "
                      "(r0/r)^(n−1) P_n(z/r) in the elements against the direct value at random "
                      "u and v; a degree is printed only while |direct| lies between 1e-15 and "
                      "1e16. ",
                      r.variants.size()) +
                  (worst == nullptr ? std::string("Every difference is printed as 0.")
                                    : "Largest |difference| " + Brief(largest) +
                                          Printf(" (orbit %d, variant %d, n = %d).", worst->orbit,
                                                 worst->number, worstDegree));
  return FigureOutcome::Built;
}

FigureOutcome BuildVariantsOrbit(const ProtocolRecord& r, int orbit, Figure& f) {
  const VariantCheck* any = nullptr;
  for (const VariantCheck& v : r.variants) {
    if (v.orbit != orbit) continue;
    if (any == nullptr) any = &v;
    std::size_t series = AddSeries(f, Printf("variant %d:  u = ", v.number) + Degrees(v.uDegrees) +
                                          ",  v = " + Degrees(v.vDegrees));
    for (const CheckLine& line : v.lines) AddPoint(f.series[series], line.power, line.difference);
  }
  if (any == nullptr) return FigureOutcome::NoData;
  std::string orbitText = VariantOrbitText(*any);
  f.title = Printf("Zonal series %s against direct computation, orbit %d (%s)", VariantQuantity,
                   orbit, orbitText.c_str());
  SetVariantAxes(r, f);
  SpreadSeries(f, GroupSpread);
  f.explanation = Printf(
      "Orbit %d (%s) at its %s random pairs of argument of latitude u and true "
      "anomaly v: |series − direct| of (r0/r)^(n−1) P_n(z/r) for each degree "
      "printed.",
      orbit, orbitText.c_str(), CountText(f.series.size()).c_str());
  return FigureOutcome::Built;
}

// ---- coefficient errors --------------------------------------------------------------

void BuildCoefficientErrors(const ErrorsTable& errors, Figure& f) {
  f.title =
      "Printed coefficients against their exact rational values: error in units of the "
      "coefficient's tolerance";
  f.xLabel = "degree (or power) of the coefficient's block";
  f.yLabel = "|printed − exact| / tolerance";
  f.logarithmic = true;
  f.connect = false;
  f.reference = 1;
  f.referenceLabel = "error = tolerance";
  f.emptyNote = "the table names no coefficient";
  constexpr std::size_t FileCount = std::size(ResultFileNames);
  std::size_t byFile[FileCount] = {};  // series position + 1, 0 for none yet
  double smallest = 0;
  const CoefficientError* worst = nullptr;
  int above = 0;
  for (std::size_t file = 0; file < FileCount; ++file) {
    for (const CoefficientError& row : errors.rows) {
      if (row.file != static_cast<int>(file)) continue;
      if (byFile[file] == 0) byFile[file] = AddSeries(f, std::string(ResultFileNames[file])) + 1;
      AddPoint(f.series[byFile[file] - 1], row.degree, row.errorOverTolerance);
      double y = row.errorOverTolerance;
      if (y > 0 && (smallest == 0 || y < smallest)) smallest = y;
      if (worst == nullptr || y > worst->errorOverTolerance) worst = &row;
      if (y > 1) ++above;
    }
  }
  SpreadSeries(f, GroupSpread);
  f.resolution = smallest > 0 ? smallest : 1e-3;
  f.explanation =
      Printf(
          "Every coefficient of the %zu result files in the table (%zu coefficients), checked "
          "against its exact value in rational arithmetic by seminar-verify: its error in units "
          "of its tolerance, one colour per file; above the dashed line at 1 a coefficient lies "
          "outside its tolerance (%d do). ",
          f.series.size(), errors.rows.size(), above) +
      (worst == nullptr
           ? std::string("The table names no coefficient.")
           : "Largest: " + BesideOne(worst->errorOverTolerance) +
                 Printf(" (%s, degree %d).", std::string(ResultFileNames[worst->file]).c_str(),
                        worst->degree));
}

// ---- titles -----------------------------------------------------------------------------

// The plain-text title of the index page, with the parameters that the
// protocol gives for a generating function: "(α = 0.7, z = 0.5)".
std::string PageTitle(const FigureDescriptor& d, const ProtocolRecord& r) {
  std::string title = d.pageTitle;
  bool generating = d.kind == Kind::GeneratingTable || d.kind == Kind::GeneratingRecurrence;
  if (!generating) return title;
  const GeneratingCheck& check =
      d.kind == Kind::GeneratingTable ? r.generatingTable : r.generatingRecurrence;
  if (!check.alphaSeen) return title;
  return title.insert(title.find(':'), Printf(" (α = %.6Lg, z = %.6Lg)", check.alpha, check.z));
}

void ClearFigure(Figure& figure, const FigureDescriptor& d, const ProtocolRecord& r) {
  figure = Figure{};
  figure.name = d.name;
  figure.pageTitle = PageTitle(d, r);
}

FigureOutcome BuildFromProtocol(const ProtocolRecord& r, const FigureDescriptor& d, Figure& f) {
  switch (d.kind) {
    case Kind::TableEvaluation: BuildTableEvaluation(r, f); break;
    case Kind::GeneratingTable:
      BuildGenerating(r.generatingTable, "from the coefficient table", f);
      break;
    case Kind::Endpoint: BuildEndpoint(r, f); break;
    case Kind::GeneratingRecurrence:
      BuildGenerating(r.generatingRecurrence, "by the recurrence", f);
      break;
    case Kind::SeriesComparison: BuildSeriesComparison(r, f); break;
    case Kind::RadiusAll: return BuildRadiusAll(r, d.section, f);
    case Kind::RadiusOrbit: return BuildRadiusOrbit(r, d.section, d.orbit, f);
    case Kind::VariantsAll: return BuildVariantsAll(r, f);
    case Kind::VariantsOrbit: return BuildVariantsOrbit(r, d.orbit, f);
    case Kind::CoefficientErrors: return FigureOutcome::NoData;
  }
  return FigureOutcome::Built;
}

}  // namespace

const FigureDescriptor& FigureOf(int number) { return FigureTable[number - 1]; }

std::string FigureName(int number) { return FigureOf(number).name; }

FigureOutcome BuildFigure(const ProtocolRecord& record, const ErrorsTable& errors, int number,
                          Figure& figure) {
  if (number < 1 || number > FigureCount) {
    figure = Figure{};
    return FigureOutcome::NoData;
  }
  const FigureDescriptor& d = FigureOf(number);
  ClearFigure(figure, d, record);
  if (!d.fromProtocol) {
    if (!errors.given) return FigureOutcome::NoData;
    if (!errors.complete) {
      figure.absence = MalformedErrorsTable;
      return FigureOutcome::SectionIncomplete;
    }
    BuildCoefficientErrors(errors, figure);
    return FigureOutcome::Built;
  }
  if (!StateOf(record, d.section).complete) {
    figure.absence = IncompleteSection;
    return FigureOutcome::SectionIncomplete;
  }
  return BuildFromProtocol(record, d, figure);
}

FigureOutcome BuildFigure(const ProtocolRecord& record, int number, Figure& figure) {
  return BuildFigure(record, ErrorsTable{}, number, figure);
}
