// The gnuplot script that draws the figures: the choice of a logarithmic or
// linear axis, the floor for differences printed as zero, and one PNG and one
// SVG output per figure. Only numbers and this program's own texts go in.
#pragma once

#include <string>

#include "gnuplot/gnuplot_run.h"
#include "plot_figures.h"

// The y axis of a figure: logarithmic where the figure asks for it, where the
// values span decades or where a difference is printed as zero. Such a zero is
// drawn at `floor`: the figure's own (one for every figure of a check), or
// one decade below the smallest value or printed place.
struct AxisChoice {
  bool logarithmic;
  double floor;
  bool anyZero;
  bool allZero;
  double smallest;  // smallest non-zero value (0 when there is none)
  double largest;
};

AxisChoice ChooseAxis(const Figure& figure);

// The lines that every script starts with (encoding, terminals).
std::string ScriptPreamble();

// Appends the data blocks and plot commands of one figure; the outputs are
// figure.name + ".png" and ".svg" in gnuplot's working directory.
void AppendFigureScript(const Figure& figure, int number, std::string& script);
