// The variant checks of the zonal series "lect0301.rez": each degree block
// summed term by term on a sample orbit at angles (u, v) and compared with
// (r0/r)^(n-1) P_n(z/r) computed directly.
#pragma once

#include "runtime/random.h"
#include "textio/channel.h"
#include "textio/real80.h"

// The three header lines of variant j of orbit i (Screen, then LogFile) and
// the column header (LogFile); a, e in km and as a number, angles in degrees.
void VariantHeader(int i, int j, Real80 a, Real80 e, Real80 incl, Real80 uDeg, Real80 vDeg);

// One variant: orbit parameter p (km), eccentricity e, s = sin i, argument of
// latitude u and true anomaly v (radians). Reopens `series` (the zonal
// series) for reading, writes one line per block with 1e-15 < |direct| < 1e16
// (to Screen as well when |diff| >= 1e-15) and closes `series` at the end of
// its data.
// A block of degree 0 has no direct value: its term lines are passed over
// and it writes no line. Degree 1 gives direct = z.
void VariantCheck(TextChannel& series, Real80 p, Real80 e, Real80 s, Real80 u, Real80 v);

// Six sample orbits, six variants each, u then v drawn as `RandomBelow`(360)
// whole degrees from `generator` (72 draws). `series`: a closed channel named
// "lect0301.rez" (`ResultFile` in the pipeline).
void VariantStage(TextChannel& series, RandomGenerator& generator);
