// The series in MathML, for the pages: the same terms as the LaTeX of
// series_latex.h, written as the browser's own mathematics so that a page is
// typeset as it is laid out, with no script, and a fraction is as large as
// the text around it.
#pragma once

#include <string>

#include "series_model.h"

// A <math> element around MathML content (the page's style sheet sets
// math-style: normal, so that fractions keep the size of the text).
std::string MathElement(const std::string& content);

// The left-hand side of block n with its "=".
std::string BlockLeftSideMathml(SeriesKind kind, int n);

// The whole term as series_latex.h's TermLatex writes it: sign, coefficient
// (the exact rational where the printed value agrees with it, else the
// printed decimal, underlined), the powers and the angle; a term of rate zero
// boxed where boxRateZero asks for it. A coefficient with fewer exact digits
// than printed sits in an mrow of class "inexact".
std::string TermMathml(SeriesKind kind, const ShownTerm& term, bool first, bool boxRateZero);

// The formula of a file's title (P_n(z), (p cos A)^n, ...).
std::string TitleMathml(SeriesKind kind);

// The index page's example: the zonal harmonic of degree 2 in the elements.
std::string ExampleMathml();
