// The page index.html of the plots folder: a list of contents linking every
// figure's section, every figure with its title, one line of explanation and
// its PNG (linked to the SVG), and a note for every figure whose input could
// not be drawn.
#pragma once

#include <string>
#include <vector>

#include "html/html_text.h"
#include "plot_figures.h"

struct IndexEntry {
  std::string name;
  std::string title;
  std::string explanation;
  std::string absence;  // why it is not drawn, for an incomplete input
  FigureOutcome outcome;
};

// The page's sources as paths relative to the page: the protocol, and the
// table of coefficient errors (empty when none was given), and the page of
// the typeset series beside the plots (empty when there is none).
struct IndexSources {
  std::string protocol;
  std::string errors;
  std::string series;
};

// notes: one sentence for each input that is incomplete or malformed.
std::string IndexPage(const std::vector<IndexEntry>& entries, const IndexSources& sources,
                      const std::vector<std::string>& notes);
