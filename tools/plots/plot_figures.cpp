// The figures of the checks: which differences each one shows, how its series
// are grouped (per sample, per orbit, per angle, per result file) and what its
// title, labels and explanation say. All numbers in the texts are parsed ones.
#include "plot_figures.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

namespace shape = protocol_shape;

// Turns the parsed protocol, or the table of coefficient errors, into one Figure per call: its
// texts, its axis settings and its series of points. BuildFigure looks the number up in
// FigureTable, clears the figure and turns away absent or malformed input before any builder runs,
// which is why the Legendre builders can take the first and last line of a section without a test.
// A builder adds series, fills them with absolute differences and, where several share the same x,
// shifts them apart at the end. The largest or first notable value met on the way goes into the
// explanation, and the radius and variant figures also take a common floor for printed zeros from
// their whole section.
constexpr double SixteenDecimalPlace = 1e-16;
constexpr double FifteenDecimalPlace = 1e-15;
// One unit in the last place of an 80-bit real at 1, 2^-63: the smallest
// relative difference that two roads of the same computation can show.
constexpr double RealUnitInLastPlace = 1.0842021724855044e-19;
// Series of one figure are drawn this far apart along x, in all (degrees).
constexpr double PairSpread = 0.5;
// At 0.6 the outermost series lie at n − 0.3 and n + 0.3, which leaves a gap of 0.4 to the group
// of the next degree, so the groups do not run into each other.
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

// Declared apart from its definition to carry the format attribute, by which GCC and Clang check
// the arguments of each call against its format string.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // Text beyond 511 bytes is cut off. Signs outside ASCII take more than one byte in UTF-8 (° two,
  // − three), so a long explanation has less room than its visible length suggests and is better
  // joined from several calls.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Three significant digits for the explanations.
std::string Brief(long double x) {
  // Negative zero compares equal to 0 as well, so it is shown as "0" and not as "-0".
  if (x == 0) return "0";
  return Printf("%.3Lg", x);
}

// A ratio to the line at 1 with three significant digits, or as many more as
// it takes to show on which side of 1 it lies (0.9996, not "1").
std::string BesideOne(double x) {
  // For 0.9996 three digits give "1", which is not below 1 as x is, so the loop goes on; four
  // digits give "0.9996" and are accepted. Exactly 1 passes at once as "1".
  for (int digits = 3; digits < 17; ++digits) {
    std::string text = Printf("%.*g", digits, x);
    double shown = std::strtod(text.c_str(), nullptr);
    if ((shown < 1.0) == (x < 1.0) && (shown > 1.0) == (x > 1.0)) return text;
  }
  // Seventeen significant digits tell any two doubles apart, so the last resort lies on the
  // correct side of 1.
  return Printf("%.17g", x);
}

// An angle that the stage drew as a whole degree, shown as that degree.
std::string Degrees(long double x) {
  // 45 becomes "45°" and 45.5 becomes "45.500°".
  if (x == std::floor(x)) return Printf("%.0Lf°", x);
  return Printf("%.3Lf°", x);
}

// A count in words where the protocol's counts are small: "five samples".
std::string CountText(std::size_t count) {
  static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six"};
  // The bound 7 is the number of words in the array and must change with it; a count of 7 is shown
  // as "7".
  return count < 7 ? words[count] : std::to_string(count);
}

// Gives back a position and not a reference, because the next push_back may move the series in
// memory and leave a reference dangling.
std::size_t AddSeries(Figure& figure, const std::string& label) {
  figure.series.push_back(FigureSeries{label, 0, {}, {}});
  return figure.series.size() - 1;
}

// The one place where points are added, so x and y keep equal lengths, as AppendBlock needs when
// it walks both with one index. The sign is dropped here: ChooseAxis looks for the smallest and
// largest value on the assumption that none is negative.
void AddPoint(FigureSeries& series, int x, long double difference) {
  series.x.push_back(x);
  series.y.push_back(static_cast<double>(std::fabs(difference)));
}

// The series spread evenly over `width` around each x, the first one leftmost.
void SpreadSeries(Figure& figure, double width) {
  std::size_t count = figure.series.size();
  // A lone series stays centred on its x, and the division by count − 1 below cannot be by zero.
  if (count < 2) return;
  for (std::size_t s = 0; s < count; ++s) {
    // Three series at width 0.6 get the shifts −0.3, 0 and +0.3; two at width 0.5 get −0.25 and
    // +0.25, the ¼ that their labels mention. The shift depends on the final number of series, so
    // it has to be set after the last one is added.
    figure.series[s].shift =
        width * (static_cast<double>(s) / static_cast<double>(count - 1) - 0.5);
  }
}

