// The pieces of an ephemeris that need no theory: the sample times, the split
// of a position difference into radial, along-track and cross-track parts,
// and the check that fails on any number that is not finite.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/ephemeris_checks.h"
#include "ephemeris/ephemeris_samples.h"
#include "support/units.h"

namespace {

TEST(EphemerisSamples, TheTimesEndOnTheSpan) {
  const std::vector<double> uneven = SampleTimes(100, 30);
  EXPECT_EQ(uneven, (std::vector<double>{0, 30, 60, 90, 100}));
  const std::vector<double> even = SampleTimes(120, 30);
  EXPECT_EQ(even, (std::vector<double>{0, 30, 60, 90, 120}));
  // A day in minutes: 1441 samples, the last one the day's end.
  const std::vector<double> day = SampleTimes(SecondsPerDay, 60);
  EXPECT_EQ(day.size(), 1441u);
  EXPECT_EQ(day.back(), SecondsPerDay);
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

// One NaN or infinity in any field of any sample, of the theory or of the
// integration, fails the check; finite samples pass it.
TEST(EphemerisSamples, ANumberThatIsNotFiniteFailsTheCheck) {
  EphemerisSample sample;
  sample.state = {7000, 0, 0, 0, 7.5, 0};
  sample.osculating = sample.mean = {7000, 0.001, 0.5, 0, 0, 0};
  ReferenceSample reference;
  reference.state = sample.state;
  reference.osculating = sample.osculating;
  const std::vector<EphemerisSample> samples(3, sample);
  const std::vector<ReferenceSample> references(3, reference);
  EXPECT_TRUE(FiniteCheck(samples, references).passed);
  EXPECT_TRUE(FiniteCheck(samples, {}).passed);
  struct Fault {
    const char* where;
    void (*spoil)(EphemerisSample&, ReferenceSample&);
  };
  const Fault faults[] = {
      {"time", [](EphemerisSample& s, ReferenceSample&) { s.t = NAN; }},
      {"position", [](EphemerisSample& s, ReferenceSample&) { s.state[2] = INFINITY; }},
      {"osculating M", [](EphemerisSample& s, ReferenceSample&) { s.osculating.M = NAN; }},
      {"mean e", [](EphemerisSample& s, ReferenceSample&) { s.mean.e = -INFINITY; }},
      {"integration's velocity", [](EphemerisSample&, ReferenceSample& r) { r.state[4] = NAN; }},
      {"along-track difference", [](EphemerisSample&, ReferenceSample& r) { r.difference.along = NAN; }},
  };
  for (const Fault& fault : faults) {
    std::vector<EphemerisSample> spoiled = samples;
    std::vector<ReferenceSample> spoiledReferences = references;
    fault.spoil(spoiled[1], spoiledReferences[1]);
    const CheckRecord check = FiniteCheck(spoiled, spoiledReferences);
    EXPECT_FALSE(check.passed) << fault.where;
    EXPECT_EQ(check.figures[0].second, 1) << fault.where;
  }
}

}  // namespace
