// Writing the gnuplot script: data blocks in the script itself (no file names
// or texts from the protocol reach gnuplot), a logarithmic y axis where the
// differences span more than two decades or include printed zeros, and each
// figure drawn once as PNG and once as SVG.
#include "gnuplot_script.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double SpanForLogarithmic = 100.0;
constexpr int BottomMarginLines = 5;  // tic labels and x label, in character heights
constexpr int StyleCount = 8;
constexpr const char* Colours[StyleCount] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                             "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};
// Filled symbols for printed values, the open symbol of the same shape for
// printed zeros: circle, square, triangle, inverted triangle, diamond, pentagon.
constexpr int FilledSymbols[StyleCount] = {7, 5, 9, 11, 13, 15, 7, 5};
constexpr int OpenSymbols[StyleCount] = {6, 4, 8, 10, 12, 14, 6, 4};

std::string Number(const char* format, double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}

// Earlier series are drawn larger, so that coinciding points stay visible.
std::string SymbolSize(std::size_t series) {
  return Number("%.1f", 1.6 - 0.2 * static_cast<double>(series > 5 ? 5 : series));
}

std::string DecadeText(double x) {
  return "10^{" + Number("%.0f", std::round(std::log10(x))) + "}";
}

std::string BlockName(int figure, char kind, std::size_t series) {
  return "$f" + std::to_string(figure) + kind + std::to_string(series + 1);
}

// The title's first clause on a line of its own.
std::string TwoLineTitle(const std::string& title) {
  std::size_t colon = title.find(": ");
  if (colon == std::string::npos) return title;
  return title.substr(0, colon + 1) + "\n" + title.substr(colon + 2);
}

std::size_t ZeroCount(const FigureSeries& s) {
  std::size_t zeros = 0;
  for (double y : s.y) zeros += y == 0 ? 1 : 0;
  return zeros;
}

enum class BlockPoints { NonZero, ZerosAtFloor, All };

void AppendBlock(std::string& script, const std::string& name, const FigureSeries& s,
                 BlockPoints which, double floor) {
  script += name + " << EOD\n";
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    bool zero = s.y[i] == 0;
    if (which == BlockPoints::NonZero && zero) continue;
    if (which == BlockPoints::ZerosAtFloor && !zero) continue;
    double y = which == BlockPoints::ZerosAtFloor ? floor : s.y[i];
    script += Number("%.2f", s.x[i] + s.shift) + " " + Number("%.9e", y) + "\n";
  }
  script += "EOD\n";
}

}  // namespace

AxisChoice ChooseAxis(const Figure& figure) {
  AxisChoice axis{false, 0.0, false, false, 0.0, 0.0};
  int points = 0;
  for (const FigureSeries& series : figure.series) {
    for (double y : series.y) {
      ++points;
      if (y == 0) {
        axis.anyZero = true;
        continue;
      }
      if (axis.smallest == 0 || y < axis.smallest) axis.smallest = y;
      if (y > axis.largest) axis.largest = y;
    }
  }
  axis.allZero = points > 0 && axis.smallest == 0;
  if (points == 0) return axis;
  // printed zeros need a floor, which only a logarithmic axis has below its values
  axis.logarithmic =
      figure.logarithmic || axis.anyZero || axis.largest / axis.smallest > SpanForLogarithmic;
  if (figure.floor > 0) {
    axis.floor = figure.floor;
  } else {
    double lowest =
        axis.smallest > 0 && axis.smallest < figure.resolution ? axis.smallest : figure.resolution;
    axis.floor = std::pow(10.0, std::floor(std::log10(lowest)) - 1.0);
  }
  return axis;
}

std::string ScriptPreamble() {
  return "# Plots of the seminar's checks, drawn from the protocol probmain.txt.\n"
         "# Written by seminar-plots; run in this folder as: gnuplot plots.gp\n"
         "set encoding utf8\n"
         "pngterm = (strstrt(GPVAL_TERMINALS, \"pngcairo\") > 0) ? "
         "\"pngcairo enhanced size 1200,780 font 'Sans,11'\" : \"png enhanced size 1200,780\"\n"
         "svgterm = \"svg enhanced size 1200,780 font 'Sans,11' background rgb 'white'\"\n";
}

