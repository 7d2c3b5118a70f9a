// The second-order secular rates of J2 (the part of order J2^2 of the mean
// node, perigee and mean anomaly rates), added to the first-order rates of
// element_rates.h by the companions that follow a satellite over days.
#pragma once

#include "element_rates.h"
#include "zonal_set.h"

// The J2^2 secular rates of the mean elements (rad/s): node, perigee and the
// part J2^2 adds to the mean anomaly; the e and i rates are zero. Given the
// set (mu km^3/s^2, R km, J_2) and the mean elements (a km, i rad). From
// Brouwer (1959), eqs. of the secular motion, the terms in gamma2'^2, with
// gamma2' = (J2/2) (R/p)^2, p = a eta^2, eta = sqrt(1 - e^2), theta = cos i,
// n = sqrt(mu/a^3):
//   dM/dt     += (3/32) n gamma2'^2 eta [-15 + 16 eta + 25 eta^2
//                  + (30 - 96 eta - 90 eta^2) theta^2 + (105 + 144 eta + 25 eta^2) theta^4]
//   domega/dt  = (3/32) n gamma2'^2 [-35 + 24 eta + 25 eta^2
//                  + (90 - 192 eta - 126 eta^2) theta^2 + (385 + 360 eta + 45 eta^2) theta^4]
//   dOmega/dt  = (3/8) n gamma2'^2 [(-5 + 12 eta + 9 eta^2) theta + (-35 - 36 eta - 5 eta^2) theta^3].
// The mean elements are those of a first-order short-period map evaluated at
// the mean elements (Brouwer's a'', e'', i''); with another definition of the
// mean a the J2^2 part of dM/dt changes.
ElementRates SecondOrderJ2Rates(const ZonalSet& set, const OrbitElements& mean);
