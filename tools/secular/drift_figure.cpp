// The data and script of the drift figure, in degrees against days, and the
// run of gnuplot through the plots' own runner.
#include "drift_figure.h"

#include <cstdio>

#include "gnuplot_run.h"

namespace {

constexpr const char* DataName = "secular-drift.dat";
constexpr const char* ScriptName = "secular-drift.gp";
constexpr const char* LogName = "secular-drift.log";

double Degrees(double radians) { return radians * 180 / Pi; }

// The intercept of the line of slope `rate` nearest to the averages.
double InterceptWithSlope(const std::vector<double>& t, const std::vector<double>& y, double rate) {
  double sum = 0;
  for (std::size_t k = 0; k < t.size(); ++k) sum += y[k] - rate * t[k];
  return t.empty() ? 0 : sum / t.size();
}

void AppendPoint(std::string& text, double t, double node, double perigee) {
  char line[96];
  std::snprintf(line, sizeof line, "%.9f %.9f %.9f\n", t / SecondsPerDay, Degrees(node), Degrees(perigee));
  text += line;
}

std::string DataText(const Propagation& p) {
  std::string text = "# osculating: days node_deg perigee_deg\n";
  for (std::size_t k = 0; k < p.times.size(); ++k) AppendPoint(text, p.times[k], p.node[k], p.perigee[k]);
  text += "\n\n# averaged over each revolution: days node_deg perigee_deg\n";
  for (std::size_t k = 0; k < p.meanTimes.size(); ++k)
    AppendPoint(text, p.meanTimes[k], p.meanNode[k], p.meanPerigee[k]);
  return text;
}

std::string ScriptText(const Propagation& p, const DriftPanel& node, const DriftPanel& perigee) {
  char lines[512];
  const double perDay = SecondsPerDay * 180 / Pi;
  std::snprintf(lines, sizeof lines, "node(x) = %.12g + %.12g * x\nperigee(x) = %.12g + %.12g * x\n",
                Degrees(InterceptWithSlope(p.meanTimes, p.meanNode, node.rate)), node.rate * perDay,
                Degrees(InterceptWithSlope(p.meanTimes, p.meanPerigee, perigee.rate)), perigee.rate * perDay);
  std::string script =
      "# The drift of the node and perigee of a propagation against the predicted rates.\n"
      "# Written by seminar-secular; run in this folder as: gnuplot secular-drift.gp\n"
      "set encoding utf8\n"
      "pngterm = (strstrt(GPVAL_TERMINALS, \"pngcairo\") > 0) ? "
      "\"pngcairo enhanced size 1000,900 font 'Sans,11'\" : \"png enhanced size 1000,900\"\n"
      "eval(\"set terminal \" . pngterm)\n";
  script += "set output " + QuotedForGnuplot(DriftFigureName) + "\n";
  script += lines;
  script += "set multiplot layout 2,1\nset grid\nset key box opaque\nset xlabel \"time (days)\"\n";
  struct Panel {
    const char* function;
    const char* column;
    const char* label;
    const DriftPanel* drift;
  };
  const Panel panels[2] = {{"node", "2", "node Ω (degrees)", &node},
                           {"perigee", "3", "argument of perigee ω (degrees)", &perigee}};
  for (const Panel& panel : panels) {
    // The key where the line is not: above a falling line, below a rising one.
    script += panel.drift->rate < 0 ? "set key top right\n" : "set key bottom right\n";
    script += "set ylabel " + QuotedForGnuplot(panel.label) + "\n";
    script += panel.drift->notCompared.empty()
                  ? std::string("unset title\n")
                  : "set title " + QuotedForGnuplot("not compared: " + panel.drift->notCompared) + "\n";
    script += std::string("plot ") + QuotedForGnuplot(DataName) + " index 0 using 1:" + panel.column +
              " with lines lc rgb '#b0b0b0' title \"osculating\", " + QuotedForGnuplot(DataName) +
              " index 1 using 1:" + panel.column +
              " with points pt 7 ps 0.5 lc rgb '#1f5fbf' title \"average over each revolution\"";
    if (panel.drift->notCompared.empty()) {
      script += std::string(", ") + panel.function +
                "(x) with lines lw 2 lc rgb '#d03020' title \"predicted by the averaged series\"";
    }
    script += "\n";
  }
  script += "unset multiplot\nunset output\n";
  return script;
}

}  // namespace

FigureStatus DrawDriftFigure(const std::string& folder, const Propagation& propagation, const DriftPanel& node,
                             const DriftPanel& perigee, std::string& message) {
  return DrawGnuplotFigures(folder,
                            {{DataName, DataText(propagation)}, {ScriptName, ScriptText(propagation, node, perigee)}},
                            ScriptName, LogName, "the figure is", message);
}
