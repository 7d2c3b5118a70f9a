// The samples of the theory and of the integration, and the difference of two
// positions in the integration's orbital frame.
#include "ephemeris_samples.h"

#include <cmath>

#include "field/newton_integration.h"
#include "support/units.h"

namespace {

std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double Dot(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

// The vector must not have length zero, because each component is divided by it.
std::array<double, 3> Unit(const std::array<double, 3>& u) {
  const double length = std::sqrt(Dot(u, u));
  return {u[0] / length, u[1] / length, u[2] / length};
}

}  // namespace

// The times are multiples k · step, not a running sum, so rounding does not build up over a long
// span. A span of 8640 s with a step of 1000 s gives floor(8.64) = 8, hence 0 to 8000, and the 640
// s left over add 8640: ten times. The step must be positive.
std::vector<double> SampleTimes(double span, double step) {
  std::vector<double> times;
  const auto steps = static_cast<std::size_t>(std::floor(span / step));
  times.reserve(steps + 2);
  for (std::size_t k = 0; k <= steps; ++k) times.push_back(static_cast<double>(k) * step);
  // The end itself, unless the last step lands on it to within rounding.
  if (span - times.back() > 1e-9 * span) times.push_back(span);
  return times;
}

std::vector<EphemerisSample> TheorySamples(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                           const std::vector<double>& times) {
  const std::vector<OrbitElements> means = MeanElementsAt(theory, meanAtStart, times);
  std::vector<EphemerisSample> samples(times.size());
  for (std::size_t k = 0; k < times.size(); ++k) {
    EphemerisSample& sample = samples[k];
    sample.t = times[k];
    sample.mean = means[k];
    sample.osculating = MeanToOsculating(theory, means[k]);
    sample.state = StateOfElements(sample.osculating, theory.model.set.mu);
  }
  return samples;
}

// Order matters in both cross products. With r along x and v along y the cross-track direction is
// z and along = z × x = y, the direction of motion. Two perpendicular unit vectors give a unit
// product, so `along` needs no scaling. r and v must not be parallel, or the orbital plane has no
// normal.
TrackDifference DifferenceOf(const OrbitState& theory, const OrbitState& reference) {
  const std::array<double, 3> r = {reference[0], reference[1], reference[2]};
  const std::array<double, 3> v = {reference[3], reference[4], reference[5]};
  const std::array<double, 3> d = {theory[0] - r[0], theory[1] - r[1], theory[2] - r[2]};
  const std::array<double, 3> radial = Unit(r), cross = Unit(Cross(r, v));
  const std::array<double, 3> along = Cross(cross, radial);
  return {std::sqrt(Dot(d, d)), Dot(d, radial), Dot(d, along), Dot(d, cross)};
}

// States and samples are paired by index, so the integrator has to return one state per time in
// the order given.
std::vector<ReferenceSample> IntegratedSamples(const ZonalTheory& theory, const OrbitState& start,
                                               const std::vector<EphemerisSample>& samples) {
  std::vector<double> times;
  times.reserve(samples.size());
  for (const EphemerisSample& sample : samples) times.push_back(sample.t);
  // The stepper adapts its first step of 1 s within a few steps.
  const std::vector<OrbitState> states =
      IntegrateInZonalField(theory.model.set, theory.model.highest, start, times, IntegrationTolerance, 1);
  std::vector<ReferenceSample> reference(states.size());
  for (std::size_t k = 0; k < states.size(); ++k) {
    reference[k].state = states[k];
    reference[k].osculating = ElementsOfState(states[k], theory.model.set.mu);
    reference[k].difference = DifferenceOf(samples[k].state, states[k]);
  }
  return reference;
}

// With a in km and mu in km³/s² the result is in seconds: a = 6778 and mu = 398600.4418 give about
// 5553 s.
double PeriodOf(const OrbitElements& elements, double mu) {
  return 2 * Pi * std::sqrt(elements.a * elements.a * elements.a / mu);
}