// A decade below the smallest value that is not zero, or below the
// resolution when that is smaller: where the printed zeros go.
double FloorBelow(double smallest, double resolution) {
  // A smallest of 0 means that no non-zero value was found, and the resolution then stands in,
  // which must be positive for the logarithm.
  double lowest = smallest > 0 && smallest < resolution ? smallest : resolution;
  // Rounds down to a power of ten and goes one decade further: 3e-19 has the logarithm −18.5,
  // rounded down to −19, which gives a floor of 1e-20.
  return std::pow(10.0, std::floor(std::log10(lowest)) - 1.0);
}

long double SignOfDegree(int n) { return n % 2 == 0 ? 1.0L : -1.0L; }

// The largest |coefficient| of P_n, (2n − 2m)! / (2^n m! (n − m)! (n − 2m)!)
// over m, by the logarithm of the factorials.
long double LargestLegendreCoefficient(int n) {
  long double largest = 0;
  for (int m = 0; 2 * m <= n; ++m) {
    // lgamma(k + 1) is the logarithm of k!, so the large factorials cancel as sums before exp is
    // taken and do not overflow on the way. For n = 2, m = 0 gives 24 / (4 · 1 · 2 · 2) = 1.5 and
    // m = 1 gives 0.5, the coefficients of (3x² − 1)/2, so the result is 1.5.
    long double logValue = std::lgamma(2.0L * (n - m) + 1) - n * std::log(2.0L) -
                           std::lgamma(m + 1.0L) - std::lgamma(n - m + 1.0L) -
                           std::lgamma(n - 2.0L * m + 1);
    long double value = std::exp(logValue);
    if (value > largest) largest = value;
  }
  return largest;
}

// The degree (or power) of a line: its first field.
int DegreeOf(const ProtocolLine& line) { return static_cast<int>(line.v[0]); }

// ---- Legendre checks ----------------------------------------------------------

void BuildTableEvaluation(const ProtocolWalk& r, Figure& f) {
  f.title =
      "Coefficient table evaluated at z = ±1: Σ c_i z^i against the exact "
      "P_n(+1) = 1 and P_n(−1) = (−1)^n";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|sum − exact value|  (dimensionless)";
  std::size_t plus = AddSeries(f, "|Σ c_i − 1|  at z = +1  (drawn at n − ¼)");
  std::size_t minus = AddSeries(f, "|Σ c_i (−1)^i − (−1)^n|  at z = −1  (drawn at n + ¼)");
  SpreadSeries(f, PairSpread);
  int firstDeparture = 0;
  for (const ProtocolLine& line : r.table) {
    int n = DegreeOf(line);
    // The protocol prints the sums and not their deviations here, so the difference from the exact
    // value is formed from the printed sum.
    long double plusDeviation = line.v[TablePlusSum] - 1.0L;
    long double minusDeviation = line.v[TableMinusSum] - SignOfDegree(n);
    AddPoint(f.series[plus], n, plusDeviation);
    AddPoint(f.series[minus], n, minusDeviation);
    // Keeps the first degree at which either sum departs, 0 standing for none. The text below
    // names the degree before it as the last exact one: a first departure at 20 reads "up to n =
    // 19 and depart from n = 20 on".
    if (firstDeparture == 0 && (plusDeviation != 0 || minusDeviation != 0)) firstDeparture = n;
  }
  // Relies on at least one line in the table section; BuildFigure has asked SectionWhole before it
  // comes here.
  int firstDegree = DegreeOf(r.table.front());
  const ProtocolLine& last = r.table.back();
  int lastDegree = DegreeOf(last);
  std::string course =
      firstDeparture == 0
          ? "every sum is printed as exactly ±1"
          : Printf(
                "the sums are printed as exactly ±1 up to n = %d and depart from n = %d on, "
                "reaching %s and %s at n = %d",
                firstDeparture - 1, firstDeparture, Brief(last.v[TablePlusSum]).c_str(),
                Brief(last.v[TableMinusSum]).c_str(), lastDegree);
  // The geometric mean of the growth per degree: the ratio of the last to the first largest
  // coefficient, to the power 1 / (number of steps). From degree 2 (1.5) to degree 4 (4.375) the
  // ratio 2.92 over two steps gives 1.7. With a single degree the exponent is 1 and the result
  // 1.0, where the plain difference would divide by zero.
  long double growth =
      std::pow(LargestLegendreCoefficient(lastDegree) / LargestLegendreCoefficient(firstDegree),
               1.0L / (lastDegree > firstDegree ? lastDegree - firstDegree : 1));
  f.explanation =
      "The table's polynomials summed at z = +1 and z = −1 against 1 and (−1)^n "
      "(both deviations coincide; the two series are drawn a half degree apart): " +
      course +
      ", because the table's coefficients carry only 18 significant digits: one of "
      "100 or more keeps fewer than 16 correct decimals, and the largest coefficient "
      "of P_n grows about " +
      Printf("%.1Lf", growth) + "-fold per degree, to about " +
      Brief(LargestLegendreCoefficient(lastDegree)) + Printf(" at n = %d.", lastDegree);
}

