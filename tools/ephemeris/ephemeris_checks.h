// The checks of seminar-ephemeris: the round trip mean -> osculating -> mean,
// the theory's osculating elements against the integration's over the first
// revolution, the integrals that the integration conserves, and finite numbers.
#pragma once

#include <vector>

#include "companion/check_report.h"
#include "ephemeris_samples.h"

// The round trip closes within this, in the largest of |da|/a and the
// differences of e cos w, e sin w, sin(i/2) cos W, sin(i/2) sin W and the
// mean longitude (rad): the inversion stops at 1e-12 relative.
inline constexpr double RoundTripTolerance = 1e-10;
// Over the first revolution each element's residual stays within this share
// of its short-period swing, or within ResidualFloor (relative for a, in
// radians for the angles) where the swing vanishes (i at i = 90 deg): the
// integration's own error over a revolution, IntegrationTolerance per step
// over some hundred steps.
inline constexpr double SwingShare = 0.03;
inline constexpr double ResidualFloor = 1e-11;
// The integration's energy and polar angular momentum stay constant within
// ConservationPerRevolution (100 + revolutions), relative to |E| and |h|: at
// IntegrationTolerance per step they drift by about 1e-13 per revolution of a
// low orbit (1.4e-11 over the ISS's 156 revolutions of ten days), so the
// check has a margin of ten while it still tells a faulty integration.
inline constexpr double ConservationPerRevolution = 1e-12;
// Samples of the first revolution, per revolution.
inline constexpr int FirstRevolutionIntervals = 128;

// The theory and the integration over the first revolution of the mean
// elements' period, at FirstRevolutionIntervals + 1 points.
struct FirstRevolution {
  std::vector<EphemerisSample> theory;
  std::vector<ReferenceSample> reference;
};

FirstRevolution FirstRevolutionOf(const ZonalTheory& theory, const OrbitElements& meanAtStart, const OrbitState& start);

CheckRecord RoundTripCheck(const ZonalTheory& theory, const OrbitElements& mean);

// a (km), e cos w, e sin w, i (deg) and the node (deg): the largest residual
// theory - integration against SwingShare of the swing (largest less
// smallest) of the integration's element less the theory's mean one. No
// check of the node where the integration's orbit lies exactly in the
// equator (sin i = 0), where it has none.
std::vector<CheckRecord> ShortPeriodChecks(const FirstRevolution& first);

// The energy |v|^2/2 - U and the polar component x vy - y vx of the angular
// momentum over every state of the integration, over `revolutions` revolutions.
std::vector<CheckRecord> ConservationChecks(const ZonalTheory& theory, const std::vector<ReferenceSample>& reference,
                                            const FirstRevolution& first, double revolutions);

// Every number of the samples (and of the integration, when made) finite.
CheckRecord FiniteCheck(const std::vector<EphemerisSample>& samples, const std::vector<ReferenceSample>& reference);
