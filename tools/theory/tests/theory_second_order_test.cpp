// Brouwer's J2^2 rates of the perigee and the node against the drift of the
// mean elements of a numerical integration in a field of J2 alone: the
// integration's osculating elements turned into mean ones by the theory, a
// line fitted through them, the first-order rate at the mean elements taken
// away. An error of O(J2^2) of the mean elements changes the first-order rates
// by O(J2^3) only, so what is left is the second-order rate. Away from the
// critical inclination, where the J2^2 long-period terms of the perigee
// resonate, and over a whole turn of the perigee, where they average out.
#include <gtest/gtest.h>

#include <cmath>

#include "field/newton_integration.h"
#include "field/second_order_rates.h"
#include "theory_test_support.h"
#include "field/zonal_field.h"
#include "support/units.h"

namespace {

// The slope of the least-squares line through (t, y).
double Slope(const std::vector<double>& t, const std::vector<double>& y) {
  double tMean = 0, yMean = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    tMean += t[k] / static_cast<double>(t.size());
    yMean += y[k] / static_cast<double>(t.size());
  }
  double numerator = 0, denominator = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    numerator += (t[k] - tMean) * (y[k] - yMean);
    denominator += (t[k] - tMean) * (t[k] - tMean);
  }
  return numerator / denominator;
}

double Unwrapped(double angle, double previous) { return previous + std::remainder(angle - previous, 2 * Pi); }

TEST(SecondOrderJ2Rates, PerigeeAndNodeRatesMatchTheDriftOfTheMeanElementsOfAnIntegration) {
  SKIP_WITHOUT_REAL_RUN();
  ZonalSet set = ShippedSet();
  set.highest = 2;
  const ZonalTheory theory = RealTheory(set);
  const OrbitElements starts[] = {
      {7500, 0.1, 30 * Degree, 1.0, 0.5, 0},
      {7500, 0.1, 50 * Degree, 2.0, 0.5, 0},
      {8000, 0.1, 100 * Degree, 3.0, 0.5, 0},
  };
  for (const OrbitElements& start : starts) {
    SCOPED_TRACE(start.i / Degree);
    const double period = 2 * Pi * std::sqrt(start.a * start.a * start.a / set.mu);
    // A whole turn of the perigee, over which its J2^2 long-period terms average out.
    const double turn = 2 * Pi / std::abs(ClosedFormJ2Rates(set.J[2], set, start).perigee);
    const int revolutions = static_cast<int>(std::ceil(turn / period));
    std::vector<double> times;
    for (int k = 0; k <= revolutions * 8; ++k) times.push_back(period * k / 8);
    const std::vector<OrbitState> states =
        IntegrateInZonalField(set, 2, StateOfElements(start, set.mu), times, 1e-13, 10);
    std::vector<double> perigee, node;
    OrbitElements average{};
    for (const OrbitState& state : states) {
      OrbitElements mean;
      int iterations = 0;
      ASSERT_EQ(MeanOfOsculating(theory, ElementsOfState(state, set.mu), mean, iterations),
                MeanOfOsculatingStatus::Converged);
      perigee.push_back(perigee.empty() ? mean.omega : Unwrapped(mean.omega, perigee.back()));
      node.push_back(node.empty() ? mean.node : Unwrapped(mean.node, node.back()));
      average.a += mean.a / static_cast<double>(states.size());
      average.e += mean.e / static_cast<double>(states.size());
      average.i += mean.i / static_cast<double>(states.size());
    }
    const ElementRates first = ClosedFormJ2Rates(set.J[2], set, average);
    const ElementRates second = SecondOrderJ2Rates(set, average);
    EXPECT_NEAR(Slope(times, perigee) - first.perigee, second.perigee, 0.05 * std::abs(second.perigee));
    EXPECT_NEAR(Slope(times, node) - first.node, second.node, 0.03 * std::abs(second.node));
  }
}

}  // namespace
