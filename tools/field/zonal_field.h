// The gravity of a zonal field in Cartesian coordinates, and the conversions
// between Keplerian elements and a position and velocity.
#pragma once

#include <array>

#include "element_rates.h"
#include "zonal_set.h"

// Position (km) and velocity (km/s) in the frame of the field's axis.
using OrbitState = std::array<double, 6>;

// The acceleration (km/s^2) at position r of the potential
//   U = (mu/r) [1 - sum_{n=2}^{highest} J_n (R/r)^n P_n(z/r)],
// its gradient term by term:
//   a = -mu r/|r|^3 + sum mu J_n R^n / r^(n+2) [((n+1) P_n(s) + s P_n'(s)) r/|r| - P_n'(s) z^],  s = z/r,
// with P_n and P_n' by their recurrences (Abramowitz and Stegun 22.7.10, 22.8.5).
std::array<double, 3> ZonalAcceleration(const ZonalSet& set, int highest, const std::array<double, 3>& position);

// The potential U above (km^2/s^2) at position r, P_n by the same recurrence:
// with v^2/2 - U the energy of Newton's equations in the field.
double ZonalPotential(const ZonalSet& set, int highest, const std::array<double, 3>& position);

// The state of Keplerian elements (a km, angles in radians) in the field mu,
// the eccentric anomaly from Kepler's equation by Newton's method.
OrbitState StateOfElements(const OrbitElements& elements, double mu);

// The osculating elements of a state (the inverse of StateOfElements), angles
// in [0, 2 pi). At e = 0 or i = 0 the undefined angles are taken as zero.
OrbitElements ElementsOfState(const OrbitState& state, double mu);
