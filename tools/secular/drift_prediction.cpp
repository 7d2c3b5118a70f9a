// The prediction of a propagation's drift from the rates of element_rates and
// second_order_rates, and the eccentricity vector carried along the averaged
// equations by Runge-Kutta steps.
#include "drift_prediction.h"

#include <cmath>

#include "propagation.h"
#include "field/second_order_rates.h"

namespace {

// The secular rates of the node and perigee with the J2^2 part added.
void SecularWithSecondOrder(const OrbitRates& rates, const ZonalSet& set, int highest, const OrbitElements& mean,
                            double& node, double& perigee) {
  node = rates.secular.node;
  perigee = rates.secular.perigee;
  // The J2^2 rates need J_2 in the model; below degree 2 the first-order secular rates stand
  // alone.
  if (highest < 2) return;
  const ElementRates second = SecondOrderJ2Rates(set, mean);
  node += second.node;
  perigee += second.perigee;
}

}  // namespace

double FieldSize(const ZonalSet& set, int highest, const OrbitElements& orbit) {
  // The ratio is R/p with p = a (1 - e^2), so eccentricity raises eps at a fixed a: e = 0.5 makes
  // the ratio 4/3 of its circular value. With `highest` below 2 the loop does not run and eps is
  // 0.
  const double ratio = set.radius / (orbit.a * (1 - orbit.e * orbit.e));
  double most = 0;
  for (int n = 2; n <= highest; ++n) most = std::fmax(most, std::fabs(set.J[n]) * std::pow(ratio, n));
  return most;
}

PredictedDrift PredictDrift(const ZonalModel& model, const OrbitElements& mean, const std::vector<double>& times,
                            double step) {
  // (dOmega/dt, domega/dt) at omega.
  auto slope = [&](double omega, double& node, double& perigee) {
    // Only omega varies between calls; a, e, i and the node handed to RatesOfOrbit stay those of
    // `mean`. The running node never enters its own rate, so the stages below need no node
    // argument.
    OrbitElements orbit = mean;
    orbit.omega = omega;
    const OrbitRates rates = RatesOfOrbit(model, orbit);
    SecularWithSecondOrder(rates, model.set, model.highest, orbit, node, perigee);
    node += rates.longPeriod.node;
    perigee += rates.longPeriod.perigee;
  };
  PredictedDrift drift;
  double node = mean.node, omega = mean.omega, t = times.empty() ? 0 : times.front();
  for (double target : times) {
    // The first target equals t, so no step is taken and the path opens with the values of `mean`.
    // `step` must be above zero, or t would never reach a later target.
    while (t < target) {
      // The last step is cut to land on the target: a gap of 250 s with a step of 100 s is crossed
      // in 100, 100 and 50 s.
      const double dt = std::fmin(step, target - t);
      double n1, w1, n2, w2, n3, w3, n4, w4;
      slope(omega, n1, w1);
      slope(omega + 0.5 * dt * w1, n2, w2);
      slope(omega + 0.5 * dt * w2, n3, w3);
      slope(omega + dt * w3, n4, w4);
      node += dt / 6 * (n1 + 2 * n2 + 2 * n3 + n4);
      omega += dt / 6 * (w1 + 2 * w2 + 2 * w3 + w4);
      t += dt;
    }
    drift.nodePath.push_back(node);
    drift.perigeePath.push_back(omega);
  }
  // With fewer than two times FitLine returns its default, so both drifts are then 0.
  drift.node = FitLine(times, drift.nodePath).rate;
  drift.perigee = FitLine(times, drift.perigeePath).rate;
  return drift;
}

EccentricityPath PredictEccentricityVector(const ZonalModel& model, const OrbitElements& mean, double k0, double h0,
                                           const std::vector<double>& times, double step) {
  // (dk/dt, dh/dt) at (k, h): e domega/dt is finite as e -> 0, the 1/e of the
  // odd degrees' long-period perigee rate cancelled by e.
  auto slope = [&](double k, double h, double& dk, double& dh) {
    OrbitElements orbit = mean;
    // Length and angle are rebuilt from (k, h) at every stage, so e changes along this path,
    // unlike in PredictDrift. At (0, 0) atan2 gives omega = 0.
    orbit.e = std::hypot(k, h);
    orbit.omega = std::atan2(h, k);
    const OrbitRates rates = RatesOfOrbit(model, orbit);
    double node = 0, perigee = 0;
    SecularWithSecondOrder(rates, model.set, model.highest, orbit, node, perigee);
    const double eRate = rates.longPeriod.eccentricity;
    const double turn = orbit.e * (perigee + rates.longPeriod.perigee);
    const double c = std::cos(orbit.omega), s = std::sin(orbit.omega);
    // The rate along the vector and the rate across it are turned into the k and h axes: at omega
    // = 90 deg, dk = -turn and dh = eRate.
    dk = eRate * c - turn * s;
    dh = eRate * s + turn * c;
  };
  EccentricityPath path;
  double k = k0, h = h0, t = times.empty() ? 0 : times.front();
  for (double target : times) {
    while (t < target) {
      const double dt = std::fmin(step, target - t);
      double k1, h1, k2, h2, k3, h3, k4, h4;
      slope(k, h, k1, h1);
      // Both components advance together within a stage, since each slope depends on k and h at
      // once.
      slope(k + 0.5 * dt * k1, h + 0.5 * dt * h1, k2, h2);
      slope(k + 0.5 * dt * k2, h + 0.5 * dt * h2, k3, h3);
      slope(k + dt * k3, h + dt * h3, k4, h4);
      k += dt / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
      h += dt / 6 * (h1 + 2 * h2 + 2 * h3 + h4);
      t += dt;
    }
    path.k.push_back(k);
    path.h.push_back(h);
  }
  return path;
}

DriftTolerance DriftTolerances(double eps, double meanMotion, const OrbitElements& mean, double span) {
  const double squared = eps * eps, e = mean.e;
  DriftTolerance tolerance;
  tolerance.perigeeLeftover = 5 * squared;
  tolerance.nodeLeftover = tolerance.perigeeLeftover / SineOfInclination(mean.i);
  // For eps = 1e-3, n = 1e-3 rad/s and e = 0.1 the first term is 1.1e-10 rad/s, against 3e-9 for
  // the perigee. The second term shrinks as the span grows, so a short propagation is judged more
  // loosely.
  tolerance.node = 10 * meanMotion * squared * (e * e + eps) + 2 * tolerance.nodeLeftover / span;
  tolerance.perigee = 3 * meanMotion * squared + 2 * tolerance.perigeeLeftover / span;
  return tolerance;
}
