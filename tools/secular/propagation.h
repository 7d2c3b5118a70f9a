// The numerical check of the averaged rates: Newton's equations of the orbit
// in the zonal field integrated over a span, the osculating node and perigee
// averaged over each revolution, and their mean drift fitted by least squares.
#pragma once

#include <vector>

#include "field/element_rates.h"
#include "field/zonal_set.h"

inline constexpr int SamplesPerRevolution = 64;

struct DriftFit {
  double rate = 0;       // rad/s
  double intercept = 0;  // rad, at t = 0
};

struct Propagation {
  double period = 0;  // the Keplerian period 2 pi / n of the starting a, s
  int revolutions = 0;
  // The osculating node and perigee (radians, unwrapped) at every sample.
  std::vector<double> times, node, perigee;
  // Their averages over each whole revolution, at the revolution's middle.
  std::vector<double> meanTimes, meanNode, meanPerigee;
  // The eccentricity vector (e cos omega, e sin omega) averaged over each
  // revolution: defined where omega is not, on a near-circular orbit.
  std::vector<double> meanECosOmega, meanESinOmega;
  DriftFit nodeDrift, perigeeDrift;
  // Every integrated state finite; otherwise the time (s) of the first that is not.
  bool finite = true;
  double firstNonFinite = 0;
  // The mean elements of the propagation: a, e and i averaged over all its
  // whole revolutions, the node and perigee of the first revolution's average.
  OrbitElements meanElements;
};

// Integrates the orbit from the osculating elements `start` over `days` in the
// field of the degrees 2 ... highest of the set (Dormand-Prince 5(4) with dense
// output, Boost.Odeint, relative and absolute error 1e-12 per step), sampling it
// SamplesPerRevolution times per Keplerian period. The average of each run of
// SamplesPerRevolution samples is the trapezoidal mean over one period, which
// takes out the short-period terms.
Propagation PropagateOrbit(const ZonalSet& set, int highest, const OrbitElements& start, double days);

// The least-squares line through (t, y).
DriftFit FitLine(const std::vector<double>& t, const std::vector<double>& y);
