// The radius-power checks: the expansions (1 + p cos A)^k of "lect0301.res"
// evaluated on the sample orbits and compared with the direct powers of the
// radius, in the eccentric anomaly (kind 'E') or the true anomaly (any other).
#pragma once

#include "orbit/radius_power_terms.h"
#include "textio/real80.h"

// Computes p, q and base (RadiusPowerScaleOf) for semi-axis a (km), eccentricity e and angle A
// (radians); writes the two screen lines and the five log header lines.
RadiusPowerScale RadiusPowerHeader(char kind, Real80 a, Real80 e, Real80 A);

// One check: the header, then every block of ResultFile read from its start
// (it is reopened for reading) with one log line for each block whose direct
// value lies strictly between 1e-15 and 1e16 with |diff| < 1e4. Leaves
// ResultFile open.
void RadiusPowerCheck(char kind, Real80 a, Real80 e, Real80 A);

// Six sample orbits, each at six angles of RandomBelow(360) whole degrees
// (36 draws). Expects ResultFile to name "lect0301.res" (the driver has
// opened it for reading); leaves it open.
void RadiusPowerStage(char kind);
