// What the averaged theory predicts for a propagation: the mean drift of the
// node and perigee over its span, the path of the eccentricity vector, and
// the tolerance of a drift, the size of the terms the prediction leaves out.
#pragma once

#include <vector>

#include "field/averaged_series.h"
#include "field/element_rates.h"
#include "field/zonal_model.h"
#include "field/zonal_set.h"

// eps = max |J_n| (R/p)^n, the size of the field's perturbation of the orbit.
double FieldSize(const ZonalSet& set, int highest, const OrbitElements& orbit);

// The path of the node and perigee (rad) at each of `times` (s, ascending)
// from their values in `mean` at times[0], and its mean drift (rad/s): the
// averaged equations dOmega/dt, domega/dt = the first-order secular rate +
// the J2^2 secular rate (second_order_rates.h) + the first-order long-period
// rate at the current omega, with a, e and i held at `mean`, integrated by
// the classical fourth-order Runge-Kutta rule in steps of at most `step`
// seconds; the drifts are the least-squares slopes of the path at `times`,
// as the measured drifts are of the revolution averages at the same times.
struct PredictedDrift {
  double node = 0, perigee = 0;
  std::vector<double> nodePath, perigeePath;
};
PredictedDrift PredictDrift(const ZonalModel& model, const OrbitElements& mean, const std::vector<double>& times,
                            double step);

// The eccentricity vector (k, h) = (e cos omega, e sin omega) at each of
// `times` (s, ascending, from times[0]), from (k0, h0) at times[0]: the
// averaged equations dk/dt = de/dt cos omega - e domega/dt sin omega,
// dh/dt = de/dt sin omega + e domega/dt cos omega with the rates of the
// degrees 2 ... model.highest at the mean a and i (and the J2^2 perigee rate),
// integrated by the classical fourth-order Runge-Kutta rule in steps of at
// most `step` seconds. Near e = 0 the vector is defined where omega is not.
struct EccentricityPath {
  std::vector<double> k, h;
};
EccentricityPath PredictEccentricityVector(const ZonalModel& model, const OrbitElements& mean, double k0, double h0,
                                           const std::vector<double>& times, double step);

// The tolerance (rad/s) of a measured drift against PredictDrift: the size of
// what the prediction leaves out, with eps = FieldSize and n the mean motion.
// With the J2^2 secular rates in the prediction, what remains is of order
// n eps^2 in the perigee (the J2^2 long-period terms, the cross terms of J2
// with the other degrees) and of order n eps^2 (e^2 + eps) in the node (its
// J2^2 long-period terms carry e^2; the third order n eps^3); the revolution
// averages keep some eps^2 of the short-period terms, which tilts a line
// fitted over `span` seconds by about eps^2 / span, and the node's by
// eps^2 / (span sin i), since the pole's short-period motion of size eps
// turns the node by eps / sin i. So
//   node:    10 n eps^2 (e^2 + eps) + 10 eps^2 / (span sin i),
//   perigee:  3 n eps^2             + 10 eps^2 / span.
// On a table of orbits from 400 km high to 26600 km, e from 0.0005 to 0.7,
// i from 1 to 150 deg, the sound files stay within 0.4 of these
// (docs/secular.md section 7).
// The leftover angles (rad) are those eps^2 of the averages: 5 eps^2, over
// sin i for the node; a line fitted through averages that scatter by them
// tilts by 2 leftover / span, the second term of each tolerance above.
struct DriftTolerance {
  double node = 0, perigee = 0;
  double nodeLeftover = 0, perigeeLeftover = 0;
};
DriftTolerance DriftTolerances(double eps, double meanMotion, const OrbitElements& mean, double span);
