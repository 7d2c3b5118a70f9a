// The summary of a block, in words that a reader of the guide recognises.
#include "series_summary.h"

#include <cstdio>

#include "series_latex.h"

std::string DigitsNote(const ShownTerm& term) {
  std::string printed = term.term->coefficientText;
  // A negative exactDigits means that no exact value is known, so no count of digits is given.
  if (term.exactDigits < 0) return "printed " + printed + ", no exact value for its integers";
  return "printed " + printed + ", " + std::to_string(term.exactDigits) + " of " + std::to_string(term.printedDigits) +
         " digits exact";
}

std::string ShortDecimal(const mpq_class& value) {
  char text[40];
  // The value passes through a double, so the text is for display only; six significant digits
  // with sign and exponent fit the buffer easily.
  std::snprintf(text, sizeof text, "%.6g", value.get_d());
  return text;
}

std::string Capitalised(std::string word) {
  // Only a to z are changed, whatever the locale; an empty word or one that starts with another
  // character comes back as it was.
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// An empty name makes BlockText leave out the whole line on the angle-free part.
std::string AngleFreeName(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return "";
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers: return "the mean over A (the terms with k = 0)";
    case SeriesKind::ZonalSeries: return "the secular part (the terms in which neither u nor v appears)";
    case SeriesKind::IntegratedSeries:
      return "the secular part (the Z terms in which u appears nowhere and v only as the factor v: they grow with v)";
  }
  return "";
}

std::string BlockSummary(const ShownFile& file, const ShownBlock& block) {
  std::string line = std::to_string(block.terms.size()) + (block.terms.size() == 1 ? " term" : " terms");
  // A negative index means that the block has no largest term. The index counts from 0 and the
  // text from 1: index 2 reads "term 3".
  if (block.largest >= 0) {
    const ShownTerm& largest = block.terms[static_cast<std::size_t>(block.largest)];
    line += "; largest coefficient " + ShortDecimal(largest.shown) + " (term " + std::to_string(block.largest + 1) +
            ", line " + std::to_string(largest.term->line) + ")";
  }
  if (IsElementSeries(file.info.kind)) {
    // The two counts can differ: a term in cos(u - v) has rate zero, yet it still holds an angle.
    line += "; " + std::to_string(block.rateZeroTerms) + " of rate zero, " + std::to_string(block.angleFreeTerms) +
            " secular";
  }
  if (block.marked > 0) {
    line += "; " + std::to_string(block.marked) + " printed coefficient" + (block.marked == 1 ? "" : "s") +
            " outside the tolerance";
  }
  if (block.inexact == 0) {
    line += "; every printed digit exact";
  } else {
    line += "; " + std::to_string(block.inexact) + " printed with fewer exact digits than shown (marked)";
  }
  return line;
}

std::vector<std::string> AngleFreeTerms(const ShownFile& file, const ShownBlock& block) {
  std::vector<std::string> terms;
  for (const ShownTerm& term : block.terms) {
    // The sign rule follows the first term kept, not the first of the block, so a leading plus is
    // dropped even when earlier terms were skipped. The last argument leaves out the box around
    // terms of rate zero.
    if (term.angleFree) terms.push_back(TermLatex(file.info.kind, term, terms.empty(), false));
  }
  // Without this the LaTeX line would end in a name and a colon with no formula after it.
  if (terms.empty()) terms.push_back("0");
  return terms;
}
