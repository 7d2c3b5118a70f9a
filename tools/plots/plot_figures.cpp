// The figures of the checks: which differences each one shows, how its series
// are grouped (per sample, per orbit, per angle) and what its title, labels
// and explanation say. All texts are made here from parsed numbers only.
#include "plot_figures.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int FirstRadiusEccentric = 6;
constexpr int FirstRadiusTrue = FirstRadiusEccentric + 1 + OrbitCount;
constexpr int FirstVariants = FirstRadiusTrue + 1 + OrbitCount;
constexpr double SixteenDecimalPlace = 1e-16;
constexpr double FifteenDecimalPlace = 1e-15;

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

// An angle that the stage drew as a whole degree, shown as that degree.
std::string Degrees(long double x) {
  if (x == std::floor(x)) return Printf("%.0Lf°", x);
  return Printf("%.3Lf°", x);
}

FigureSeries* AddSeries(Figure& figure, const std::string& label) {
  if (figure.seriesCount >= MaxFigureSeries) return nullptr;
  FigureSeries& s = figure.series[++figure.seriesCount];
  s.label = label;
  s.count = 0;
  return &s;
}

void AddPoint(FigureSeries* series, int x, long double difference) {
  if (series == nullptr || series->count >= MaxSeriesPoints) return;
  ++series->count;
  series->x[series->count] = x;
  series->y[series->count] = static_cast<double>(std::fabs(difference));
}

void ClearFigure(Figure& figure, int number) {
  figure.name = FigureName(number);
  figure.title.clear();
  figure.pageTitle = FigurePageTitle(number);
  figure.xLabel.clear();
  figure.yLabel.clear();
  figure.explanation.clear();
  figure.resolution = SixteenDecimalPlace;
  figure.connect = true;
  figure.seriesCount = 0;
}

long double SignOfDegree(int n) { return n % 2 == 0 ? 1.0L : -1.0L; }

// ---- Legendre checks ----------------------------------------------------------

void BuildTableEvaluation(const ProtocolRecord& r, Figure& f) {
  f.title = "Coefficient table evaluated at z = ±1: Σ c_i z^i against the exact "
            "P_n(+1) = 1 and P_n(−1) = (−1)^n";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|sum − exact value|  (dimensionless)";
  FigureSeries* plus = AddSeries(f, "|Σ c_i − 1|  at z = +1");
  FigureSeries* minus = AddSeries(f, "|Σ c_i (−1)^i − (−1)^n|  at z = −1");
  int firstDeparture = 0;
  for (int t = 1; t <= r.tableCount; ++t) {
    const TableEvaluationLine& line = r.table[t];
    long double plusDeviation = line.plusSum - 1.0L;
    long double minusDeviation = line.minusSum - SignOfDegree(line.degree);
    AddPoint(plus, line.degree, plusDeviation);
    AddPoint(minus, line.degree, minusDeviation);
    if (firstDeparture == 0 && (plusDeviation != 0 || minusDeviation != 0)) {
      firstDeparture = line.degree;
    }
  }
  const TableEvaluationLine& last = r.table[r.tableCount];
  std::string course =
      firstDeparture == 0
          ? "every sum is printed as exactly ±1"
          : Printf("the sums are printed as exactly ±1 up to n = %d and depart from n = %d on, "
                   "reaching %s and %s at n = %d",
                   firstDeparture - 1, firstDeparture, Brief(last.plusSum).c_str(),
                   Brief(last.minusSum).c_str(), last.degree);
  f.explanation = "The table's polynomials summed at z = +1 and z = −1 against 1 and (−1)^n "
                  "(both deviations coincide): " +
                  course +
                  ", because the table's coefficients carry only 18 significant digits: one of "
                  "100 or more keeps fewer than 16 correct decimals, and the largest coefficient "
                  "of P_n grows about 2.2-fold per degree, to about 2.5e18 at n = 53.";
}

