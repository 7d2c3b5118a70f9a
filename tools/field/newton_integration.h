// Newton's equations of a satellite in a zonal field, integrated numerically
// in Cartesian coordinates: the reference against which the analytic theories
// of the companions are checked.
#pragma once

#include <vector>

#include "zonal_field.h"
#include "zonal_set.h"

// The states (km, km/s) at each of `times` (s, ascending, the first >= 0) of
// the orbit that is at `start` at t = 0, in the field of the degrees
// 2 ... highest of the set: Dormand-Prince 5(4) with dense output (Boost.Odeint),
// the relative and absolute error per step both `tolerance`, the first step
// `firstStep` seconds.
std::vector<OrbitState> IntegrateInZonalField(const ZonalSet& set, int highest, const OrbitState& start,
                                              const std::vector<double>& times, double tolerance, double firstStep);
