// The J2^2 secular node rate against a numerical average: Newton's equations
// integrated in a field of J2 alone, the node's drift measured over the
// revolution averages of the osculating node, less the first-order rate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "field/newton_integration.h"
#include "field/second_order_rates.h"
#include "field/zonal_field.h"
#include "support/units.h"

namespace {

ZonalSet J2Set() {
  ZonalSet set;
  set.mu = 398600.4418;
  set.radius = 6378.137;
  set.highest = 2;
  set.J[2] = 1.0826267e-3;
  return set;
}

struct MeasuredDrift {
  double nodeRate = 0;     // rad/s, the slope of the revolution averages
  OrbitElements averaged;  // a, e, i averaged over all revolutions
};

// Samples the osculating elements 64 times a Keplerian period, averages the
// node (unwrapped), a, i and the eccentricity vector over each revolution by
// the trapezoidal rule and fits a line through the node's averages.
MeasuredDrift MeasureDrift(const ZonalSet& set, const OrbitElements& start, int revolutions) {
  constexpr int PerRevolution = 64;
  const double period = 2 * Pi * std::sqrt(start.a * start.a * start.a / set.mu);
  std::vector<double> times;
  for (int k = 0; k <= revolutions * PerRevolution; ++k) times.push_back(period * k / PerRevolution);
  const std::vector<OrbitState> states =
      IntegrateInZonalField(set, 2, StateOfElements(start, set.mu), times, 1e-13, 10);
  std::vector<OrbitElements> elements;
  double previousNode = 0, turns = 0;
  for (const OrbitState& state : states) {
    OrbitElements at = ElementsOfState(state, set.mu);
    if (!elements.empty() && at.node - previousNode > Pi) turns -= 2 * Pi;
    if (!elements.empty() && at.node - previousNode < -Pi) turns += 2 * Pi;
    previousNode = at.node;
    at.node += turns;
    elements.push_back(at);
  }
  std::vector<double> centre, node;
  double sumA = 0, sumI = 0, sumH = 0, sumK = 0;
  for (int r = 0; r < revolutions; ++r) {
    double n = 0, a = 0, i = 0, h = 0, k = 0;
    for (int s = 0; s <= PerRevolution; ++s) {
      const OrbitElements& at = elements[r * PerRevolution + s];
      const double weight = (s == 0 || s == PerRevolution) ? 0.5 : 1.0;
      n += weight * at.node;
      a += weight * at.a;
      i += weight * at.i;
      h += weight * at.e * std::cos(at.omega + at.node);
      k += weight * at.e * std::sin(at.omega + at.node);
    }
    centre.push_back(period * (r + 0.5));
    node.push_back(n / PerRevolution);
    sumA += a / PerRevolution;
    sumI += i / PerRevolution;
    sumH += h / PerRevolution;
    sumK += k / PerRevolution;
  }
  double tMean = 0, yMean = 0;
  for (int r = 0; r < revolutions; ++r) {
    tMean += centre[r] / revolutions;
    yMean += node[r] / revolutions;
  }
  double numerator = 0, denominator = 0;
  for (int r = 0; r < revolutions; ++r) {
    numerator += (centre[r] - tMean) * (node[r] - yMean);
    denominator += (centre[r] - tMean) * (centre[r] - tMean);
  }
  MeasuredDrift drift;
  drift.nodeRate = numerator / denominator;
  drift.averaged = {sumA / revolutions, std::hypot(sumH, sumK) / revolutions, sumI / revolutions, 0, 0, 0};
  return drift;
}

// On a circular orbit the revolution averages of a and i differ from the mean
// elements by O(J2^2) only (the first-order short-period terms of a and i have
// no average there), so the first-order rate at the averages is exact to
// O(J2^3) and the rest of the measured drift is the J2^2 rate.
TEST(SecondOrderJ2Rates, NodeRateOfCircularOrbitsMatchesTheDriftOfANumericalIntegration) {
  const ZonalSet set = J2Set();
  for (double iDeg : {30.0, 51.64, 75.0, 98.6, 130.0}) {
    SCOPED_TRACE(iDeg);
    const OrbitElements start{6778, 0, RadiansOfDegrees(iDeg), 0, 0, 0};
    const MeasuredDrift drift = MeasureDrift(set, start, 150);
    const double firstOrder = ClosedFormJ2Rates(set.J[2], set, drift.averaged).node;
    const double secondOrder = SecondOrderJ2Rates(set, drift.averaged).node;
    EXPECT_NEAR(drift.nodeRate - firstOrder, secondOrder, 0.03 * std::abs(secondOrder));
  }
}

}  // namespace
