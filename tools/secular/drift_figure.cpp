// The residual data and the script of the drift figure, in degrees (or units
// of e) against days, and the run of gnuplot through the shared runner.
#include "drift_figure.h"

#include <cmath>
#include <cstdio>

#include "gnuplot/gnuplot_run.h"
#include "support/units.h"

namespace {

// An empty vector gives 0, so the division by its size never runs on zero.
double MeanOf(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? 0 : sum / values.size();
}

// The order of the eight columns is a contract with ScriptText, which plots them by number: 1 is
// the time, 2 and 3 the node, 4 and 5 the perigee, 6 to 8 the eccentricity vector. A column moved
// here must be moved there too.
std::string DataText(const Propagation& p, const DriftFigure& figure) {
  const std::vector<double> node = DriftResiduals(p.meanNode, figure.node.path);
  const std::vector<double> perigee = DriftResiduals(p.meanPerigee, figure.perigee.path);
  const double middle = MeanOf(p.meanTimes);
  const double span = p.meanTimes.empty() ? 0 : p.meanTimes.back() - p.meanTimes.front();
  // With leftover 1e-4 rad, tolerance 1e-9 rad/s and span 1e6 s the slope is 1e-9 - 2e-10 = 8e-10
  // rad/s; at either end, 5e5 s from the middle, the band is 1e-4 + 4e-4 = 5e-4 rad, which is
  // tolerance times span / 2.
  auto band = [&](const DriftPanel& panel, double away) {
    return panel.leftover + (panel.tolerance - 2 * panel.leftover / span) * away;
  };
  std::string text =
      "# revolution averages minus the prediction: days node_deg node_band_deg perigee_deg perigee_band_deg "
      "ecos_omega esin_omega e_band\n";
  for (std::size_t k = 0; k < p.meanTimes.size(); ++k) {
    const double away = std::fabs(p.meanTimes[k] - middle);
    // NaN keeps the row at eight columns where there is no prediction of the eccentricity vector.
    // The test below looks at predictedK alone, so predictedH and eccentricityBand must be at
    // least as long as it.
    double dk = NAN, dh = NAN, eBand = NAN;
    if (figure.eccentricityVector && k < figure.predictedK.size()) {
      dk = p.meanECosOmega[k] - figure.predictedK[k];
      dh = p.meanESinOmega[k] - figure.predictedH[k];
      eBand = figure.eccentricityBand[k];
    }
    char line[256];
    // Times are held in seconds and angles in radians, converted only here; the last three columns
    // have no unit and go out as they are.
    std::snprintf(line, sizeof line, "%.9f %.9e %.9e %.9e %.9e %.9e %.9e %.9e\n", p.meanTimes[k] / SecondsPerDay,
                  DegreesOfRadians(node[k]), DegreesOfRadians(band(figure.node, away)), DegreesOfRadians(perigee[k]),
                  DegreesOfRadians(band(figure.perigee, away)), dk, dh, eBand);
    text += line;
  }
  return text;
}

// One panel: the residual as points, the band as a shaded area around zero.
std::string PanelText(const std::string& data, const char* label, const char* residual, const char* band,
                      const std::string& notCompared, const char* legend) {
  std::string text = "set ylabel " + QuotedForGnuplot(label) + "\n";
  // A gnuplot label outlives its plot, so a panel that is compared must clear the one the panel
  // before it may have set.
  text += notCompared.empty() ? std::string("unset label 1\n")
                              : "set label 1 " + QuotedForGnuplot("not compared: " + notCompared) +
                                    " at graph 0.02, graph 0.93 front\n";
  // The band column is used twice, negated and as it is, to shade from -band to +band; it is
  // plotted first so that the points lie on top of it.
  text += "plot " + data + " using 1:(-$" + band + "):" + band +
          " with filledcurves lc rgb '#d8e4f4' title \"tolerance band\", " + data + " using 1:" + residual +
          " with linespoints pt 7 ps 0.5 lc rgb '#1f5fbf' title " + QuotedForGnuplot(legend) + "\n";
  return text;
}

std::string ScriptText(const DriftFigure& figure) {
  // The data file is named without its folder, so the script works only when run from the folder
  // that holds both.
  const std::string data = QuotedForGnuplot(figure.stem + ".dat");
  std::string script =
      "# The revolution averages of a propagation minus the prediction of the averaged series.\n"
      "# Written by seminar-secular; run in this folder as: gnuplot " +
      figure.stem +
      ".gp\n"
      "set encoding utf8\n"
      "pngterm = (strstrt(GPVAL_TERMINALS, \"pngcairo\") > 0) ? "
      "\"pngcairo enhanced size 1000,900 font 'Sans,11'\" : \"png enhanced size 1000,900\"\n"
      "eval(\"set terminal \" . pngterm)\n";
  script += "set output " + QuotedForGnuplot(figure.stem + ".png") + "\n";
  // With noenhanced an underscore or caret in the title is printed as it stands, not taken as
  // markup.
  script += "set multiplot layout 2,1 title " + QuotedForGnuplot(figure.title) + " noenhanced\n";
  script += "set grid\nset key top left box opaque\nset xlabel \"time (days)\"\nset format y \"%.2g\"\n";
  script += PanelText(data, "node Ω: measured − predicted (degrees)", "2", "3", figure.node.notCompared,
                      "revolution average − predicted path");
  if (figure.eccentricityVector) {
    // Drops the "not compared" label that the node's panel may have left.
    script += "set ylabel \"e-vector: measured − predicted (units of e)\"\nunset label 1\n";
    script += "plot " + data + " using 1:(-$8):8 with filledcurves lc rgb '#d8e4f4' title \"tolerance band\", " + data +
              " using 1:6 with linespoints pt 7 ps 0.5 lc rgb '#1f5fbf' title \"e cos ω\", " + data +
              " using 1:7 with linespoints pt 5 ps 0.5 lc rgb '#d03020' title \"e sin ω\"\n";
  } else {
    script += PanelText(data, "perigee ω: measured − predicted (degrees)", "4", "5", figure.perigee.notCompared,
                        "revolution average − predicted path");
  }
  // Closing the output after the multiplot ends completes the PNG.
  script += "unset multiplot\nunset output\n";
  return script;
}

}  // namespace

std::vector<double> DriftResiduals(const std::vector<double>& y, const std::vector<double>& path) {
  std::vector<double> residuals(y.size());
  double offset = 0;
  for (std::size_t k = 0; k < y.size(); ++k) offset += (y[k] - path[k]) / y.size();
  for (std::size_t k = 0; k < y.size(); ++k) residuals[k] = y[k] - path[k] - offset;
  return residuals;
}

// The stem names every file, so orbits drawn into one folder need different stems.
FigureStatus DrawDriftFigure(const std::string& folder, const Propagation& propagation, const DriftFigure& figure,
                             std::string& message) {
  const std::string scriptName = figure.stem + ".gp", logName = figure.stem + ".log";
  return DrawGnuplotFigures(folder,
                            {{figure.stem + ".dat", DataText(propagation, figure)}, {scriptName, ScriptText(figure)}},
                            scriptName.c_str(), logName.c_str(), "the figure is", message);
}
