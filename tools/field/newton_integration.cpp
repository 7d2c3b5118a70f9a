// The orbit integrated by Boost.Odeint's dense-output Dormand-Prince stepper,
// the acceleration of the zonal field by its recurrences.
#include "newton_integration.h"

#include <boost/numeric/odeint.hpp>

// Rewrites Newton's second-order equation as six first-order ones, lets Odeint advance them and
// collects one state per requested time through an observer, so the result matches `times` index
// by index.
std::vector<OrbitState> IntegrateInZonalField(const ZonalSet& set, int highest, const OrbitState& start,
                                              const std::vector<double>& times, double tolerance, double firstStep) {
  namespace odeint = boost::numeric::odeint;
  auto field = [&](const OrbitState& state, OrbitState& rate, double) {
    const std::array<double, 3> acceleration = ZonalAcceleration(set, highest, {state[0], state[1], state[2]});
    for (int k = 0; k < 3; ++k) {
      rate[k] = state[k + 3];
      rate[k + 3] = acceleration[k];
    }
  };
  std::vector<OrbitState> states;
  states.reserve(times.size());
  auto keep = [&](const OrbitState& state, double) { states.push_back(state); };
  OrbitState state = start;
  // The stepper picks its own step length from the tolerance and interpolates inside each step, so
  // closely spaced output times do not force shorter steps.
  auto stepper = odeint::make_dense_output(tolerance, tolerance, odeint::runge_kutta_dopri5<OrbitState>());
  odeint::integrate_times(stepper, field, state, times.begin(), times.end(), firstStep, keep);
  return states;
}
