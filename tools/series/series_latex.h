// The series in LaTeX, as the guide writes them: a block's left-hand side and
// each term as a sign, a coefficient and its powers and angle, for pdflatex
// in the documents (the pages' MathML follows the same order, series_mathml.h).
#pragma once

#include <gmpxx.h>

#include <string>

#include "series_model.h"

// The angle k1 x1 + k2 x2 as text, each multiple written k, "times", the
// symbol (no 1, no 0 term, "-" for a negative second part): "2\\tilde{u} - v"
// with times "", "2*ut - v" with times "*".
std::string AngleText(int k1, const std::string& x1, int k2, const std::string& x2, const std::string& times);

// The magnitude of a coefficient: an integer, or \frac{numerator}{denominator}.
std::string RationalLatex(const mpq_class& magnitude);

// The left-hand side of block n with its "=".
std::string BlockLeftSide(SeriesKind kind, int n);

// The powers and angle of a term with its coefficient left out, e.g.
// \frac{r_0}{p}\, e \sin^{2} i \cos(2\tilde{u} - v); empty for a constant.
std::string MonomialLatex(SeriesKind kind, const SeriesTerm& term);

// The whole term: its sign (left out for the first term of a positive sum),
// the coefficient (left out when it is 1 before powers), the monomial. A
// printed coefficient that disagrees with the exact value is underlined; a
// term of rate zero is boxed where boxRateZero asks for it.
std::string TermLatex(SeriesKind kind, const ShownTerm& term, bool first, bool boxRateZero);
