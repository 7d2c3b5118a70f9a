// The terms of rate zero of a run's zonal series, degree by degree: what is
// left of (r0/r)^(n-1) P_n(z/r) after an average over the true anomaly, as
// lect0302.rez marks them (Z) or, for the degrees it does not hold, as the
// terms of lect0301.rez whose multiples add up to zero.
#pragma once

#include <string>
#include <vector>

#include "exact_text/series_file.h"

// The seminar's reference radius r0 of the series, km.
inline constexpr double SeriesRadiusKm = 6378.14;

// A term A (p/r0)^kp e^ke (-sin i)^ki cos(ku (omega + 90 deg)): with
// ku + kv = 0 the angle ku u~ + kv v of the file is ku (omega + 90 deg).
struct AveragedTerm {
  int kp = 0, ke = 0, ki = 0, ku = 0;
  double coefficient = 0;
};

struct AveragedDegree {
  int n = 0;
  std::string file;  // the file the terms come from
  std::vector<AveragedTerm> terms;
};

// Reads directory/lect0302.rez and, when it lacks a degree up to `highest`,
// directory/lect0301.rez, and gives the terms of rate zero of the degrees
// 2 ... highest. CannotRead: a file missing or unreadable. Damaged: a fault of
// the reader, a degree in neither file, a term outside the layout of the
// seminar's series of its degree (kp = 1 - n, 0 <= ke < n, 0 <= ki <= n,
// |ku| <= n, |kv| < n) or a mark that is not S for a rate u + v other than
// zero and Z for rate zero. `fault` names the file and line.
SeriesReadStatus ReadAveragedSeries(const std::string& directory, int highest, std::vector<AveragedDegree>& degrees,
                                    SeriesFault& fault);
