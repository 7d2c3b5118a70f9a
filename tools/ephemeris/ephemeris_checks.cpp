// The checks of an ephemeris, each one CheckRecord with the figures it compared.
#include "ephemeris_checks.h"
#include "support/units.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Judges an ephemeris by setting the analytic theory against a numerical integration, and each of
// them against its own invariants. The first revolution is sampled once from both; the
// short-period checks compare the two tracks, and the conservation checks join its integrated
// states to those of the whole run. The round trip needs only the theory and the mean elements.
// Largest differences are gathered so that a NaN persists, which makes the final comparison with
// the tolerance false. Angle differences are reduced to the nearest multiple of 2 pi, so 359
// against 1 degree counts as 2 degrees.
double Wrapped(double angle) { return std::remainder(angle, 2 * Pi); }

// The regular elements of the round trip: e cos w, e sin w, sin(i/2) cos W,
// sin(i/2) sin W (Lyddane 1963), defined at e = 0 and i = 0.
struct RegularElements {
  double h, k, p, q, longitude;
};

// For a circular orbit omega and M are not defined separately, nor are omega and node for an orbit
// in the equator at i = 0, but their sum is still meaningful. The sum is left unwrapped here; only
// the difference of two longitudes is wrapped.
RegularElements RegularOf(const OrbitElements& o) {
  const double s = std::sin(o.i / 2);
  return {o.e * std::cos(o.omega), o.e * std::sin(o.omega), s * std::cos(o.node), s * std::sin(o.node),
          o.M + o.omega + o.node};
}

double LargestRoundTripDifference(const OrbitElements& a, const OrbitElements& b) {
  const RegularElements x = RegularOf(a), y = RegularOf(b);
  // The semi-major axis enters as a ratio and the rest are dimensionless or in radians, so a
  // single tolerance can serve for the largest of them.
  const double differences[] = {std::fabs(a.a - b.a) / a.a, std::fabs(x.h - y.h),
                                std::fabs(x.k - y.k),       std::fabs(x.p - y.p),
                                std::fabs(x.q - y.q),       std::fabs(Wrapped(x.longitude - y.longitude))};
  double largest = 0;
  // std::fmax ignores a NaN operand, so without the explicit tests a NaN difference would vanish
  // from the maximum and the check could pass.
  for (double d : differences) largest = std::isnan(d) || std::isnan(largest) ? NAN : std::fmax(largest, d);
  return largest;
}

// One row of the table that drives ShortPeriodChecks. The function returns the element in its
// native unit, km or radians, and scale is applied only after the maxima are formed.
struct Element {
  const char* name;
  const char* unit;
  double scale;     // to the printed unit
  bool angle;       // differences taken modulo 2 pi
  bool relative;    // its floor of the tolerance scales with the element (a)
  bool needsPlane;  // undefined where the orbit lies in the equator (the node)
  double (*of)(const OrbitElements&);
};

// Omega has no row of its own: it enters through e cos omega and e sin omega, which stay smooth as
// e goes to zero. M is not compared.
const Element Elements[] = {
    {"a", "km", 1, false, true, false, [](const OrbitElements& o) { return o.a; }},
    {"e cos omega", "", 1, false, false, false, [](const OrbitElements& o) { return o.e * std::cos(o.omega); }},
    {"e sin omega", "", 1, false, false, false, [](const OrbitElements& o) { return o.e * std::sin(o.omega); }},
    {"i", "deg", DegreesPerRadian, false, false, false, [](const OrbitElements& o) { return o.i; }},
    {"node", "deg", DegreesPerRadian, true, false, true, [](const OrbitElements& o) { return o.node; }},
};

// A state holds position in 0 to 2 and velocity in 3 to 5. The potential takes the theory's own
// set and highest degree; the energy stays constant only if the integration used the same field.
double EnergyOf(const ZonalTheory& theory, const OrbitState& s) {
  return (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]) / 2 -
         ZonalPotential(theory.model.set, theory.model.highest, {s[0], s[1], s[2]});
}

// The polar component of r x v. A zonal field is symmetric about the polar axis, so this component
// is conserved while the other two may change.
double PolarMomentumOf(const OrbitState& s) { return s[0] * s[4] - s[1] * s[3]; }

