// The first-order analytic theory of the zonal problem built from a run's
// series: the generating function of the short-period terms, the corrections
// it gives, the motion of the mean elements and the maps between mean and
// osculating elements.
#pragma once

#include <string>
#include <vector>

#include "averaged_series.h"
#include "element_rates.h"
#include "series_file.h"
#include "zonal_set.h"

// A periodic term of the generating function of degree n:
// c (p/r0)^kp e^ke (-sin i)^ki x cos or sin (ku u~ + kv v), as read from the files.
struct PeriodicTerm {
  int kp = 0, ke = 0, ki = 0, ku = 0, kv = 0;
  double coefficient = 0;
};

struct PeriodicDegree {
  int n = 0;
  std::string file;  // the file the terms come from
  std::vector<PeriodicTerm> terms;
};

// The theory of the degrees 2 ... highest of a zonal set.
struct ZonalTheory {
  ZonalSet set;
  int highest = 0;
  bool shortPeriod = true;               // false: mean and osculating elements are taken as one
  bool secondOrderJ2 = true;             // the J2^2 secular rates in the mean motion
  std::vector<AveragedDegree> averaged;  // the terms of rate zero, degree by degree
  std::vector<PeriodicDegree> periodic;  // the terms of the generating function
};

// Reads the series of directory (lect0302.rez, and lect0301.rez for the
// degrees lect0302.rez lacks) and builds the theory of the degrees
// 2 ... highest of `set`. `fault` names the file and line of a fault.
SeriesReadStatus ReadZonalTheory(const std::string& directory, const ZonalSet& set, int highest, ZonalTheory& theory,
                                 SeriesFault& fault);

// The osculating elements of mean elements: mean plus the short-period corrections.
OrbitElements MeanToOsculating(const ZonalTheory& theory, const OrbitElements& mean);

enum class MeanOfOsculatingStatus { Converged, NotConverged };

// The mean elements whose osculating elements are `osculating`, by iterating
// the inverse of MeanToOsculating until the elements agree to 1e-12 relative;
// `iterations` says how many steps it took.
MeanOfOsculatingStatus MeanOfOsculating(const ZonalTheory& theory, const OrbitElements& osculating, OrbitElements& mean,
                                        int& iterations);

// The mean elements at each of `times` (s, ascending, from t = 0) of the
// orbit whose mean elements at t = 0 are `meanAtStart`.
std::vector<OrbitElements> MeanElementsAt(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                          const std::vector<double>& times);
