// The figure of a propagation: the osculating node and perigee, their
// averages over each revolution and the lines of the predicted rates, drawn
// by gnuplot into a folder as secular-drift.png.
#pragma once

#include <string>

#include "propagation.h"

inline constexpr const char* DriftFigureName = "secular-drift.png";

enum class FigureStatus { Drawn, NoGnuplot, GnuplotFailed, CannotWrite };

// The predicted lines have the predicted slopes (rad/s) and pass through the
// revolution averages in the least-squares sense. Writes into `folder` (made
// when missing) secular-drift.dat, secular-drift.gp, the PNG and, when gnuplot
// says anything, secular-drift.log. `message` tells what went wrong.
FigureStatus DrawDriftFigure(const std::string& folder, const Propagation& propagation, double nodeRate,
                             double perigeeRate, std::string& message);
