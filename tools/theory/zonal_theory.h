// The first-order analytic theory of the zonal problem built from a run's
// series: the generating function of the short-period terms, the corrections
// it gives, the motion of the mean elements and the maps between mean and
// osculating elements.
#pragma once

#include <string>
#include <vector>

#include "field/averaged_series.h"
#include "field/element_rates.h"
#include "exact_text/series_file.h"
#include "field/zonal_model.h"
#include "field/zonal_set.h"

// A term of the generating function of degree n, c e^ke (-sin i)^ki times
//   sin(ku u~ + kv v)                          (rateZero false: a term of rate ku + kv != 0,
//                                               c already divided by that rate)
//   cos(ku (omega + 90 deg)) (v - M)           (rateZero true: the equation of the centre of
//                                               a term of rate zero),
// u~ = omega + v + 90 deg; kp = 1 - n is the power of p/r0 as the files give it.
struct PeriodicTerm {
  int kp = 0, ke = 0, ki = 0, ku = 0, kv = 0;
  double coefficient = 0;
  bool rateZero = false;
};

struct PeriodicDegree {
  int n = 0;
  std::string file;  // the file the terms come from
  std::vector<PeriodicTerm> terms;
};

// The theory of the degrees 2 ... highest of a zonal set.
struct ZonalTheory {
  ZonalModel model;                      // the set, the highest degree and the terms of rate zero
  bool shortPeriod = true;               // false: mean and osculating elements are taken as one
  bool secondOrderJ2 = true;             // the J2^2 secular rates in the mean motion
  std::vector<PeriodicDegree> periodic;  // the terms of the generating function
};

// Reads the series of directory (lect0302.rez, and lect0301.rez for the
// degrees lect0302.rez lacks, each of its terms divided by its rate as
// lect0302.rez is made) and builds the theory of the degrees 2 ... highest of
// `set`. `fault` names the file and line of a fault; Damaged also for a term
// whose multiple of v exceeds its power of e, or whose multiple of u~ exceeds
// its power of sin i (the series of (r0/r)^(n-1) P_n has none).
SeriesReadStatus ReadZonalTheory(const std::string& directory, const ZonalSet& set, int highest, ZonalTheory& theory,
                                 SeriesFault& fault);

// Elements in variables regular at e = 0 and i = 0 (Lyddane 1963), with the
// longitude of perigee w~ = omega + node: a (km), k = e cos w~, h = e sin w~,
// q = sin(i/2) cos node, p = sin(i/2) sin node, lambda = M + omega + node (rad).
struct RegularElements {
  double a = 0, k = 0, h = 0, q = 0, p = 0, lambda = 0;
};
RegularElements RegularOfElements(const OrbitElements& elements);
// The inverse; the angles in [0, 2 pi), omega and M taken from w~ = 0 where e = 0,
// the node 0 where i = 0.
OrbitElements ElementsOfRegular(const RegularElements& regular);

// The first-order short-period corrections (osculating minus mean) of the
// regular elements at the mean elements `mean`: the Poisson brackets of the
// elements with the generating function W1, in Lagrange's form, term by term.
RegularElements ShortPeriodCorrections(const ZonalTheory& theory, const OrbitElements& mean);

// The osculating elements of mean elements: mean plus the short-period corrections.
OrbitElements MeanToOsculating(const ZonalTheory& theory, const OrbitElements& mean);

enum class MeanOfOsculatingStatus { Converged, NotConverged };

// The mean elements whose osculating elements are `osculating`, by iterating
// the inverse of MeanToOsculating until the elements agree to 1e-12 relative;
// `iterations` says how many steps it took. NotConverged also for elements
// that are not an ellipse (a <= 0, e >= 1, not finite), short-period terms or not.
MeanOfOsculatingStatus MeanOfOsculating(const ZonalTheory& theory, const OrbitElements& osculating, OrbitElements& mean,
                                        int& iterations);

// The rates (per second) of the regular mean elements: the first-order
// secular and long-period rates of every degree and, with secondOrderJ2, the
// J2^2 secular rates.
RegularElements MeanRegularRates(const ZonalTheory& theory, const RegularElements& mean);

// The mean elements at each of `times` (s, ascending, from t = 0) of the
// orbit whose mean elements at t = 0 are `meanAtStart`: MeanRegularRates
// integrated by the classical Runge-Kutta method of order 4, steps of at most
// one Keplerian period ending on each time. Angles in [0, 2 pi).
std::vector<OrbitElements> MeanElementsAt(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                          const std::vector<double>& times);

// The osculating elements at each of `times` of the orbit whose osculating
// elements at t = 0 are `osculatingAtStart`: MeanOfOsculating, MeanElementsAt,
// MeanToOsculating. NotConverged where the start's mean elements are not found.
MeanOfOsculatingStatus OsculatingElementsAt(const ZonalTheory& theory, const OrbitElements& osculatingAtStart,
                                            const std::vector<double>& times, std::vector<OrbitElements>& osculating);
