// The web pages of the series: index.html with every file's blocks and
// counts, and one page per result file with every block, by degree, in
// MathML, a large block folded until it is opened.
#pragma once

#include <string>
#include <vector>

#include "series_model.h"

// A block of more terms than this is folded when its page opens.
inline constexpr std::size_t OpenBlockTerms = 60;

// files: those that were read; notes: one sentence per file that was not;
// plotsPage: the plots' index relative to the page, empty for none.
std::string SeriesIndexPage(const std::vector<const ShownFile*>& files, const std::vector<std::string>& notes,
                            const std::string& plotsPage);

std::string SeriesFilePage(const ShownFile& file);

// The number of formulas (math elements) of a file's page.
int PageFormulaCount(const ShownFile& file);