// Serves as the scale for changes of the polar component, which is near zero in a polar orbit and
// could not be divided by itself there.
double MomentumOf(const OrbitState& s) {
  const double hx = s[1] * s[5] - s[2] * s[4], hy = s[2] * s[3] - s[0] * s[5];
  return std::sqrt(hx * hx + hy * hy + PolarMomentumOf(s) * PolarMomentumOf(s));
}

// max |f(state) - f(first)| / scale over the states, NaN when any is NaN.
template <typename Integral>
double LargestChange(const std::vector<const OrbitState*>& states, Integral f, double scale) {
  double largest = 0;
  // Needs at least one state. All later states are compared with the first one, not with their
  // predecessor, so a slow drift adds up and shows.
  const double first = f(*states.front());
  for (const OrbitState* s : states) {
    const double change = std::fabs(f(*s) - first) / scale;
    largest = std::isnan(change) || std::isnan(largest) ? NAN : std::fmax(largest, change);
  }
  return largest;
}

bool Finite(const OrbitElements& o) {
  return std::isfinite(o.a) && std::isfinite(o.e) && std::isfinite(o.i) && std::isfinite(o.omega) &&
         std::isfinite(o.node) && std::isfinite(o.M);
}

bool Finite(const OrbitState& s) {
  return std::all_of(s.begin(), s.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

FirstRevolution FirstRevolutionOf(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                  const OrbitState& start) {
  const double period = PeriodOf(meanAtStart, theory.model.set.mu);
  std::vector<double> times;
  // Gives 129 times with both ends included: k = 0 is the start, k = 64 half the period and k =
  // 128 the full period.
  for (int k = 0; k <= FirstRevolutionIntervals; ++k) times.push_back(period * k / FirstRevolutionIntervals);
  FirstRevolution first;
  first.theory = TheorySamples(theory, meanAtStart, times);
  // The integration is given the theory's samples, and ShortPeriodChecks later pairs the two lists
  // by index, so they must stay equally long and in the same order.
  first.reference = IntegratedSamples(theory, start, first.theory);
  return first;
}

CheckRecord RoundTripCheck(const ZonalTheory& theory, const OrbitElements& mean) {
  CheckRecord check;
  check.name = "mean-osculating round trip";
  check.what =
      "the mean elements of the osculating elements of the start's mean elements against them: the largest of "
      "|da|/a and the differences of e cos omega, e sin omega, sin(i/2) cos node, sin(i/2) sin node and the mean "
      "longitude (rad)";
  OrbitElements back;
  int iterations = 0;
  const MeanOfOsculatingStatus status = MeanOfOsculating(theory, MeanToOsculating(theory, mean), back, iterations);
  // An inversion that did not converge yields NaN, which fails the comparison below; back is read
  // only after convergence.
  const double difference = status == MeanOfOsculatingStatus::Converged ? LargestRoundTripDifference(mean, back) : NAN;
  check.passed = difference <= RoundTripTolerance;
  check.figures = {{"difference", difference}, {"tolerance", RoundTripTolerance}, {"iterations", iterations}};
  return check;
}

std::vector<CheckRecord> ShortPeriodChecks(const FirstRevolution& first) {
  // An orbit that the integration keeps exactly in the equator has no node:
  // ElementsOfState takes one by convention.
  bool inEquator = false;
  // A single sample exactly in the equator is enough to drop the node check for the whole
  // revolution.
  for (const ReferenceSample& sample : first.reference) inEquator = inEquator || std::sin(sample.osculating.i) == 0;
  std::vector<CheckRecord> checks;
  for (const Element& element : Elements) {
    if (element.needsPlane && inEquator) continue;
    double residual = 0, highest = -INFINITY, lowest = INFINITY;
    for (std::size_t k = 0; k < first.theory.size(); ++k) {
      const double theory = element.of(first.theory[k].osculating);
      const double integrated = element.of(first.reference[k].osculating);
      const double mean = element.of(first.theory[k].mean);
      // The short-period part is the integration's osculating value less the theory's mean value
      // at the same index. Its range over the revolution is the swing that sets the tolerance.
      double difference = theory - integrated, shortPeriod = integrated - mean;
      if (element.angle) {
        // Both must be wrapped before the maxima are taken, or a node crossing 0 would add a full
        // turn to the residual and the swing.
        difference = Wrapped(difference);
        shortPeriod = Wrapped(shortPeriod);
      }
      residual = std::isnan(difference) || std::isnan(residual) ? NAN : std::fmax(residual, std::fabs(difference));
      // fmax and fmin skip a NaN here, but a NaN in the integration's element still fails the
      // check through the residual.
      highest = std::fmax(highest, shortPeriod);
      lowest = std::fmin(lowest, shortPeriod);
    }
    // For a of 7000 km the floor is 7e-8 km; for the other elements it is the bare 1e-11.
    const double floor = ResidualFloor * (element.relative ? element.of(first.theory.front().mean) : 1);
    const double swing = (highest - lowest) * element.scale;
    // The larger bound wins: a swing of 10 km in a allows 0.3 km, while a swing of zero leaves the
    // floor. Swing, floor and residual must all be in the printed unit before they are compared.
    const double tolerance = std::fmax(SwingShare * swing, floor * element.scale);
    residual *= element.scale;
    CheckRecord check;
    check.name = std::string("first revolution ") + element.name;
    // The words spell out 3 % and 1e-11 as literals, so they must be changed together with
    // SwingShare and ResidualFloor.
    check.what = std::string("the theory's osculating ") + element.name +
                 " against the integration's over the first revolution" +
                 (element.unit[0] ? std::string(", ") + element.unit : std::string()) +
                 " (tolerance 3 % of its short-period swing, at least 1e-11" + (element.relative ? " a" : "") +
                 (element.angle || element.scale != 1 ? " rad" : "") + ")";
    check.passed = residual <= tolerance;
    check.figures = {{"largest_residual", residual}, {"swing", swing}, {"tolerance", tolerance}};
    checks.push_back(check);
  }
  return checks;
}

std::vector<CheckRecord> ConservationChecks(const ZonalTheory& theory, const std::vector<ReferenceSample>& reference,
                                            const FirstRevolution& first, double revolutions) {
  // The pointers borrow from both arguments, and the first revolution goes in first, so its first
  // state is the reference for the whole run too. That list must not be empty.
  std::vector<const OrbitState*> states;
  for (const ReferenceSample& sample : first.reference) states.push_back(&sample.state);
  for (const ReferenceSample& sample : reference) states.push_back(&sample.state);
  const OrbitState& start = *states.front();
  const double energy = LargestChange(
      states, [&](const OrbitState& s) { return EnergyOf(theory, s); }, std::fabs(EnergyOf(theory, start)));
  const double polar = LargestChange(states, PolarMomentumOf, MomentumOf(start));
  // The constant 100 keeps short runs from getting a vanishing tolerance: 1 revolution allows
  // 1.01e-10 and 156 allow 2.56e-10.
  const double tolerance = ConservationPerRevolution * (100 + revolutions);
  std::vector<CheckRecord> checks(2);
  checks[0].name = "energy";
  checks[0].what =
      "the largest change of the integration's energy |v|^2/2 - U, relative to |E| (tolerance 1e-12 (100 + "
      "revolutions))";
  checks[0].passed = energy <= tolerance;
  checks[0].figures = {{"relative_change", energy}, {"tolerance", tolerance}};
  checks[1].name = "polar angular momentum";
  checks[1].what =
      "the largest change of the integration's x vy - y vx, relative to |r x v| (tolerance 1e-12 (100 + revolutions))";
  checks[1].passed = polar <= tolerance;
  checks[1].figures = {{"relative_change", polar}, {"tolerance", tolerance}};
  return checks;
}

CheckRecord FiniteCheck(const std::vector<EphemerisSample>& samples, const std::vector<ReferenceSample>& reference) {
  std::size_t bad = 0;
  for (const EphemerisSample& s : samples) {
    // Counts samples, not numbers: a sample with several bad values adds one. An empty reference
    // list adds nothing, so the check also works without an integration.
    bad += Finite(s.state) && Finite(s.osculating) && Finite(s.mean) && std::isfinite(s.t) ? 0 : 1;
  }
  for (const ReferenceSample& s : reference) {
    const TrackDifference& d = s.difference;
    const bool finite = Finite(s.state) && Finite(s.osculating) && std::isfinite(d.total) && std::isfinite(d.radial) &&
                        std::isfinite(d.along) && std::isfinite(d.cross);
    bad += finite ? 0 : 1;
  }
  CheckRecord check;
  check.name = "finite values";
  check.what = "every sample's time, position, velocity and elements (and differences) finite";
  check.passed = bad == 0;
  check.figures = {{"samples_not_finite", static_cast<double>(bad)}};
  return check;
}
