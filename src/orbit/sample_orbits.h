// The six sample orbits of the orbit checks: semi-major axis (km),
// eccentricity and inclination (degrees), entries 1 to 6 of three tables.
#pragma once

#include "textio/real80.h"

inline constexpr int SampleOrbitCount = 6;

// Entry 0 is not used: the orbits are numbered from 1.
extern Real80 SampleSemiAxis[SampleOrbitCount + 1];
extern Real80 SampleEccentricity[SampleOrbitCount + 1];
extern Real80 SampleInclination[SampleOrbitCount + 1];

// Writes entries 1..6 of the three tables; every call writes the same values.
// The semi-axes are factor * EarthRadius, rounded once.
void FillSampleOrbits();