namespace {

struct XRange {
  int points;
  double low;
  double high;
};

// The data blocks of the figure's series: on a logarithmic axis the printed
// zeros go into a block of their own at the floor, on a linear one they stay at 0.
XRange AppendDataBlocks(const Figure& f, int number, const AxisChoice& axis, std::string& script) {
  bool separateZeros = axis.logarithmic && axis.anyZero;
  XRange range{0, 0, 0};
  for (std::size_t s = 0; s < f.series.size(); ++s) {
    const FigureSeries& series = f.series[s];
    for (double x : series.x) {
      if (range.points == 0 || x < range.low) range.low = x;
      if (range.points == 0 || x > range.high) range.high = x;
      ++range.points;
    }
    std::size_t zeros = separateZeros ? ZeroCount(series) : 0;
    BlockPoints main = separateZeros ? BlockPoints::NonZero : BlockPoints::All;
    if (series.y.size() > zeros) AppendBlock(script, BlockName(number, 's', s), series, main, 0);
    if (zeros > 0) {
      AppendBlock(script, BlockName(number, 'z', s), series, BlockPoints::ZerosAtFloor, axis.floor);
    }
  }
  return range;
}

void AppendSettings(const Figure& f, const AxisChoice& axis, const XRange& range,
                    std::string& script) {
  bool separateZeros = axis.logarithmic && axis.anyZero;
  script += "reset\n";
  script += "set title " + QuotedForGnuplot(TwoLineTitle(f.title)) + "\n";
  script += "set xlabel " + QuotedForGnuplot(f.xLabel) + "\n";
  script += "set ylabel " + QuotedForGnuplot(f.yLabel) + "\n";
  script += "set grid xtics ytics\n";
  script += "set offsets 0, 0, graph 0.04, 0\n";  // the highest points clear of the frame
  // the key below the plot in two columns; the bottom margin is made room for it
  int entries = (separateZeros ? 1 : 0) + (f.reference > 0 ? 1 : 0);
  for (const FigureSeries& series : f.series) entries += series.y.empty() ? 0 : 1;
  script += "set key below box Left reverse maxcols 2\n";
  script += "set bmargin " + std::to_string(BottomMarginLines + (entries + 1) / 2) + "\n";
  if (range.points > 0) {
    script += "set xrange [" + Number("%.0f", std::floor(range.low) - 1) + ":" +
              Number("%.0f", std::ceil(range.high) + 1) + "]\n";
  }
  if (axis.logarithmic) {
    script += "set logscale y 10\n";
    script += "set format y \"10^{%L}\"\n";
    if (axis.allZero) {
      // nothing above the floor: the axis reaches a decade above the printed
      // place, or above the reference line
      double top = f.reference > f.resolution ? f.reference : f.resolution;
      script +=
          "set yrange [" + Number("%.3e", axis.floor / 3) + ":" + Number("%.3e", 10 * top) + "]\n";
    } else if (axis.anyZero) {
      script += "set yrange [" + Number("%.3e", axis.floor / 3) + ":*]\n";
    }
  } else {
    script += "set yrange [0:*]\n";
  }
}

std::string Continued(const std::string& plot) { return plot.empty() ? "" : ", \\\n     "; }

// The plot command: per series its printed values (filled symbols) and its
// printed zeros (open symbols of the same colour), one key entry for the
// floor and the reference line, when the figure has them.
std::string PlotCommand(const Figure& f, int number, const AxisChoice& axis) {
  bool separateZeros = axis.logarithmic && axis.anyZero;
  std::string plot;
  for (std::size_t s = 0; s < f.series.size(); ++s) {
    const FigureSeries& series = f.series[s];
    std::size_t zeros = separateZeros ? ZeroCount(series) : 0;
    std::size_t style = s % StyleCount;
    std::string colour = std::string("lc rgb \"") + Colours[style] + "\"";
    std::string pointStyle = std::string(f.connect ? "linespoints lw 1.2" : "points") + " pt " +
                             std::to_string(FilledSymbols[style]) + " ps " + SymbolSize(s);
    std::string label = series.label;
    if (axis.allZero) label += "  (all printed as 0)";
    bool titled = false;
    if (series.y.size() > zeros) {
      plot += Continued(plot) + BlockName(number, 's', s) + " using 1:2 with " + pointStyle + " " +
              colour + " title " + QuotedForGnuplot(label);
      titled = true;
    }
    if (zeros > 0) {
      plot += Continued(plot) + BlockName(number, 'z', s) + " using 1:2 with points pt " +
              std::to_string(OpenSymbols[style]) + " ps " + SymbolSize(s) + " " + colour + " " +
              (titled ? std::string("notitle") : "title " + QuotedForGnuplot(label));
    }
  }
  if (plot.empty()) return plot;
  if (f.reference > 0) {
    plot += Continued(plot) + "(" + Number("%.3e", f.reference) +
            ") with lines dt 2 lw 1.5 lc rgb \"black\" title " + QuotedForGnuplot(f.referenceLabel);
  }
  if (separateZeros) {
    plot += Continued(plot) + "NaN with points pt 6 ps 1.1 lc rgb \"black\" title " +
            QuotedForGnuplot("open symbols: printed as 0, drawn at the floor " +
                             DecadeText(axis.floor));
  }
  return plot;
}

}  // namespace

void AppendFigureScript(const Figure& f, int number, std::string& script) {
  AxisChoice axis = ChooseAxis(f);
  script += "\n# ---- figure " + std::to_string(number) + ": " + f.name + "\n";
  XRange range = AppendDataBlocks(f, number, axis, script);
  AppendSettings(f, axis, range, script);
  std::string plot = PlotCommand(f, number, axis);
  if (plot.empty()) {
    script += "unset key\n";
    script += "unset logscale y\n";
    script += "set label 1 " + QuotedForGnuplot(f.emptyNote) + " at graph 0.5,0.5 center\n";
    plot = "[0:1] [0:1] NaN notitle";
  }
  script += "eval(\"set terminal \" . pngterm)\n";
  script += "set output " + QuotedForGnuplot(f.name + ".png") + "\n";
  script += "plot " + plot + "\n";
  script += "eval(\"set terminal \" . svgterm)\n";
  script += "set output " + QuotedForGnuplot(f.name + ".svg") + "\n";
  script += "replot\n";
  script += "unset output\n";
}
