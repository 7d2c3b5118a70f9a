// The figure of a propagation: the revolution averages of the node and of the
// perigee (or, near e = 0, of the eccentricity vector) minus their prediction,
// with the band the tolerance allows, drawn by gnuplot into a folder, one set
// of files per orbit.
#pragma once

#include <string>
#include <vector>

#include "propagation.h"

enum class FigureStatus { Drawn, NoGnuplot, GnuplotFailed, CannotWrite };

// The prediction of one angle: its drift rate and the tolerance of that rate
// (rad/s), and why it is not compared (empty when it is).
struct DriftPanel {
  double rate = 0, tolerance = 0;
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

// The residual of an angle's revolution averages against the line of slope
// `rate` through them in the least-squares sense (the predicted drift from
// the measured start), at each revolution, radians.
std::vector<double> DriftResiduals(const std::vector<double>& t, const std::vector<double>& y, double rate);

// Writes into `folder` (made when missing) stem.dat, stem.gp, the PNG and,
// when gnuplot says anything, stem.log. The data file holds one line per
// revolution: days, the node's residual and its band (deg), the perigee's
// residual and its band (deg), the residuals of e cos omega and e sin omega
// and their band (units of e). A drift within its tolerance keeps its
// residual inside its band, tolerance |t - mean t|. `message` tells what went wrong.
FigureStatus DrawDriftFigure(const std::string& folder, const Propagation& propagation, const DriftFigure& figure,
                             std::string& message);