// Serves both generating-function checks, which differ only in the section passed and in `source`,
// the phrase that is set after "P_n(z)" in the title and the explanation.
void BuildGenerating(const GeneratingSection& check, const char* source, Figure& f) {
  const std::vector<ProtocolLine>& lines = check.lines;
  long double alpha = check.alpha.v[AlphaValue], z = check.alpha.v[AlphaZ];
  long double closedForm = check.alpha.v[AlphaClosedForm];
  f.title = Printf(
      "Generating function at α = %.2Lf, z = %.2Lf: partial sums S_n with P_n(z) %s "
      "against the closed form G = 1/√(1 − 2αz + α^2)",
      alpha, z, source);
  f.xLabel = "degree n of the last term of S_n";
  f.yLabel = "|S_n − G|  (dimensionless)";
  std::size_t s = AddSeries(f, Printf("|S_n − G|,  G = %.16Lf", closedForm));
  for (const ProtocolLine& line : lines) {
    // Takes the difference as the protocol prints it; recomputing it from the rounded S_n and G
    // would lose digits.
    AddPoint(f.series[s], DegreeOf(line), line.v[GeneratingDifference]);
  }
  // Only the first and the last printed degree are compared, so the sentence says nothing about
  // the course between them.
  f.explanation = Printf(
      "Partial sums of Σ α^n P_n(z) with P_n(z) %s, at α = %.2Lf and z = %.2Lf, "
      "against G = %.16Lf: |S_n − G| goes from %s at n = %d to %s at n = %d.",
      source, alpha, z, closedForm, Brief(std::fabs(lines.front().v[GeneratingDifference])).c_str(),
      DegreeOf(lines.front()), Brief(std::fabs(lines.back().v[GeneratingDifference])).c_str(),
      DegreeOf(lines.back()));
}

void BuildEndpoint(const ProtocolWalk& r, Figure& f) {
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
  for (const ProtocolLine& line : r.endpoint) {
    int n = DegreeOf(line);
    long double plusDeviation = std::fabs(line.v[EndpointPlusValue] - 1.0L);
    // The exact value alternates in sign: at n = 3 a printed −1.0000000000000002 is compared with
    // −1 and gives 2e-16, where a comparison with +1 would give about 2.
    long double minusDeviation = std::fabs(line.v[EndpointMinusValue] - SignOfDegree(n));
    AddPoint(f.series[plus], n, plusDeviation);
    AddPoint(f.series[minus], n, minusDeviation);
    long double worse = plusDeviation > minusDeviation ? plusDeviation : minusDeviation;
    // The strict comparison keeps the lowest degree among equal deviations. When every value is
    // exact, largestAt stays 0 and selects the other sentence of the explanation.
    if (worse > largest) {
      largest = worse;
      largestAt = n;
    }
  }
  f.explanation =
      Printf("P_n(+1) and P_n(−1) by the recurrence for n = %d to %d against +1 and (−1)^n: ",
             DegreeOf(r.endpoint.front()), DegreeOf(r.endpoint.back())) +
      (largestAt == 0
           ? std::string("every value is printed as exactly ±1 to 16 decimals.")
           : "the largest deviation is " + Brief(largest) + Printf(", at n = %d.", largestAt));
}