void BuildGenerating(const GeneratingLine* lines, int count, long double alpha, long double z,
                     long double closedForm, const char* source, Figure& f) {
  f.title = Printf("Generating function at α = %.2Lf, z = %.2Lf: partial sums S_n with P_n(z) %s "
                   "against the closed form G = 1/√(1 − 2αz + α^2)",
                   alpha, z, source);
  f.xLabel = "degree n of the last term of S_n";
  f.yLabel = "|S_n − G|  (dimensionless)";
  FigureSeries* s = AddSeries(f, Printf("|S_n − G|,  G = %.16Lf", closedForm));
  for (int t = 1; t <= count; ++t) AddPoint(s, lines[t].degree, lines[t].difference);
  f.explanation = Printf("Partial sums of Σ α^n P_n(z) with P_n(z) %s, at α = %.2Lf and z = %.2Lf, "
                         "against G = %.16Lf: |S_n − G| goes from %s at n = %d to %s at n = %d.",
                         source, alpha, z, closedForm, Brief(std::fabs(lines[1].difference)).c_str(),
                         lines[1].degree, Brief(std::fabs(lines[count].difference)).c_str(),
                         lines[count].degree);
}

void BuildEndpoint(const ProtocolRecord& r, Figure& f) {
  f.title = "Endpoint values by the three-term recurrence: P_n(+1) against 1 and P_n(−1) "
            "against (−1)^n";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|P_n(±1) − exact value|  (dimensionless)";
  FigureSeries* plus = AddSeries(f, "|P_n(+1) − 1|");
  FigureSeries* minus = AddSeries(f, "|P_n(−1) − (−1)^n|");
  long double largest = 0;
  int largestAt = 0;
  for (int t = 1; t <= r.endpointCount; ++t) {
    const EndpointLine& line = r.endpoint[t];
    long double plusDeviation = std::fabs(line.plusValue - 1.0L);
    long double minusDeviation = std::fabs(line.minusValue - SignOfDegree(line.degree));
    AddPoint(plus, line.degree, plusDeviation);
    AddPoint(minus, line.degree, minusDeviation);
    long double worse = plusDeviation > minusDeviation ? plusDeviation : minusDeviation;
    if (worse > largest) {
      largest = worse;
      largestAt = line.degree;
    }
  }
  f.explanation =
      Printf("P_n(+1) and P_n(−1) by the recurrence for n = %d to %d against +1 and (−1)^n: ",
             r.endpoint[1].degree, r.endpoint[r.endpointCount].degree) +
      (largestAt == 0 ? std::string("every value is printed as exactly ±1 to 16 decimals.")
                      : "the largest deviation is " + Brief(largest) +
                            Printf(", at n = %d.", largestAt));
}

void BuildSeriesComparison(const ProtocolRecord& r, Figure& f) {
  f.title = "P_n(z/r) as a series in p = −sin i and A = u + 90° against the recurrence at "
            "z/r = sin i · sin u, five random samples";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|series − recurrence|  (dimensionless)";
  long double largest = 0;
  int largestSample = 0, largestDegree = 0;
  for (int s = 1; s <= r.sampleCount; ++s) {
    const SeriesSample& sample = r.samples[s];
    FigureSeries* series =
        AddSeries(f, Printf("sample %d:  i = %d°,  u = %d°", s, sample.inclinationDegrees,
                            sample.argumentDegrees));
    for (int t = 1; t <= sample.count; ++t) {
      AddPoint(series, sample.lines[t].degree, sample.lines[t].difference);
      if (std::fabs(sample.lines[t].difference) > largest) {
        largest = std::fabs(sample.lines[t].difference);
        largestSample = s;
        largestDegree = sample.lines[t].degree;
      }
    }
  }
  f.explanation = "The series of P_n(p cos A) evaluated at p = −sin i, A = u + 90° minus P_n(z/r) "
                  "by the recurrence, for five random inclinations i and arguments u: " +
                  (largestSample == 0
                       ? std::string("every difference is printed as 0.")
                       : "the largest |difference| is " + Brief(largest) +
                             Printf(" (sample %d, n = %d).", largestSample, largestDegree));
}

// ---- radius powers --------------------------------------------------------------

