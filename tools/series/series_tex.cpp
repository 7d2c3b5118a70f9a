// Each term is an inline formula of its own, so that TeX breaks a long series
// between terms, over as many lines and pages as it needs; a paragraph is
// closed every PARAGRAPH_TERMS terms to keep TeX's memory for one paragraph small.
#include "series_tex.h"

#include "series_latex.h"
#include "series_summary.h"

namespace {

// Assembles a LaTeX article as one string: the preamble, a heading, the totals with the notation
// of the file's kind, then the blocks in their order. BlockText puts the summary and, where the
// kind has angles, the part free of them before the full series. Formulas come from TermLatex and
// BlockLeftSide as ready LaTeX and go in unescaped; the summary sentence passes through TexText.
constexpr std::size_t ParagraphTerms = 200;

// Plain text for TeX: the few characters it treats specially, escaped.
std::string TexText(const std::string& text) {
  // One pass over the input, so the backslashes and braces added here are not escaped again: 50%
  // becomes 50\%. The empty braces after a command name end it, which keeps a following letter
  // from joining the name and a following space from being swallowed.
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\textbackslash{}"; break;
      case '&':
      case '%':
      case '$':
      case '#':
      case '_':
      case '{':
      case '}':
        escaped += '\\';
        escaped += c;
        break;
      case '~': escaped += "\\textasciitilde{}"; break;
      case '^': escaped += "\\textasciicircum{}"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Notation(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return "Each block is $P_n(z)$ as the table holds it.";
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers:
      return "$p$ and $A$ are formal: applied, $p = -\\sin i$ and $A = \\tilde{u} = u + 90^\\circ$ in the "
             "Legendre polynomials, $p = e$ and $A = v$ (or $p = -e$, $A = E$) in the powers of the radius.";
    case SeriesKind::ZonalSeries:
      return "$r_0$ is the Earth's equatorial radius, $p$ the orbit parameter, $e$ the eccentricity, $i$ the "
             "inclination, $\\tilde{u} = u + 90^\\circ$ ($u$ the argument of latitude), $v$ the true anomaly. "
             "The file's factor $(-\\sin i)^j$ is written $\\sin^j i$, its sign taken into the coefficient. A "
             "boxed term has the rate $k + k' = 0$: its angle $k(\\tilde{u} - v) = k(\\omega + 90^\\circ)$ does "
             "not move along the orbit.";
    case SeriesKind::IntegratedSeries:
      return "The integral over $v$ with $\\omega$ fixed ($d\\tilde{u}/dv = 1$): a term of rate $k + k' \\neq 0$ "
             "(flag S) is its coefficient, divided by the rate, times $\\sin(k\\tilde{u} + k'v)$; a boxed term of "
             "rate 0 (flag Z) keeps its coefficient and becomes $v\\cos(k\\tilde{u} + k'v)$. Powers and signs "
             "as in lect0301.rez.";
  }
  return "";
}

// After a term whose printed text has fewer exact digits than it shows, what
// the text is worth, and the exact value of one outside its tolerance.
std::string DigitsRemark(const ShownTerm& term) {
  if (!IsInexact(term)) return "";
  std::string note = "line " + std::to_string(term.term->line) + ": " + DigitsNote(term);
  std::string exact;
  if (!term.agrees && term.exactKnown) {
    mpq_class magnitude = abs(term.exact);
    exact = "; outside its tolerance, the exact value is $" + std::string(sgn(term.exact) < 0 ? "-" : "") +
            RationalLatex(magnitude) + "$";
  }
  return " {\\footnotesize[" + TexText(note) + exact + "]}";
}

std::string BlockText(const ShownFile& file, const ShownBlock& block) {
  const SeriesKind kind = file.info.kind;
  int n = block.block->degree;
  std::string heading = Capitalised(file.info.blockWord) + " " + std::to_string(n);
  std::string text = "\\subsection{" + heading + "}\\markright{" + heading + "}\n" + "Line " +
                     std::to_string(block.block->headerLine) + ": " + TexText(BlockSummary(file, block)) + ".\n";
  std::string freeName = AngleFreeName(kind);
  if (!freeName.empty()) {
    text += Capitalised(TexText(freeName)) + ":";
    for (const std::string& term : AngleFreeTerms(file, block)) text += "\n$" + term + "$";
    text += ".\n";
  }
  text += "\n\\noindent $" + BlockLeftSide(kind, n) + "$";
  std::size_t inParagraph = 0;
  bool first = true;
  for (const ShownTerm& term : block.terms) {
    if (inParagraph == ParagraphTerms) {
      text += "\n\n\\noindent";
      inParagraph = 0;
    }
    text += "\n$" + TermLatex(kind, term, first, true) + "$" + DigitsRemark(term);
    first = false;
    ++inParagraph;
  }
  if (block.terms.empty()) text += " $0$";
  text += "\n\n";
  return text;
}

// The running head: the file's name, and the blocks from the one in force
// at the top of the page (the first begun on it, on the first pages) to the
// last one begun on it, from LaTeX's marks.
std::string RunningHead(const ShownFile& file) {
  return "\\makeatletter\n"
         "\\def\\ps@series{\\let\\@mkboth\\@gobbletwo\\def\\@oddhead{\\small\\itshape " +
         std::string(file.info.name) +
         "\\hfil\\edef\\@tempa{\\TopMark{2e-right}}\\ifx\\@tempa\\@empty\\edef\\@tempa{\\FirstMark{2e-right}}\\fi"
         "\\edef\\@tempb{\\LastMark{2e-right}}\\ifx\\@tempa\\@tempb\\@tempb\\else\\@tempa\\ to "
         "\\MakeLowercase{\\@tempb}\\fi}"
         "\\def\\@oddfoot{\\hfil\\thepage\\hfil}\\let\\@evenhead\\@oddhead\\let\\@evenfoot\\@oddfoot}\n"
         "\\makeatother\n";
}

}  // namespace

