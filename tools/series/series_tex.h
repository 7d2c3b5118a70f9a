// A LaTeX document of one result file: every block as a heading, its summary
// line and its series, broken over lines between terms, for pdflatex with
// amsmath alone.
#pragma once

#include <string>

#include "series_model.h"

std::string SeriesTexDocument(const ShownFile& file);