struct RadiusKind {
  Section section;
  const char* letter;     // E or v
  const char* quantity;   // the power that the check compares, enhanced notation
  const char* plainQuantity;
  const char* expansion;
};

RadiusKind KindOfRadius(bool eccentric) {
  if (eccentric) {
    return {Section::RadiusEccentric, "E", "(r/r_0)^k = (a/r_0)^k (1 − e cos E)^k",
            "(r/r0)^k = (a/r0)^k (1 − e cos E)^k", "eccentric anomaly E"};
  }
  return {Section::RadiusTrue, "v", "(r_0/r)^k = (r_0/(a(1 − e^2)))^k (1 + e cos v)^k",
          "(r0/r)^k = (r0/(a(1 − e²)))^k (1 + e cos v)^k", "true anomaly v"};
}

std::string OrbitText(long double a, long double e) {
  return Printf("a = %.10Lg km, e = %.9Lg", a, e);
}

// The highest power a check printed: beyond it the direct value left the
// printed range (1e-15 to 1e16) or the difference reached 1e4.
int HighestPower(const RadiusCheck& check) {
  return check.count > 0 ? check.lines[check.count].power : 0;
}

FigureOutcome BuildRadiusAll(const ProtocolRecord& r, bool eccentric, Figure& f) {
  RadiusKind kind = KindOfRadius(eccentric);
  int count = eccentric ? r.eccentricCount : r.trueCount;
  const RadiusCheck* checks = eccentric ? r.eccentric : r.trueAnomaly;
  f.title = Printf("Radius powers in the %s: expansion against the direct %s, all checks",
                   kind.expansion, kind.quantity);
  f.xLabel = "power k";
  f.yLabel = "|series − direct|  (dimensionless, r in units of r_0)";
  f.resolution = FifteenDecimalPlace;
  f.connect = false;
  std::string highest;
  for (int orbit = 1; orbit <= OrbitCount; ++orbit) {
    int first = (orbit - 1) * ChecksPerOrbit + 1;
    if (first > count) break;
    FigureSeries* series = AddSeries(
        f, Printf("orbit %d: ", orbit) + OrbitText(checks[first].semiAxis, checks[first].eccentricity));
    int top = 0;
    for (int c = first; c < first + ChecksPerOrbit && c <= count; ++c) {
      for (int t = 1; t <= checks[c].count; ++t) {
        AddPoint(series, checks[c].lines[t].power, checks[c].lines[t].difference);
      }
      if (HighestPower(checks[c]) > top) top = HighestPower(checks[c]);
    }
    highest += (highest.empty() ? "" : ", ") + std::to_string(top);
  }
  f.explanation = Printf("All %d checks in the %s, one colour per orbit: the expansion of %s against "
                         "the direct power; a power is printed only while the direct value lies "
                         "between 1e-15 and 1e16 and the difference below 1e4. Highest power "
                         "printed per orbit: %s.",
                         count, kind.expansion, kind.plainQuantity, highest.c_str());
  return FigureOutcome::Built;
}

FigureOutcome BuildRadiusOrbit(const ProtocolRecord& r, bool eccentric, int orbit, Figure& f) {
  RadiusKind kind = KindOfRadius(eccentric);
  int count = eccentric ? r.eccentricCount : r.trueCount;
  const RadiusCheck* checks = eccentric ? r.eccentric : r.trueAnomaly;
  int first = (orbit - 1) * ChecksPerOrbit + 1;
  if (first > count) return FigureOutcome::NoData;
  std::string orbitText = OrbitText(checks[first].semiAxis, checks[first].eccentricity);
  f.title = Printf("Radius powers in the %s, orbit %d (%s): expansion against the direct %s",
                   kind.expansion, orbit, orbitText.c_str(), kind.quantity);
  f.xLabel = "power k";
  f.yLabel = "|series − direct|  (dimensionless, r in units of r_0)";
  f.resolution = FifteenDecimalPlace;
  std::string highest;
  for (int c = first; c < first + ChecksPerOrbit && c <= count; ++c) {
    FigureSeries* series =
        AddSeries(f, Printf("%s = ", kind.letter) + Degrees(checks[c].angleDegrees));
    for (int t = 1; t <= checks[c].count; ++t) {
      AddPoint(series, checks[c].lines[t].power, checks[c].lines[t].difference);
    }
    highest += (highest.empty() ? "" : ", ") + std::to_string(HighestPower(checks[c]));
  }
  f.explanation = Printf("Orbit %d (%s) at its six random angles of the %s: |series − direct| of %s; "
                         "highest power printed per angle: %s.",
                         orbit, orbitText.c_str(), kind.expansion, kind.plainQuantity,
                         highest.c_str());
  return FigureOutcome::Built;
}

