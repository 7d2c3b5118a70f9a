// FillSampleOrbits: a = f * r0 for f = 1.1, 1.5, 1.6, 1.8, 2.0, 4.0, with the
// eccentricities 0.001 .. 0.7 and inclinations in degrees of the six orbits.
#include "orbit/sample_orbits.h"

#include "runtime/constants.h"

Real80 SampleSemiAxis[SampleOrbitCount + 1];
Real80 SampleEccentricity[SampleOrbitCount + 1];
Real80 SampleInclination[SampleOrbitCount + 1];

namespace {

constexpr Real80 SemiAxisFactor[SampleOrbitCount + 1] = {0.0L, 1.1L, 1.5L, 1.6L, 1.8L, 2.0L, 4.0L};
constexpr Real80 Eccentricity[SampleOrbitCount + 1] = {0.0L, 0.001L, 0.005L, 0.02L, 0.1L, 0.2L, 0.7L};
constexpr Real80 InclinationDegrees[SampleOrbitCount + 1] = {0.0L, 51.2L, 98.1L, 47.7L, 73.4L, 109.0L, 64.3L};

}  // namespace

void FillSampleOrbits() {
  for (int i = 1; i <= SampleOrbitCount; ++i) {
    SampleSemiAxis[i] = SemiAxisFactor[i] * EarthRadius;
    SampleEccentricity[i] = Eccentricity[i];
    SampleInclination[i] = InclinationDegrees[i];
  }
}