void BuildSeriesComparison(const ProtocolWalk& r, Figure& f) {
  // Title, labels and explanation all count the groups in this list, so the samples are numbered
  // from 1 without gaps.
  std::vector<const SampleGroup*> read = GroupsRead(r.samples);
  std::string samples = CountText(read.size());
  f.title =
      "P_n(z/r) as a series in p = −sin i and A = u + 90° against the recurrence at "
      "z/r = sin i · sin u, " +
      samples + " random samples";
  f.xLabel = "degree n of P_n";
  f.yLabel = "|series − recurrence|  (dimensionless)";
  long double largest = 0;
  int largestSample = 0, largestDegree = 0, number = 0;
  for (const SampleGroup* sample : read) {
    ++number;
    std::size_t series =
        AddSeries(f, Printf("sample %d:  i = %d°,  u = %d°", number, DegreeOf(sample->inclination),
                            DegreeOf(sample->argument)));
    for (const ProtocolLine& line : sample->lines) {
      long double difference = line.v[SeriesDifference];
      AddPoint(f.series[series], DegreeOf(line), difference);
      // The printed difference has a sign, so its absolute value decides which is largest. The
      // sample and the degree are noted with it for the closing sentence.
      if (std::fabs(difference) > largest) {
        largest = std::fabs(difference);
        largestSample = number;
        largestDegree = DegreeOf(line);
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
  // The same formula for the explanations, with r0 in place of gnuplot's subscript form r_0.
  const char* plainQuantity;
  const char* expansion;
};

// Any section other than RadiusEccentric counts as the true anomaly. RadiusChecksOf makes the same
// split, and the two must agree, or the texts would describe the other kind's data.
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
  // The g conversion drops trailing zeros, so 7000 and 0.01 read "a = 7000 km, e = 0.01".
  return Printf("a = %.10Lg km, e = %.9Lg", a, e);
}

// The difference relative to the direct value, which the check prints only
// while it exceeds 1e-15.
long double Relative(const ProtocolLine& line) {
  // A difference of 3e-17 at a direct value of 200 gives 1.5e-19. The sign is kept here; AddPoint
  // and RadiusFloor remove it.
  return line.v[CheckDifference] / line.v[CheckDirect];
}

const std::vector<RadiusGroup>& RadiusChecksOf(const ProtocolWalk& r, Section s) {
  return s == Section::RadiusEccentric ? r.eccentric : r.trueAnomaly;
}

// One floor for every figure of a kind of anomaly: a decade below the
// smallest relative difference of all its checks.
double RadiusFloor(const std::vector<RadiusGroup>& checks) {
  double smallest = 0;
  for (const RadiusGroup& check : checks) {
    for (const ProtocolLine& line : check.lines) {
      double y = static_cast<double>(std::fabs(Relative(line)));
      // Zeros are passed over, since they are what the floor is for; a zero taken as the smallest
      // would hide the real values. The comparison is made in double, the precision in which
      // AddPoint stores the points.
      if (y > 0 && (smallest == 0 || y < smallest)) smallest = y;
    }
  }
  // The floor is 1e-20 or lower: a smallest value of 5e-18 lies above the resolution of about
  // 1.08e-19, which then decides and rounds down to 1e-19, less one decade.
  return FloorBelow(smallest, RealUnitInLastPlace);
}

// The highest power a check printed: beyond it the direct value left the
// printed range (1e-15 to 1e16) or the difference reached 1e4.
int HighestPower(const RadiusGroup& check) {
  // Takes the last line, which is the highest power because the powers rise from line to line; a
  // check without lines counts as 0.
  return check.lines.empty() ? 0 : DegreeOf(check.lines.back());
}

// The checks of one orbit that the protocol has: its six places in the section.
std::vector<const RadiusGroup*> ChecksOfOrbit(const std::vector<RadiusGroup>& checks, int orbit) {
  std::vector<const RadiusGroup*> own;
  // Orbits count from 1 and places from 0: with six checks per orbit, orbit 3 has the places 12 to
  // 17. The checks must therefore keep their places in the vector, even where one before them is
  // absent.
  std::size_t first = static_cast<std::size_t>(orbit - 1) * shape::ChecksPerOrbit;
  // The second bound covers a section with fewer places than the full number of orbits needs; an
  // orbit beyond the end gets an empty list.
  for (std::size_t c = first; c < first + shape::ChecksPerOrbit && c < checks.size(); ++c) {
    // A place whose check was never opened holds no data and is left out, so callers may read the
    // semi-axis and eccentricity of what is returned.
    if (checks[c].opened != 0) own.push_back(&checks[c]);
  }
  return own;
}

std::string OrbitTextOf(const RadiusGroup& check) {
  return OrbitText(check.semiAxis.v[0], check.eccentricity.v[0]);
}

void SetRadiusAxes(const std::vector<RadiusGroup>& checks, Figure& f) {
  f.xLabel = "power k";
  f.yLabel = RelativeLabel;
  // ChooseAxis takes the floor set below as it is. The resolution still matters when all values
  // are zero, because AppendSettings then puts the top of the axis at ten times this value.
  f.resolution = RealUnitInLastPlace;
  // Computed from all checks of the section, even for the figure of one orbit, so that an open
  // symbol stands at the same height in every figure of this anomaly and the figures can be
  // compared.
  f.floor = RadiusFloor(checks);
}

FigureOutcome BuildRadiusAll(const ProtocolWalk& r, Section section, Figure& f) {
  RadiusKind kind = KindOfRadius(section);
  const std::vector<RadiusGroup>& checks = RadiusChecksOf(r, section);
  f.title = Printf("Radius powers in the %s: expansion against the direct %s, all checks",
                   kind.expansion, kind.quantity);
  SetRadiusAxes(checks, f);
  // A series here joins all checks of an orbit, and the power starts again with each of them; a
  // connecting line would run back across the plot from the last power of one check to the first
  // of the next.
  f.connect = false;
  std::string highest;
  for (int orbit = 1; orbit <= shape::Orbits; ++orbit) {
    std::vector<const RadiusGroup*> own = ChecksOfOrbit(checks, orbit);
    if (own.empty()) break;
    // The checks of an orbit share its elements, so the first one supplies the text for the whole
    // series.
    std::size_t series = AddSeries(f, Printf("orbit %d: ", orbit) + OrbitTextOf(*own.front()));
    int top = 0;
    for (const RadiusGroup* check : own) {
      for (const ProtocolLine& line : check->lines) {
        AddPoint(f.series[series], DegreeOf(line), Relative(line));
      }
      // The orbit's entry is the highest power that any of its checks reached: checks ending at 12
      // and 15 give 15.
      if (HighestPower(*check) > top) top = HighestPower(*check);
    }
    highest += (highest.empty() ? "" : ", ") + std::to_string(top);
  }
  // Comes after the loop because each shift depends on how many orbits were found.
  SpreadSeries(f, GroupSpread);
  f.explanation = Printf(
      "All %zu checks in the %s, one colour per orbit: the expansion of %s against "
      "the direct power, as the difference relative to the direct value, so "
      "that orbits of any size compare (one unit in the last place of an 80-bit "
      "real is 1.08e-19 relative); a power is printed only while the direct "
      "value lies between 1e-15 and 1e16 and the difference below 1e4. Highest "
      "power printed per orbit: %s.",
      GroupsRead(checks).size(), kind.expansion, kind.plainQuantity, highest.c_str());
  return FigureOutcome::Built;
}

FigureOutcome BuildRadiusOrbit(const ProtocolWalk& r, Section section, int orbit, Figure& f) {
  RadiusKind kind = KindOfRadius(section);
  const std::vector<RadiusGroup>& checks = RadiusChecksOf(r, section);
  std::vector<const RadiusGroup*> own = ChecksOfOrbit(checks, orbit);
  // Returns before any text is set, so the figure holds only its name and page title. The index
  // page omits an entry with this outcome altogether, without a note.
  if (own.empty()) return FigureOutcome::NoData;
  std::string orbitText = OrbitTextOf(*own.front());
  f.title = Printf("Radius powers in the %s, orbit %d (%s): expansion against the direct %s",
                   kind.expansion, orbit, orbitText.c_str(), kind.quantity);
  SetRadiusAxes(checks, f);
  std::string highest;
  for (const RadiusGroup* check : own) {
    // One series per angle, in contrast to the figure of all orbits, so the powers rise along each
    // series.
    std::size_t series = AddSeries(f, Printf("%s = ", kind.letter) + Degrees(check->angle.v[0]));
    for (const ProtocolLine& line : check->lines) {
      AddPoint(f.series[series], DegreeOf(line), Relative(line));
    }
    // The powers are listed in the order of the series, so the third number belongs to the third
    // angle in the key.
    highest += (highest.empty() ? "" : ", ") + std::to_string(HighestPower(*check));
  }
  SpreadSeries(f, GroupSpread);
  f.explanation = Printf(
      "Orbit %d (%s) at its %s random angles of the %s: |series − direct| / "
      "|direct| of %s; highest power printed per angle: %s.",
      orbit, orbitText.c_str(), CountText(own.size()).c_str(), kind.expansion, kind.plainQuantity,
      highest.c_str());
  return FigureOutcome::Built;
}

// ---- variants -----------------------------------------------------------------------

const char* VariantQuantity = "(r_0/r)^{n−1} P_n(z/r)";

// The orbit and the number a variant's title names (1..6 each in a whole
// section), 0 for a variant without them.
int OrbitOfVariant(const VariantGroup& v) {
  int orbit = static_cast<int>(v.title.v[VariantOrbit]);
  // A title line of 0 marks a title that was not read, whose fields mean nothing. The range test
  // matters as well, because BuildVariantsAll uses the result as an index into an array of Orbits
  // + 1 places.
  return v.title.line != 0 && orbit >= 1 && orbit <= shape::Orbits ? orbit : 0;
}
int NumberOfVariant(const VariantGroup& v) { return static_cast<int>(v.title.v[VariantNumber]); }

std::string VariantOrbitText(const VariantGroup& v) {
  return OrbitText(v.orbit.v[VariantSemiAxis], v.orbit.v[VariantEccentricity]) +
         Printf(", i = %.6Lg°", v.orbit.v[VariantInclination]);
}

// One floor for every figure of the variants.
double VariantsFloor(const std::vector<VariantGroup>& variants) {
  double smallest = 0;
  for (const VariantGroup& v : variants) {
    for (const ProtocolLine& line : v.lines) {
      // The variants are compared by the printed absolute difference, not relative to the direct
      // value as the radius powers are; the points are built from the same field, so floor and
      // points agree.
      double y = static_cast<double>(std::fabs(line.v[CheckDifference]));
      if (y > 0 && (smallest == 0 || y < smallest)) smallest = y;
    }
  }
  // With a smallest difference of 2e-18 the floor is 1e-19. Differences that are all above 1e-16
  // leave the decision to the resolution.
  return FloorBelow(smallest, SixteenDecimalPlace);
}

void SetVariantAxes(const ProtocolWalk& r, Figure& f) {
  f.xLabel = "degree n of the zonal harmonic";
  f.yLabel = "|series − direct|  (dimensionless)";
  // Taken over the variants of all orbits, so the figures of single orbits share one floor with
  // the figure of all.
  f.floor = VariantsFloor(r.variants);
}

FigureOutcome BuildVariantsAll(const ProtocolWalk& r, Figure& f) {
  f.title = Printf(
      "Zonal series %s in the elements, summed term by term, against direct "
      "computation, all variants",
      VariantQuantity);
  SetVariantAxes(r, f);
  // Several variants of an orbit share one series and each starts again at its lowest degree, so
  // connecting lines would jump back between them.
  f.connect = false;
  std::size_t byOrbit[shape::Orbits + 1] = {};  // series position + 1, 0 for none yet
  long double largest = 0;
  const VariantGroup* worst = nullptr;
  int worstDegree = 0;
  std::vector<const VariantGroup*> read = GroupsRead(r.variants);
  for (const VariantGroup* v : read) {
    int orbit = OrbitOfVariant(*v);
    // 0 means that the variant names no usable orbit, and there is no series to add its points to.
    if (orbit == 0) continue;
    if (byOrbit[orbit] == 0) {
      // Stores the position plus one, so that the zeroed array can mean "none yet": the first
      // series, at position 0, is stored as 1 and read back below as 1 − 1. The orbit's first
      // variant supplies the elements for the label.
      byOrbit[orbit] = AddSeries(f, Printf("orbit %d: ", orbit) + VariantOrbitText(*v)) + 1;
    }
    for (const ProtocolLine& line : v->lines) {
      long double difference = line.v[CheckDifference];
      AddPoint(f.series[byOrbit[orbit] - 1], DegreeOf(line), difference);
      // Starting from 0, this leaves worst null when every difference is zero, and the explanation
      // then uses the other sentence without touching the pointer.
      if (std::fabs(difference) > largest) {
        largest = std::fabs(difference);
        worst = v;
        worstDegree = DegreeOf(line);
      }
    }
  }
  SpreadSeries(f, GroupSpread);
  f.explanation =
      Printf(
          "All %zu variants, one colour per orbit: the zonal series of "
          "(r0/r)^(n−1) P_n(z/r) in the elements against the direct value at random "
          "u and v; a degree is printed only while |direct| lies between 1e-15 and "
          "1e16. ",
          read.size()) +
      (worst == nullptr ? std::string("Every difference is printed as 0.")
                        : "Largest |difference| " + Brief(largest) +
                              Printf(" (orbit %d, variant %d, n = %d).", OrbitOfVariant(*worst),
                                     NumberOfVariant(*worst), worstDegree));
  return FigureOutcome::Built;
}

FigureOutcome BuildVariantsOrbit(const ProtocolWalk& r, int orbit, Figure& f) {
  const VariantGroup* any = nullptr;
  for (const VariantGroup* v : GroupsRead(r.variants)) {
    if (OrbitOfVariant(*v) != orbit) continue;
    // The first variant of the orbit is kept for the orbit's elements in the title and the
    // explanation; if none turns up, the null pointer tells so after the loop.
    if (any == nullptr) any = v;
    std::size_t series = AddSeries(f, Printf("variant %d:  u = ", NumberOfVariant(*v)) +
                                          Degrees(v->angles.v[VariantU]) +
                                          ",  v = " + Degrees(v->angles.v[VariantV]));
    for (const ProtocolLine& line : v->lines) {
      AddPoint(f.series[series], DegreeOf(line), line.v[CheckDifference]);
    }
  }
  // Tested before VariantOrbitText dereferences the pointer. No series has been added at this
  // point, so the figure is still empty.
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
  // Asked for outright, so the axis is logarithmic even where the errors span less than the two
  // decades at which ChooseAxis would choose it by itself.
  f.logarithmic = true;
  f.connect = false;
  // Errors are already divided by their tolerance, so the limit is the same for every file and one
  // line at 1 serves them all. PlotCommand draws it dashed because it is above 0.
  f.reference = 1;
  f.referenceLabel = "error = tolerance";
  // Needed for a table that holds only its header: ParseErrorsTable accepts it as complete, no
  // series arises, and AppendFigureScript sets this note in an empty frame.
  f.emptyNote = "the table names no coefficient";
  constexpr std::size_t FileCount = ResultFileCount;
  std::size_t byFile[FileCount] = {};  // series position + 1, 0 for none yet
  double smallest = 0;
  const CoefficientError* worst = nullptr;
  int above = 0;
  // The files form the outer loop, at the cost of one pass over the rows for each, so that the
  // series and their colours follow the order of ResultFiles, whatever the order of the rows.
  for (std::size_t file = 0; file < FileCount; ++file) {
    for (const CoefficientError& row : errors.rows) {
      if (row.file != static_cast<int>(file)) continue;
      // A series is made only at a file's first row, so a file that the table does not name takes
      // no colour and no key entry, and the series count in the explanation is the number of files
      // found.
      if (byFile[file] == 0) byFile[file] = AddSeries(f, std::string(ResultFiles[file].name)) + 1;
      AddPoint(f.series[byFile[file] - 1], row.degree, row.errorOverTolerance);
      double y = row.errorOverTolerance;
      if (y > 0 && (smallest == 0 || y < smallest)) smallest = y;
      // The first row seen is taken even if its error is 0, so worst is null only for a table
      // without rows. It points into errors.rows, which must not change before the explanation is
      // written.
      if (worst == nullptr || y > worst->errorOverTolerance) worst = &row;
      // An error of exactly 1 lies on the line and counts as within the tolerance.
      if (y > 1) ++above;
    }
  }
  SpreadSeries(f, GroupSpread);
  // Where a figure has no floor of its own, ChooseAxis derives one from this: a smallest error of
  // 2e-5 puts the zeros at 1e-6. The fallback of 1e-3 keeps the logarithm there defined when there
  // are no rows or all errors are 0.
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
                 Printf(" (%s, degree %d).", std::string(ResultFiles[worst->file].name).c_str(),
                        worst->degree));
}

// ---- titles -----------------------------------------------------------------------------

// The plain-text title of the index page, with the parameters that the
// protocol gives for a generating function: "(α = 0.7, z = 0.5)".
std::string PageTitle(const FigureDescriptor& d, const ProtocolWalk& r) {
  std::string title = d.pageTitle;
  bool generating = d.kind == Kind::GeneratingTable || d.kind == Kind::GeneratingRecurrence;
  if (!generating) return title;
  const GeneratingSection& check = d.kind == Kind::GeneratingTable ? r.fromTable : r.byRecurrence;
  // Without a line of parameters their fields hold nothing to show, so the plain title stays.
  if (check.alpha.line == 0) return title;
  // The parameters go in before the first colon: "Generating function from the table (α = 0.7, z =
  // 0.5): |S_n − G|". A generating title in FigureTable must contain a colon, since insert throws
  // when find returns npos.
  return title.insert(title.find(':'), Printf(" (α = %.6Lg, z = %.6Lg)", check.alpha.v[AlphaValue],
                                              check.alpha.v[AlphaZ]));
}

void ClearFigure(Figure& figure, const FigureDescriptor& d, const ProtocolWalk& r) {
  // Replaces the whole figure, so nothing from an earlier use of the same object remains. Name and
  // page title are set before the input is checked, which leaves them available for a figure that
  // is then not drawn.
  figure = Figure{};
  figure.name = d.name;
  figure.pageTitle = PageTitle(d, r);
}

// Expects that the section was found whole. The cases that break always yield a figure and end in
// Built; those that return pass on the builder's own outcome, which is NoData for an orbit that
// the section does not have.
FigureOutcome BuildFromProtocol(const ProtocolWalk& r, const FigureDescriptor& d, Figure& f) {
  switch (d.kind) {
    case Kind::TableEvaluation: BuildTableEvaluation(r, f); break;
    case Kind::GeneratingTable:
      BuildGenerating(r.fromTable, "from the coefficient table", f);
      break;
    case Kind::Endpoint: BuildEndpoint(r, f); break;
    case Kind::GeneratingRecurrence: BuildGenerating(r.byRecurrence, "by the recurrence", f); break;
    case Kind::SeriesComparison: BuildSeriesComparison(r, f); break;
    case Kind::RadiusAll: return BuildRadiusAll(r, d.section, f);
    case Kind::RadiusOrbit: return BuildRadiusOrbit(r, d.section, d.orbit, f);
    case Kind::VariantsAll: return BuildVariantsAll(r, f);
    case Kind::VariantsOrbit: return BuildVariantsOrbit(r, d.orbit, f);
    // Not reached through BuildFigure, which handles this kind earlier because its descriptor is
    // not from the protocol; the case completes the switch over the kinds.
    case Kind::CoefficientErrors: return FigureOutcome::NoData;
  }
  return FigureOutcome::Built;
}

}  // namespace