// ---- variants -----------------------------------------------------------------------

const char* VariantQuantity = "(r_0/r)^{n−1} P_n(z/r)";

FigureOutcome BuildVariantsAll(const ProtocolRecord& r, Figure& f) {
  f.title = Printf("Zonal series %s in the elements, summed term by term, against direct "
                   "computation, all variants",
                   VariantQuantity);
  f.xLabel = "degree n of the zonal harmonic";
  f.yLabel = "|series − direct|  (dimensionless)";
  f.connect = false;
  FigureSeries* byOrbit[OrbitCount + 1] = {};
  long double largest = 0;
  const VariantCheck* worst = nullptr;
  int worstDegree = 0;
  for (int t = 1; t <= r.variantCount; ++t) {
    const VariantCheck& v = r.variants[t];
    if (byOrbit[v.orbit] == nullptr) {
      byOrbit[v.orbit] = AddSeries(
          f, Printf("orbit %d: ", v.orbit) + OrbitText(v.semiAxis, v.eccentricity) +
                 Printf(", i = %.6Lg°", v.inclinationDegrees));
    }
    for (int l = 1; l <= v.count; ++l) {
      AddPoint(byOrbit[v.orbit], v.lines[l].power, v.lines[l].difference);
      if (std::fabs(v.lines[l].difference) > largest) {
        largest = std::fabs(v.lines[l].difference);
        worst = &v;
        worstDegree = v.lines[l].power;
      }
    }
  }
  f.explanation = Printf("All %d variants, one colour per orbit: the zonal series of "
                         "(r0/r)^(n−1) P_n(z/r) in the elements against the direct value at random "
                         "u and v; a degree is printed only while |direct| lies between 1e-15 and "
                         "1e16. ",
                         r.variantCount) +
                  (worst == nullptr
                       ? std::string("Every difference is printed as 0.")
                       : "Largest |difference| " + Brief(largest) +
                             Printf(" (orbit %d, variant %d, n = %d).", worst->orbit,
                                    worst->number, worstDegree));
  return FigureOutcome::Built;
}

FigureOutcome BuildVariantsOrbit(const ProtocolRecord& r, int orbit, Figure& f) {
  const VariantCheck* any = nullptr;
  for (int t = 1; t <= r.variantCount; ++t) {
    const VariantCheck& v = r.variants[t];
    if (v.orbit != orbit) continue;
    if (any == nullptr) any = &v;
    FigureSeries* series = AddSeries(
        f, Printf("variant %d:  u = ", v.number) + Degrees(v.uDegrees) + ",  v = " + Degrees(v.vDegrees));
    for (int l = 1; l <= v.count; ++l) AddPoint(series, v.lines[l].power, v.lines[l].difference);
  }
  if (any == nullptr) return FigureOutcome::NoData;
  std::string orbitText = OrbitText(any->semiAxis, any->eccentricity) +
                          Printf(", i = %.6Lg°", any->inclinationDegrees);
  f.title = Printf("Zonal series %s against direct computation, orbit %d (%s)", VariantQuantity,
                   orbit, orbitText.c_str());
  f.xLabel = "degree n of the zonal harmonic";
  f.yLabel = "|series − direct|  (dimensionless)";
  f.explanation = Printf("Orbit %d (%s) at its six random pairs of argument of latitude u and true "
                         "anomaly v: |series − direct| of (r0/r)^(n−1) P_n(z/r) for each degree "
                         "printed.",
                         orbit, orbitText.c_str());
  return FigureOutcome::Built;
}

}  // namespace

