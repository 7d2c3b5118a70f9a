// The ephemeris of an orbit by the analytic theory (mean elements moved in
// time, the short-period terms added, the state of the osculating elements)
// and its comparison with Newton's equations integrated in the same field.
#pragma once

#include <vector>

#include "field/element_rates.h"
#include "field/zonal_field.h"
#include "theory/zonal_theory.h"

struct EphemerisSample {
  double t = 0;  // s from the start
  OrbitState state{};
  OrbitElements osculating, mean;
};

// The position difference theory - integration (km), along the integration's
// radial direction r/|r|, its cross-track direction h/|h| (h = r x v) and the
// along-track direction h/|h| x r/|r| that completes them.
struct TrackDifference {
  double total = 0, radial = 0, along = 0, cross = 0;
};

// The integration at a sample, its osculating elements and the difference.
struct ReferenceSample {
  OrbitState state{};
  OrbitElements osculating;
  TrackDifference difference;
};

// The integration's tolerance per step (relative and absolute): its own
// position error after one day of a low orbit is below 1 mm, after ten days
// below 0.1 m (measured against 1e-14), far below the theory's.
inline constexpr double IntegrationTolerance = 1e-13;

// 0, step, 2 step, ... up to `span` (s), and `span` itself when the steps do not end on it.
std::vector<double> SampleTimes(double span, double step);

// The theory's samples at `times` of the orbit of mean elements `meanAtStart`.
std::vector<EphemerisSample> TheorySamples(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                           const std::vector<double>& times);

// Newton's equations integrated from `start` in the theory's field (its set,
// degrees 2 ... highest) at the samples' times, and the differences.
std::vector<ReferenceSample> IntegratedSamples(const ZonalTheory& theory, const OrbitState& start,
                                               const std::vector<EphemerisSample>& samples);

TrackDifference DifferenceOf(const OrbitState& theory, const OrbitState& reference);

// The Keplerian period 2 pi sqrt(a^3 / mu) of the elements, s.
double PeriodOf(const OrbitElements& elements, double mu);
