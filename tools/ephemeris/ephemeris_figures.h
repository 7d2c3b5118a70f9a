// The figures of a comparison, drawn by gnuplot through the shared runner: the
// radial, along-track and cross-track differences against time, and the
// osculating a, e and i of the theory and the integration over the first revolution.
#pragma once

#include <string>
#include <vector>

#include "ephemeris_checks.h"
#include "ephemeris_samples.h"
#include "gnuplot/gnuplot_run.h"

inline constexpr const char* DifferenceFigureName = "ephemeris-difference.png";
inline constexpr const char* FirstRevolutionFigureName = "ephemeris-first-revolution.png";

// Writes into `folder` (made when missing) the data ephemeris-difference.dat
// and ephemeris-first-revolution.dat, the script ephemeris.gp, the two PNGs
// and, when gnuplot says anything, ephemeris.log; both titles name the orbit
// (`orbit`, the program's own words of its elements). `message` tells what went wrong.
FigureStatus DrawEphemerisFigures(const std::string& folder, const std::string& orbit,
                                  const std::vector<EphemerisSample>& samples,
                                  const std::vector<ReferenceSample>& reference, const FirstRevolution& first,
                                  std::string& message);
