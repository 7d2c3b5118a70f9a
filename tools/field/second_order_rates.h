// The second-order secular rates of J2 (the part of order J2^2 of the mean
// node, perigee and mean anomaly rates), added to the first-order rates of
// element_rates.h by the companions that follow a satellite over days.
#pragma once

#include "element_rates.h"
#include "zonal_set.h"

// The J2^2 secular rates of the mean elements (rad/s): node, perigee and the
// part J2^2 adds to the mean anomaly; the e and i rates are zero.
ElementRates SecondOrderJ2Rates(const ZonalSet& set, const OrbitElements& mean);