std::string SeriesTexDocument(const ShownFile& file) {
  std::string doc = "% " + std::string(file.info.name) + " as LaTeX: " + file.info.title +
                    ", written by seminar-series.\n"
                    "% pdflatex " +
                    file.info.stem +
                    ".tex\n"
                    "\\documentclass[10pt]{article}\n\\usepackage{amsmath}\n"
                    "\\usepackage[hidelinks,bookmarksopen,bookmarksdepth=2,pdftitle={" +
                    file.info.name +
                    "}]{hyperref}\n"
                    "\\setlength{\\textwidth}{17cm}\\setlength{\\oddsidemargin}{-0.46cm}\n"
                    "\\setlength{\\textheight}{24.5cm}\\setlength{\\topmargin}{-1.5cm}\n"
                    "\\setlength{\\parindent}{0pt}\\setlength{\\parskip}{0.4em}\\renewcommand{\\baselinestretch}{1.3}\n"
                    // boxed terms keep clear of the lines above and below them
                    "\\setlength{\\lineskiplimit}{3pt}\\setlength{\\lineskip}{3pt}\n"
                    "\\setcounter{secnumdepth}{0}\n" +
                    RunningHead(file) + "\\pagestyle{series}\n\\begin{document}\n\\raggedright\n";
  doc += "\\section{\\texorpdfstring{" + std::string(file.info.name) + ": " + file.info.titleBefore + " $" +
         file.info.titleFormula + "$" + file.info.titleAfter + "}{" + file.info.name + "}}\n";
  doc += std::to_string(file.blocks.size()) + " blocks, " + std::to_string(file.terms) + " terms. " +
         Notation(file.info.kind) +
         " Every coefficient is the exact rational that its printed value agrees with within the verifier's "
         "tolerance; an underlined one is the printed decimal, which does not, and its exact value follows it. A "
         "coefficient without a remark has every significant digit of its printed text exact (within half a unit "
         "of its last digit, the writer's 18 digits at most); a remark in brackets after a term says how many of "
         "them are.\n\n\\tableofcontents\n\n";
  for (const ShownBlock& block : file.blocks) doc += BlockText(file, block);
  doc += "\\end{document}\n";
  return doc;
}
