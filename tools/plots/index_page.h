// The page index.html of the plots folder: every figure with its title, one
// line of explanation and its PNG (linked to the SVG), and a note for every
// figure whose check could not be drawn.
#pragma once

#include <string>

#include "plot_figures.h"

struct IndexEntry {
  std::string name;
  std::string title;
  std::string explanation;
  FigureOutcome outcome;
};

// entries[1..count]; protocolName is shown as the source; incomplete is the
// description of the sections that are missing (empty when none is).
std::string IndexPage(const IndexEntry* entries, int count, const std::string& protocolName,
                      const std::string& incomplete);

std::string EscapedForHtml(const std::string& text);
