// What the averaged theory predicts for a propagation: the mean drift of the
// node and perigee over its span, the path of the eccentricity vector, and
// the tolerance of a drift, the size of the terms the prediction leaves out.
#pragma once

#include <vector>

#include "averaged_series.h"
#include "element_rates.h"
#include "zonal_set.h"

// eps = max |J_n| (R/p)^n, the size of the field's perturbation of the orbit.
double FieldSize(const ZonalSet& set, int highest, const OrbitElements& orbit);

// The mean drift (rad/s) of the node and perigee over `span` seconds from the
// mean elements `mean`: the first-order secular rate, the J2^2 secular rate
// (second_order_rates.h) and the first-order long-period rate averaged along
// the perigee's secular motion (64 midpoints).
struct PredictedDrift {
  double node = 0, perigee = 0;
};
PredictedDrift PredictDrift(const std::vector<AveragedDegree>& degrees, int highest, const ZonalSet& set,
                            const OrbitElements& mean, double span);

// The eccentricity vector (k, h) = (e cos omega, e sin omega) at each of
// `times` (s, ascending, from times[0]), from (k0, h0) at times[0]: the
// averaged equations dk/dt = de/dt cos omega - e domega/dt sin omega,
// dh/dt = de/dt sin omega + e domega/dt cos omega with the rates of the
// degrees 2 ... highest at the mean a and i (and the J2^2 perigee rate),
// integrated by the classical fourth-order Runge-Kutta rule in steps of at
// most `step` seconds. Near e = 0 the vector is defined where omega is not.
struct EccentricityPath {
  std::vector<double> k, h;
};
EccentricityPath PredictEccentricityVector(const std::vector<AveragedDegree>& degrees, int highest,
                                           const ZonalSet& set, const OrbitElements& mean, double k0, double h0,
                                           const std::vector<double>& times, double step);
