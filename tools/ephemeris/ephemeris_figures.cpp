// The data and the script of the comparison's figures (km against hours, the
// first revolution against minutes) and the run of gnuplot.
#include "ephemeris_figures.h"

#include <cstdio>

#include "gnuplot/gnuplot_run.h"
#include "support/units.h"

namespace {

// These bare names serve twice: as the files handed to the gnuplot runner and inside the script's
// plot commands. The script gives no folder with them, so it finds its data only when gnuplot runs
// in the folder that holds both files.
constexpr const char* DifferenceData = "ephemeris-difference.dat";
constexpr const char* FirstRevolutionData = "ephemeris-first-revolution.dat";
constexpr const char* ScriptName = "ephemeris.gp";
constexpr const char* LogName = "ephemeris.log";

// The time comes from samples[k] and the differences from reference[k], so both lists must follow
// the same times in the same order, and samples must be at least as long as reference. A sample at
// t = 5400 s gives the abscissa 1.5.
std::string DifferenceText(const std::vector<EphemerisSample>& samples, const std::vector<ReferenceSample>& reference) {
  std::string text = "# hours radial_km along_track_km cross_track_km (theory less integration)\n";
  // A number in %.9g takes at most 16 characters, as in -1.23456789e-308, so four of them with
  // their separators need about 70 and a line is never cut.
  char line[128];
  for (std::size_t k = 0; k < reference.size(); ++k) {
    const TrackDifference& d = reference[k].difference;
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g\n", samples[k].t / 3600, d.radial, d.along, d.cross);
    text += line;
  }
  return text;
}

// Theory and integration are paired by index and the time is the theory's, so first.theory needs
// an entry for each one of first.reference.
std::string FirstRevolutionText(const FirstRevolution& first) {
  std::string text = "# minutes a_theory_km a_integration_km e_theory e_integration i_theory_deg i_integration_deg\n";
  char line[192];
  for (std::size_t k = 0; k < first.reference.size(); ++k) {
    // Twelve significant digits keep the small oscillations of the elements visible: with a near
    // 7000 km they resolve 1e-8 km.
    const OrbitElements &t = first.theory[k].osculating, &r = first.reference[k].osculating;
    std::snprintf(line, sizeof line, "%.9g %.12g %.12g %.12g %.12g %.12g %.12g\n", first.theory[k].t / 60, t.a, r.a,
                  t.e, r.e, DegreesOfRadians(t.i), DegreesOfRadians(r.i));
    text += line;
  }
  return text;
}

// The column numbers in this script are those written by DifferenceText and FirstRevolutionText; a
// column added or moved there must be followed here. Texts that vary, such as the orbit, go
// through QuotedForGnuplot so that they stay single gnuplot strings.
std::string ScriptText(const std::string& orbit) {
  std::string script =
      "# The comparison of the theory with the integration of Newton's equations.\n"
      "# Written by seminar-ephemeris; run in this folder as: gnuplot ephemeris.gp\n"
      "set encoding utf8\n"
      "pngterm = (strstrt(GPVAL_TERMINALS, \"pngcairo\") > 0) ? "
      "\"pngcairo enhanced size 1000,1000 font 'Sans,11'\" : \"png enhanced size 1000,1000\"\n"
      "eval(\"set terminal \" . pngterm)\n"
      "set grid\n";
  script += "set output " + QuotedForGnuplot(DifferenceFigureName) + "\n";
  script += "set multiplot layout 3,1 title " +
            QuotedForGnuplot("position of the theory less the integration's (" + orbit + ")") + "\n";
  script += "set xlabel \"time (hours)\"\n";
  // Each pair is a column of the difference data and its axis label; column 1 is the time in
  // hours.
  const char* parts[3][2] = {{"2", "radial (km)"}, {"3", "along-track (km)"}, {"4", "cross-track (km)"}};
  for (const auto& part : parts) {
    script += "set ylabel " + QuotedForGnuplot(part[1]) + "\nplot " + QuotedForGnuplot(DifferenceData) +
              " using 1:" + part[0] + " with lines lw 1.5 lc rgb '#1f5fbf' notitle\n";
  }
  // Unsetting the output closes the PNG, so the first figure is complete before the second one
  // begins.
  script += "unset multiplot\nunset output\n";
  script += "set output " + QuotedForGnuplot(FirstRevolutionFigureName) + "\n";
  script += "set multiplot layout 3,1 title " +
            QuotedForGnuplot("osculating elements over the first revolution (" + orbit + ")") + "\n";
  // The key in the top margin, where no curve runs under it.
  script += "set xlabel \"time (minutes)\"\nset key tmargin right horizontal\n";
  // Each row holds the theory's column, the integration's column and the label. The integration is
  // plotted first with a wide grey line, so the thin red line of the theory stays visible on top
  // where the two agree.
  const char* elements[3][3] = {{"2", "3", "a (km)"}, {"4", "5", "e"}, {"6", "7", "i (degrees)"}};
  for (const auto& element : elements) {
    script += "set ylabel " + QuotedForGnuplot(element[2]) + "\nplot " + QuotedForGnuplot(FirstRevolutionData) +
              " using 1:" + element[1] + " with lines lw 3 lc rgb '#b0b0b0' title \"integration\", " +
              QuotedForGnuplot(FirstRevolutionData) + " using 1:" + element[0] +
              " with lines lw 1.2 lc rgb '#d03020' title \"theory\"\n";
  }
  script += "unset multiplot\nunset output\n";
  return script;
}

}  // namespace

FigureStatus DrawEphemerisFigures(const std::string& folder, const std::string& orbit,
                                  const std::vector<EphemerisSample>& samples,
                                  const std::vector<ReferenceSample>& reference, const FirstRevolution& first,
                                  std::string& message) {
  // Both data texts and the script are built whole in memory before the runner receives them.
  return DrawGnuplotFigures(folder,
                            {{DifferenceData, DifferenceText(samples, reference)},
                             {FirstRevolutionData, FirstRevolutionText(first)},
                             {ScriptName, ScriptText(orbit)}},
                            ScriptName, LogName, "the figures are", message);
}
