// The design quantities of an orbit, each a root of the averaged rates found
// by bisection: the sun-synchronous and critical inclinations and the frozen
// eccentricity.
#pragma once

#include <vector>

#include "field/averaged_series.h"
#include "field/element_rates.h"
#include "field/zonal_model.h"
#include "field/zonal_set.h"

// The node rate of a sun-synchronous orbit: 360 degrees per tropical year of
// 365.2422 days, rad/s.
double SunSynchronousNodeRate();

struct DesignRoot {
  bool found = false;
  double value = 0;     // an inclination in radians, or an eccentricity
  double residual = 0;  // the rate left at the root, rad/s
};

// The inclination in (90, 180] degrees whose secular node rate with the degrees
// 2 ... model.highest is SunSynchronousNodeRate(), for a and e (orbit.i and the angles
// unused). Not found when the node cannot turn that fast at this a and e.
DesignRoot SunSynchronousInclination(const ZonalModel& model, OrbitElements orbit);

// The inclination in [0, 90] (prograde) or [90, 180] (retrograde) degrees
// where the secular perigee rate is zero, for a and e.
DesignRoot CriticalInclination(const ZonalModel& model, OrbitElements orbit, bool retrograde);

// The smallest eccentricity, with omega 90 or 270 degrees (returned in
// `omega`), at which de/dt and the whole perigee rate (secular and long-period)
// vanish for a and i: sought from 1e-9 sin i up to the eccentricity whose
// perigee touches the reference sphere (at most 0.9).
DesignRoot FrozenEccentricity(const ZonalModel& model, OrbitElements orbit, double& omega);
