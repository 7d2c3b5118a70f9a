// The pieces of an ephemeris that need no theory: the sample times and the
// split of a position difference into radial, along-track and cross-track parts.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris_samples.h"

namespace {

TEST(EphemerisSamples, TheTimesEndOnTheSpan) {
  const std::vector<double> uneven = SampleTimes(100, 30);
  EXPECT_EQ(uneven, (std::vector<double>{0, 30, 60, 90, 100}));
  const std::vector<double> even = SampleTimes(120, 30);
  EXPECT_EQ(even, (std::vector<double>{0, 30, 60, 90, 120}));
  // A day in minutes: 1441 samples, the last one the day's end.
  const std::vector<double> day = SampleTimes(86400, 60);
  EXPECT_EQ(day.size(), 1441u);
  EXPECT_EQ(day.back(), 86400);
  EXPECT_EQ(SampleTimes(10, 60), (std::vector<double>{0, 10}));
}

// The reference on the x axis: radial is x; along-track is the velocity's
// direction, cross-track the angular momentum's, for a prograde, a
// retrograde and an inclined velocity.
TEST(EphemerisSamples, ADifferenceSplitsAlongTheReferencesOrbitalFrame) {
  struct Case {
    OrbitState reference;
    double radial, along, cross;  // of the displacement (1, 2, 3) km
  };
  const double s = std::sqrt(0.5);
  const Case cases[] = {
      {{7000, 0, 0, 0, 7.5, 0}, 1, 2, 3},
      {{7000, 0, 0, 0, -7.5, 0}, 1, -2, -3},
      {{7000, 0, 0, 0, 5, 5}, 1, s * 2 + s * 3, -s * 2 + s * 3},
      // A radial velocity component leaves the frame as it is.
      {{7000, 0, 0, 0.3, 7.5, 0}, 1, 2, 3},
  };
  for (const Case& c : cases) {
    OrbitState theory = c.reference;
    theory[0] += 1;
    theory[1] += 2;
    theory[2] += 3;
    const TrackDifference d = DifferenceOf(theory, c.reference);
    EXPECT_NEAR(d.total, std::sqrt(14.0), 1e-9);
    EXPECT_NEAR(d.radial, c.radial, 1e-9);
    EXPECT_NEAR(d.along, c.along, 1e-9);
    EXPECT_NEAR(d.cross, c.cross, 1e-9);
  }
}

}  // namespace