// Figures count from 1, the table from 0. The number is not checked here, so it must lie in 1 ...
// FigureCount.
const FigureDescriptor& FigureOf(int number) { return FigureTable[number - 1]; }

std::string FigureName(int number) { return FigureOf(number).name; }

FigureOutcome BuildFigure(const ProtocolWalk& record, const ErrorsTable& errors, int number,
                          Figure& figure) {
  // Checked before FigureOf reads the table. The figure is still cleared, so the caller does not
  // find the previous one in it.
  if (number < 1 || number > FigureCount) {
    figure = Figure{};
    return FigureOutcome::NoData;
  }
  const FigureDescriptor& d = FigureOf(number);
  ClearFigure(figure, d, record);
  if (!d.fromProtocol) {
    // A table that was not asked for is no fault of the input, so the outcome is NoData and the
    // index page stays silent; a table that was given but is malformed gets a reason that the page
    // can show.
    if (!errors.given) return FigureOutcome::NoData;
    // The parser keeps the rows before the bad line, but they are not drawn, since a partial
    // figure could pass for the complete one.
    if (!errors.complete) {
      figure.absence = MalformedErrorsTable;
      return FigureOutcome::SectionIncomplete;
    }
    BuildCoefficientErrors(errors, figure);
    return FigureOutcome::Built;
  }
  // The gate for all builders of the protocol's figures: they read first and last lines and fixed
  // fields without testing for them. Only the figure's own section counts, so damage to one check
  // leaves the figures of the others.
  if (!SectionWhole(record, d.section)) {
    figure.absence = IncompleteSection;
    return FigureOutcome::SectionIncomplete;
  }
  return BuildFromProtocol(record, d, figure);
}

FigureOutcome BuildFigure(const ProtocolWalk& record, int number, Figure& figure) {
  // The default table has given = false, so the figure of coefficient errors yields NoData here,
  // while the figures from the protocol are built as usual.
  return BuildFigure(record, ErrorsTable{}, number, figure);
}