Section FigureSection(int number) {
  switch (number) {
    case 1: return Section::TableEvaluation;
    case 2: return Section::GeneratingTable;
    case 3: return Section::Endpoint;
    case 4: return Section::GeneratingRecurrence;
    case 5: return Section::SeriesComparison;
    default: break;
  }
  if (number < FirstRadiusTrue) return Section::RadiusEccentric;
  if (number < FirstVariants) return Section::RadiusTrue;
  return Section::Variants;
}

std::string FigureName(int number) {
  switch (number) {
    case 1: return "table_evaluation";
    case 2: return "gf_table";
    case 3: return "endpoint_recurrence";
    case 4: return "gf_recurrence";
    case 5: return "series_recurrence";
    default: break;
  }
  const char* group = number < FirstRadiusTrue ? "radius_E" : number < FirstVariants ? "radius_v"
                                                                                     : "variants";
  int first = number < FirstRadiusTrue ? FirstRadiusEccentric
              : number < FirstVariants ? FirstRadiusTrue
                                       : FirstVariants;
  int orbit = number - first;
  return orbit == 0 ? Printf("%s_all", group) : Printf("%s_orbit%d", group, orbit);
}

std::string FigurePageTitle(int number) {
  switch (number) {
    case 1: return "Table evaluation at z = ±1: deviation from P_n(+1) = 1 and P_n(−1) = (−1)^n";
    case 2: return "Generating function from the table (α = 0.7, z = 0.5): |S_n − G|";
    case 3: return "Endpoint values by recurrence: deviation from +1 and (−1)^n";
    case 4: return "Generating function by recurrence (α = 0.9, z = 0.95): |S_n − G|";
    case 5: return "Series of P_n(p cos A) against the recurrence, five samples";
    default: break;
  }
  const char* group = number < FirstRadiusTrue ? "Radius powers, eccentric anomaly"
                      : number < FirstVariants ? "Radius powers, true anomaly"
                                               : "Zonal series against direct computation";
  int first = number < FirstRadiusTrue ? FirstRadiusEccentric
              : number < FirstVariants ? FirstRadiusTrue
                                       : FirstVariants;
  int orbit = number - first;
  return orbit == 0 ? Printf("%s: all orbits", group) : Printf("%s: orbit %d", group, orbit);
}

FigureOutcome BuildFigure(const ProtocolRecord& record, int number, Figure& figure) {
  ClearFigure(figure, number);
  if (number < 1 || number > FigureCount) return FigureOutcome::NoData;
  if (!StateOf(record, FigureSection(number)).complete) return FigureOutcome::SectionIncomplete;
  const ProtocolRecord& r = record;
  switch (number) {
    case 1: BuildTableEvaluation(r, figure); return FigureOutcome::Built;
    case 2:
      BuildGenerating(r.generatingTable, r.generatingTableCount, r.tableAlpha, r.tableZ,
                      r.tableClosedForm, "from the coefficient table", figure);
      return FigureOutcome::Built;
    case 3: BuildEndpoint(r, figure); return FigureOutcome::Built;
    case 4:
      BuildGenerating(r.generatingRecurrence, r.generatingRecurrenceCount, r.recurrenceAlpha,
                      r.recurrenceZ, r.recurrenceClosedForm, "by the recurrence", figure);
      return FigureOutcome::Built;
    case 5: BuildSeriesComparison(r, figure); return FigureOutcome::Built;
    default: break;
  }
  if (number < FirstRadiusTrue) {
    int orbit = number - FirstRadiusEccentric;
    return orbit == 0 ? BuildRadiusAll(r, true, figure) : BuildRadiusOrbit(r, true, orbit, figure);
  }
  if (number < FirstVariants) {
    int orbit = number - FirstRadiusTrue;
    return orbit == 0 ? BuildRadiusAll(r, false, figure) : BuildRadiusOrbit(r, false, orbit, figure);
  }
  int orbit = number - FirstVariants;
  return orbit == 0 ? BuildVariantsAll(r, figure) : BuildVariantsOrbit(r, orbit, figure);
}
