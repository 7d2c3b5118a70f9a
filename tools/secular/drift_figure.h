// The figure of a propagation: the osculating node and perigee, their
// averages over each revolution and the lines of the predicted rates, drawn
// by gnuplot into a folder as secular-drift.png.
#pragma once

#include <string>

#include "gnuplot_run.h"
#include "propagation.h"

inline constexpr const char* DriftFigureName = "secular-drift.png";

// One panel of the figure: the predicted rate (rad/s), and why the element is
// not compared (empty when it is; the panel then has no predicted line).
struct DriftPanel {
  double rate = 0;
  std::string notCompared;
};

// The predicted lines have the predicted slopes and pass through the
// revolution averages in the least-squares sense. Writes into `folder` (made
// when missing) secular-drift.dat, secular-drift.gp, the PNG and, when gnuplot
// says anything, secular-drift.log. `message` tells what went wrong.
FigureStatus DrawDriftFigure(const std::string& folder, const Propagation& propagation, const DriftPanel& node,
                             const DriftPanel& perigee, std::string& message);
