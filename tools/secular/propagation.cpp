// The orbit integrated in Cartesian coordinates by the shared integration; the
// angles unwrapped sample to sample, so that a drift over many turns stays one line.
#include "propagation.h"

#include <cmath>

#include "field/newton_integration.h"
#include "field/zonal_field.h"
#include "support/units.h"

namespace {

// The value of `angle` plus a whole number of turns nearest to `previous`.
double Unwrapped(double angle, double previous) { return angle + 2 * Pi * std::round((previous - angle) / (2 * Pi)); }

// The range first ... first + count - 1 must lie inside `values`, and `count` must be above zero
// because it divides the sum.
double MeanOf(const std::vector<double>& values, std::size_t first, std::size_t count) {
  double sum = 0;
  for (std::size_t k = first; k < first + count; ++k) sum += values[k];
  return sum / count;
}

}  // namespace

DriftFit FitLine(const std::vector<double>& t, const std::vector<double>& y) {
  DriftFit fit;
  const std::size_t count = t.size();
  // A single point has sxx = 0 and no slope, so fewer than two points give the zero line. `y` must
  // be as long as `t`.
  if (count < 2) return fit;
  const double tMean = MeanOf(t, 0, count), yMean = MeanOf(y, 0, count);
  double sxy = 0, sxx = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // Sums about the means: t = 0, 1, 2 with y = 1, 3, 5 gives sxy = 4 and sxx = 2, so the rate is
    // 2 and the intercept 1.
    sxy += (t[k] - tMean) * (y[k] - yMean);
    sxx += (t[k] - tMean) * (t[k] - tMean);
  }
  fit.rate = sxy / sxx;
  fit.intercept = yMean - fit.rate * tMean;
  return fit;
}

Propagation PropagateOrbit(const ZonalSet& set, int highest, const OrbitElements& start, double days) {
  Propagation result;
  result.period = 2 * Pi * std::sqrt(start.a * start.a * start.a / set.mu);
  const double span = days * SecondsPerDay;
  // The added one is the sample at t = 0. A span of 2.6 periods gives 166 + 1 = 167 samples, hence
  // two whole revolutions; the last 39 samples enter no average.
  const std::size_t samples = static_cast<std::size_t>(std::floor(span / result.period * SamplesPerRevolution)) + 1;
  std::vector<double> times(samples);
  for (std::size_t k = 0; k < samples; ++k) times[k] = k * result.period / SamplesPerRevolution;

  std::vector<double> semiMajorAxes, eccentricities, inclinations, eCosOmega, eSinOmega;
  auto keep = [&](const OrbitState& state, double t) {
    const OrbitElements elements = ElementsOfState(state, set.mu);
    result.times.push_back(t);
    // Each angle is unwrapped against the last stored one, which already carries its turns: 0.1
    // after 6.2 is stored as about 6.383. This holds while neighbouring samples differ by less
    // than half a turn.
    result.node.push_back(result.node.empty() ? elements.node : Unwrapped(elements.node, result.node.back()));
    result.perigee.push_back(result.perigee.empty() ? elements.omega
                                                    : Unwrapped(elements.omega, result.perigee.back()));
    semiMajorAxes.push_back(elements.a);
    eccentricities.push_back(elements.e);
    inclinations.push_back(elements.i);
    eCosOmega.push_back(elements.e * std::cos(elements.omega));
    eSinOmega.push_back(elements.e * std::sin(elements.omega));
  };
  const std::vector<OrbitState> states =
      IntegrateInZonalField(set, highest, StateOfElements(start, set.mu), times, 1e-12, result.period / 1000);
  for (std::size_t k = 0; k < states.size(); ++k) {
    bool finite = true;
    // Tested before `keep`, since a NaN angle stored there would spread through the unwrapping to
    // every later sample.
    for (double x : states[k]) finite = finite && std::isfinite(x);
    if (!finite) {
      // What follows a state that is not finite is no orbit: the samples end there.
      result.finite = false;
      result.firstNonFinite = times[k];
      break;
    }
    keep(states[k], times[k]);
  }
  // Fewer states than times also counts as a failure, dated at the first time that has no state.
  if (result.finite && states.size() < times.size()) {
    result.finite = false;
    result.firstNonFinite = times[states.size()];
  }

  // The empty case is caught first because size() - 1 is unsigned and would wrap round.
  result.revolutions = result.times.empty() ? 0 : static_cast<int>((result.times.size() - 1) / SamplesPerRevolution);
  for (int revolution = 0; revolution < result.revolutions; ++revolution) {
    const std::size_t first = static_cast<std::size_t>(revolution) * SamplesPerRevolution;
    // A revolution's 64 samples run from 0 to 63/64 of the period, so their centre is at 31.5/64,
    // half a sample before the middle.
    result.meanTimes.push_back((revolution + 0.5) * result.period - 0.5 * result.period / SamplesPerRevolution);
    result.meanNode.push_back(MeanOf(result.node, first, SamplesPerRevolution));
    result.meanPerigee.push_back(MeanOf(result.perigee, first, SamplesPerRevolution));
    result.meanECosOmega.push_back(MeanOf(eCosOmega, first, SamplesPerRevolution));
    result.meanESinOmega.push_back(MeanOf(eSinOmega, first, SamplesPerRevolution));
  }
  const std::size_t whole = static_cast<std::size_t>(result.revolutions) * SamplesPerRevolution;
  if (result.revolutions > 0) {
    // The angles come from the first revolution because they drift; PredictDrift starts from them
    // at the first of meanTimes. In this list the perigee stands before the node.
    result.meanElements = {MeanOf(semiMajorAxes, 0, whole), MeanOf(eccentricities, 0, whole),
                           MeanOf(inclinations, 0, whole),  result.meanPerigee.front(),
                           result.meanNode.front(),         0};
  }
  result.nodeDrift = FitLine(result.meanTimes, result.meanNode);
  result.perigeeDrift = FitLine(result.meanTimes, result.meanPerigee);
  return result;
}
