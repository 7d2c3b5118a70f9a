// The series of the six result files as mathematics: what each file's terms
// stand for, each term's exact rational from the closed forms and whether the
// printed coefficient agrees with it within its tolerance, the terms of rate
// zero, and a summary of every block.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "exact_text/series_file.h"

enum class SeriesKind {
  LegendreTable,     // lect0201.res: c z^i in P_n(z)
  CosinePowers,      // lect0201.rez: c p^j cos kA in (p cos A)^n
  LegendreOfPCosA,   // lect0201.rep: c p^j cos kA in P_n(p cos A)
  BinomialPowers,    // lect0301.res: c p^j cos kA in (1 + p cos A)^n
  ZonalSeries,       // lect0301.rez: (r0/r)^(n-1) P_n(z/r) in the elements
  IntegratedSeries,  // lect0302.rez: its integral over v
};

struct SeriesKindInfo {
  SeriesKind kind;
  const char* name;       // the result file
  const char* stem;       // the name of its forms: lect0201_res.html, .tex, .py, .json
  const char* title;      // what its blocks are, in words
  const char* blockWord;  // "degree", "power" or "order"
  // The title typeset: words, a formula in LaTeX, words.
  const char* titleBefore;
  const char* titleFormula;
  const char* titleAfter;
};

// The six files in the order the seminar writes them.
const std::vector<SeriesKindInfo>& SeriesKinds();

// The element series (lect0301.rez, lect0302.rez): integers position, p, e, i, u, v.
bool IsElementSeries(SeriesKind kind);

// A term as the mathematics reads it.
struct ShownTerm {
  const SeriesTerm* term = nullptr;
  bool exactKnown = false;  // the closed forms give a value for its integers
  mpq_class exact;          // that value, as the file writes the term
  bool agrees = false;      // the printed coefficient lies within its tolerance of it
  // The coefficient as typeset: the exact value where it agrees, else the
  // printed one; in the element series times (-1)^i, so that the term reads
  // in sin i rather than -sin i.
  mpq_class shown;
  // The significant digits of the printed text that carry information (at
  // most 18: the writer pads with zeros after the 18th), and how many of them
  // are exact (-1 where no exact value is known); see ExactDigits.
  int printedDigits = 0;
  int exactDigits = -1;
  bool rateZero = false;   // element series: u + v = 0, constant along the orbit
  bool angleFree = false;  // no angle: k = 0, or u = v = 0 (the secular terms)
};

struct ShownBlock {
  const SeriesBlock* block = nullptr;
  std::vector<ShownTerm> terms;
  int largest = -1;  // the term of largest |coefficient|, -1 for an empty block
  int rateZeroTerms = 0;
  int angleFreeTerms = 0;
  int marked = 0;   // printed coefficients shown because they disagree
  int inexact = 0;  // coefficients with fewer exact digits than printed
};

struct ShownFile {
  SeriesKindInfo info;
  SeriesFile file;
  std::vector<ShownBlock> blocks;
  int terms = 0;
  int marked = 0;
  int inexact = 0;
};

// A term whose printed text has fewer exact digits than it prints, or whose
// exact value is not known.
bool IsInexact(const ShownTerm& term);

// The exact value of a term of block `degree` from the closed forms, with
// false where its integers lie outside every block the closed forms describe
// (a degree or exponent beyond 64, an element series' p other than 1 - n, a
// lect0302.rez flag other than the one its rate asks for).
bool ExactTermValue(SeriesKind kind, int degree, const SeriesTerm& term, mpq_class& exact);

// Whether the printed coefficient lies within the verifier's tolerance of `exact`.
bool PrintedAgrees(SeriesKind kind, int degree, const SeriesTerm& term, const mpq_class& exact);

// The significant digits of a coefficient's text that carry information: from
// its first non-zero digit to its last one printed, at most 18 (the writer
// keeps 18 significant digits and fills with zeros). A text of zeros counts
// one digit, its last: it says |value| < 1/2 unit of that place.
int PrintedDigits(const std::string& text);

// How many of those digits are exact: the largest k <= printed such that
// |value - exact| <= 1/2 unit of the k-th significant digit of the text (the
// usual count of correct significant digits, e.g. Higham, Accuracy and
// Stability of Numerical Algorithms, 2nd ed., sec. 1.2), the k-th digit's unit
// taken from the text's first non-zero digit (a text of zeros: its last
// decimal). value is the text's exact value.
int ExactDigits(const std::string& text, const mpq_class& value, const mpq_class& exact, int printed);

// The file read and judged term by term; `file.path` is kept for messages.
ShownFile ShowSeriesFile(const SeriesKindInfo& info, SeriesFile file);
