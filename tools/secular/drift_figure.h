// The figure of a propagation: the revolution averages of the node and of the
// perigee (or, near e = 0, of the eccentricity vector) minus their prediction,
// with the band the tolerance allows, drawn by gnuplot into a folder, one set
// of files per orbit.
#pragma once

#include <string>
#include <vector>

#include "gnuplot/gnuplot_run.h"
#include "propagation.h"

// The prediction of one angle: its path at the revolutions' times (rad), the
// tolerance of its drift (rad/s), the averages' leftover angle (rad) of which
// that tolerance allows 2 leftover / span, and why it is not compared (empty
// when it is).
struct DriftPanel {
  std::vector<double> path;
  double tolerance = 0, leftover = 0;
  std::string notCompared;
};

struct DriftFigure {
  std::string stem;   // the files' names: stem.png, stem.dat, stem.gp (and stem.log)
  std::string title;  // names the orbit
  DriftPanel node, perigee;
  // The eccentricity vector's panel in place of the perigee's, with its
  // predicted path at the revolutions' times and the half-width of its band.
  bool eccentricityVector = false;
  std::vector<double> predictedK, predictedH, eccentricityBand;
};

// The residual of an angle's revolution averages y against its predicted
// path, the path moved to pass through them in the least-squares sense (the
// prediction from the measured start), at each revolution, radians.
std::vector<double> DriftResiduals(const std::vector<double>& y, const std::vector<double>& path);

// Writes into `folder` (made when missing) stem.dat, stem.gp, the PNG and,
// when gnuplot says anything, stem.log. The data file holds one line per
// revolution: days, the node's residual and its band (deg), the perigee's
// residual and its band (deg), the residuals of e cos omega and e sin omega
// and their band (units of e). An angle's band is leftover + (tolerance -
// 2 leftover / span) |t - mean t|: the averages' scatter, and the drift the
// tolerance allows besides, so that it reaches tolerance (span / 2) at either
// end. `message` tells what went wrong.
FigureStatus DrawDriftFigure(const std::string& folder, const Propagation& propagation, const DriftFigure& figure,
                             std::string& message);
