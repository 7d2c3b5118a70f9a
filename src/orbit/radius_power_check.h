// The radius-power checks: the expansions (1 + p cos A)^k of "lect0301.res"
// evaluated on the sample orbits and compared with the direct powers of the
// radius, in the eccentric anomaly (kind 'E') or the true anomaly (any other).
#pragma once

#include "orbit/radius_power_terms.h"
#include "runtime/random.h"
#include "textio/channel.h"
#include "textio/real80.h"

// Computes p, q and base (RadiusPowerScaleOf) for semi-axis a (km), eccentricity e and angle A
// (radians); writes the two screen lines and the five log header lines.
RadiusPowerScale RadiusPowerHeader(char kind, Real80 a, Real80 e, Real80 A);

// One check: the header, then every block of `powers` (the expansions,
// reopened for reading from their start) with one log line for each block
// whose direct value lies strictly between 1e-15 and 1e16 with |diff| < 1e4.
// Leaves `powers` open.
void RadiusPowerCheck(TextChannel& powers, char kind, Real80 a, Real80 e, Real80 A);

// Six sample orbits, each at six angles of `RandomBelow`(360) whole degrees
// drawn from `generator` (36 draws). `powers`: a channel named
// "lect0301.res" (`ResultFile`, which the driver has opened for reading);
// left open.
void RadiusPowerStage(TextChannel& powers, RandomGenerator& generator, char kind);
