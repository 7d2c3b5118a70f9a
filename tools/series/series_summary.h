// The short line of every block in words (its terms, its largest coefficient,
// its terms of rate zero and free of the angles) and the name of its part
// free of the angles: shared by the page and the LaTeX documents.
#pragma once

#include <string>
#include <vector>

#include "series_model.h"

// "7 terms; largest coefficient 1.5 (term 3); 3 of rate zero; 1 marked".
std::string BlockSummary(const ShownFile& file, const ShownBlock& block);

// What the terms free of the angles are in this file ("the secular part",
// "the mean over A"); empty where a block has no angle (lect0201.res).
std::string AngleFreeName(SeriesKind kind);

// The LaTeX of the terms free of the angles, one per term ("0" alone when none).
std::vector<std::string> AngleFreeTerms(const ShownFile& file, const ShownBlock& block);

// The word with its first letter in capitals.
std::string Capitalised(std::string word);

// What a coefficient's printed text is worth: "printed -7.878056713564243600,
// 4 of 18 digits exact" (the significant digits that carry information).
std::string DigitsNote(const ShownTerm& term);

// The text of a rational to six significant digits, e.g. "-999.037".
std::string ShortDecimal(const mpq_class& value);
