// The pages are static HTML: each formula's LaTeX is the text of a span of
// class "f", which the page's script hands to KaTeX when its block is first
// shown (all at once, the folded blocks staying folded, with "#all" after the
// page's address); a block named after the "#" (b13) opens, typeset, as its
// link in the list of blocks is followed. The body then carries data-typeset,
// data-errors (the count of KaTeX's error elements) and data-ms, the time in
// milliseconds from the page's start to the last typesetting.
#include "series_page.h"

#include "html_text.h"
#include "series_latex.h"
#include "series_summary.h"

namespace {

// The class names are shared with the functions below and, for f, with the script's selectors, so
// renaming one means changing all of them. The rule for the third cell keeps the blocks column of
// the index table on one line, for example "30 (degree 1 … 30)".
const char* PageStyle() {
  return "<style>body{font-family:sans-serif;max-width:1240px;margin:1em auto;padding:0 1em;line-height:1.5}"
         "details{border-top:1px solid #ccc;padding:.3em 0}summary{cursor:pointer;font-weight:bold}"
         "summary span{font-weight:normal;color:#444}.series,.secular{line-height:2.4}.series{margin:.5em 0 .5em 1em}"
         ".series .f,.secular .f{white-space:nowrap;margin-right:.35em}.inexact{background:#fdd}"
         ".secular{margin-left:1em;color:#333}table{border-collapse:collapse}"
         "td,th{border:1px solid #ccc;padding:.2em .6em;text-align:left}.absent{color:#a00}"
         "td:nth-child(3){white-space:nowrap}nav a{margin-right:.5em}</style>\n";
}

// Renders the formulas of a part of the page once; counts what was typeset
// and KaTeX's error elements into the body's data attributes.
const char* PageScript() {
  // Must stand after the content, since it looks up the formulas and details elements as soon as
  // it runs. A span gets the class done before KaTeX replaces its text, because a second rendering
  // would read KaTeX's output as LaTeX. An opened block is worked off in slices of 150: 400
  // formulas take slices of 150, 150 and 100, with the browser free in between. The slice tests
  // done again because its list was taken earlier and another pass may have reached a span
  // meanwhile. Without KaTeX the LaTeX source stays visible and the typeset count stays 0.
  return "<script>\n"
         "(function(){\n"
         "var typeset=0;\n"
         "function count(){var b=document.body;b.dataset.typeset=typeset;"
         "b.dataset.errors=document.querySelectorAll('.katex-error').length;"
         "b.dataset.ms=Math.round(performance.now());}\n"
         "function typesetOne(f){f.classList.add('done');if(typeof katex==='undefined')return;\n"
         "  try{katex.render(f.textContent,f,{throwOnError:false});typeset++;}\n"
         "  catch(x){f.classList.add('katex-error');}}\n"
         "function render(root){\n"
         "  var fs=root.querySelectorAll('.f:not(.done)');\n"
         "  for(var k=0;k<fs.length;k++)typesetOne(fs[k]);\n"
         "  count();}\n"
         // An opened block is typeset a slice at a time, so that its first
         // lines show at once and the page answers while the rest follows.
         "function renderSoon(root){\n"
         "  var fs=root.querySelectorAll('.f:not(.done)'),next=0;\n"
         "  (function slice(){var end=Math.min(next+150,fs.length);\n"
         "    for(;next<end;next++)if(!fs[next].classList.contains('done'))typesetOne(fs[next]);\n"
         "    count();if(next<fs.length)setTimeout(slice,0);})();}\n"
         "var ds=document.querySelectorAll('details');\n"
         "for(var k=0;k<ds.length;k++){(function(d){\n"
         "  d.addEventListener('toggle',function(){if(d.open)renderSoon(d);});})(ds[k]);}\n"
         "function openNamed(){var d=location.hash.length>1&&document.getElementById(location.hash.slice(1));"
         "if(d&&d.tagName==='DETAILS'&&!d.open)d.open=true;}\n"
         "window.addEventListener('hashchange',openNamed);\n"
         "var parts=document.querySelectorAll(location.hash==='#all'?'body':'header, details[open]');\n"
         "for(var k=0;k<parts.length;k++)render(parts[k]);\n"
         "openNamed();\n"
         "count();\n"
         "})();\n"
         "</script>\n";
}

// The KaTeX script is loaded without defer or async, so it has run before PageScript at the end of
// the body asks for it. Both paths are relative: the katex folder has to lie beside the pages.
std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapedForHtml(title) +
         "</title>\n<link rel=\"stylesheet\" href=\"katex/katex.min.css\">\n"
         "<script src=\"katex/katex.min.js\"></script>\n" +
         PageStyle() + "</head>\n";
}

// Escaping protects characters such as & and < in the HTML; the script reads textContent, in which
// the entities are characters again, so KaTeX gets the LaTeX unchanged.
std::string Formula(const std::string& latex) { return "<span class=\"f\">" + EscapedForHtml(latex) + "</span>"; }

// A term whose printed coefficient is shown: marked, and its exact value
// (where the closed forms give one) in the span's title.
std::string InexactFormula(const std::string& latex, const ShownTerm& term) {
  // Both numbers here carry the sign of the file, while the formula has the sign of (-sin i)^i
  // taken in. A printed -1.5 with sin i to the first power is therefore typeset as 1.5, and its
  // title still says -1.5.
  std::string why =
      "line " + std::to_string(term.term->line) + ": printed " + term.term->coefficientText +
      (term.exactKnown ? ", the exact value is " + term.exact.get_str() : ", no closed form for these integers");
  return "<span class=\"f inexact\" title=\"" + EscapedForHtml(why) + "\">" + EscapedForHtml(latex) + "</span>";
}

// What a file holds, its formula typeset.
std::string TypesetTitle(const SeriesKindInfo& info) {
  // The words around the formula come from the fixed table in SeriesKinds and go in unescaped;
  // only the formula passes through Formula.
  return std::string(info.titleBefore) + " " + Formula(info.titleFormula) + info.titleAfter;
}

// The index links to this name, so the page has to be written under it; the links to the other
// forms are built from the same stem.
std::string PageName(const ShownFile& file) { return std::string(file.info.stem) + ".html"; }

// What the terms stand for, the marks and the sources, above the blocks.
std::string Notation(SeriesKind kind) {
  // The texts are HTML with their own tags and must not be escaped. The switch supplies what
  // differs by kind, and the sentence on exact and underlined coefficients is added for all of
  // them at the end.
  std::string text;
  switch (kind) {
    case SeriesKind::LegendreTable:
      text = "Each block is P<sub>n</sub>(z) as the table holds it, a polynomial in z.";
      break;
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers:
      text =
          "p and A are formal: applied, p = −sin i and A = ũ = u + 90° in the Legendre polynomials, "
          "p = e and A = v (or p = −e and A = E) in the powers of the radius.";
      break;
    case SeriesKind::ZonalSeries:
      text =
          "r<sub>0</sub> the Earth's equatorial radius, p the orbit parameter, e the eccentricity, i the "
          "inclination, ũ = u + 90° (u the argument of latitude), v the true anomaly. The file's factor "
          "(−sin i)<sup>j</sup> is written sin<sup>j</sup> i, its sign taken into the coefficient. "
          "A boxed term has the rate k + k′ = 0: its angle k(ũ − v) = k(ω + 90°) does not move along "
          "the orbit.";
      break;
    case SeriesKind::IntegratedSeries:
      text =
          "The integral over v with ω fixed (dũ/dv = 1): a term of rate k + k′ ≠ 0 (flag S) is its "
          "coefficient, divided by the rate, times sin(kũ + k′v); a boxed term of rate 0 (flag Z) keeps "
          "its coefficient and becomes v cos(kũ + k′v), secular for k = 0 and long-periodic in ω "
          "otherwise. Powers and signs as in lect0301.rez.";
      break;
  }
  return "<p>" + text +
         " Every coefficient is the exact rational that its printed value agrees with within the "
         "verifier's tolerance; an <span class=\"inexact\">underlined</span> one is the printed decimal, "
         "which does not.</p>\n";
}

std::string BlockPart(const ShownFile& file, const ShownBlock& block) {
  const SeriesKind kind = file.info.kind;
  int n = block.block->degree;
  // The id has to match the "#b" links that SeriesFilePage writes, as the script finds a block by
  // it: degree 13 gives b13. It is unique only as long as a file holds one block per degree.
  std::string id = "b" + std::to_string(n);
  // A block of exactly OpenBlockTerms terms is still open. The open attribute also decides what is
  // typeset on loading, since the script starts with the header and the open blocks and leaves the
  // rest until they are opened.
  std::string part = "<details id=\"" + id + "\"" + (block.terms.size() <= OpenBlockTerms ? " open" : "") +
                     "><summary>" + Capitalised(file.info.blockWord) + " " + std::to_string(n) + " <span>(line " +
                     std::to_string(block.block->headerLine) + "): " + EscapedForHtml(BlockSummary(file, block)) +
                     "</span></summary>\n";
  // A kind for which AngleFreeName gives no name has no line of angle-free terms. PageFormulaCount
  // makes the same test, so the two must change together.
  std::string freeName = AngleFreeName(kind);
  if (!freeName.empty()) {
    part += "<p class=\"secular\">" + EscapedForHtml(Capitalised(freeName)) + ":";
    for (const std::string& term : AngleFreeTerms(file, block)) part += "\n" + Formula(term);
    part += "</p>\n";
  }
  part += "<div class=\"series\">" + Formula(BlockLeftSide(kind, n));
  // Only the first term may drop its plus sign; TermLatex writes a minus in either case. A later
  // positive term starts with "+ ", so the spans read on as one sum.
  bool first = true;
  for (const ShownTerm& term : block.terms) {
    std::string latex = TermLatex(kind, term, first, true);
    // Both forms carry the class f and are typeset alike; the inexact one adds the background and
    // the title, while its underline is already in the LaTeX.
    part += "\n" + (term.agrees ? Formula(latex) : InexactFormula(latex, term));
    first = false;
  }
  // A block without terms reads as its left-hand side equal to 0 instead of ending at the equals
  // sign. PageFormulaCount counts this 0 as one formula.
  if (block.terms.empty()) part += "\n" + Formula("0");
  part += "</div>\n</details>\n";
  return part;
}

}  // namespace

// Counts the formulas that BlockPart writes, folded blocks included; the formula in the page's
// heading is not among them. Any change to the spans of BlockPart has to be repeated here.
int PageFormulaCount(const ShownFile& file) {
  int count = 0;
  bool secular = !AngleFreeName(file.info.kind).empty();
  for (const ShownBlock& block : file.blocks) {
    if (secular) count += static_cast<int>(AngleFreeTerms(file, block).size());
    // The 1 is the left-hand side. A block of 5 terms, 2 of them angle-free, in a kind that lists
    // these gives 2 + 1 + 5 = 8; an empty block gives 1 + 1 = 2.
    count += 1 + (block.terms.empty() ? 1 : static_cast<int>(block.terms.size()));
  }
  return count;
}

std::string SeriesFilePage(const ShownFile& file) {
  std::string title = std::string(file.info.name) + ": " + file.info.title;
  std::string page = Head(title);
  // The expected count stands in the body from the start, beside the data-typeset and data-errors
  // that the script adds, so the progress of the typesetting can be read from the page. Folded
  // blocks are in the expected number before they are typeset.
  page += "<body data-formulas=\"" + std::to_string(PageFormulaCount(file)) + "\">\n<header>\n";
  page += "<p><a href=\"index.html\">All the series</a> · <a href=\"" + std::string(file.info.stem) +
          ".tex\">LaTeX</a> · <a href=\"" + file.info.stem + ".py\">SymPy</a> · <a href=\"" + file.info.stem +
          ".json\">JSON</a></p>\n";
  page += "<h1>" + std::string(file.info.name) + ": " + TypesetTitle(file.info) + "</h1>\n";
  // The path is escaped because it comes from the run, unlike the name and stem, which are fixed
  // in SeriesKinds. The threshold printed is the constant that BlockPart folds by, so the sentence
  // stays true when it changes.
  page += "<p>" + std::to_string(file.blocks.size()) + " blocks, " + std::to_string(file.terms) + " terms, from " +
          EscapedForHtml(file.file.path) + ". Blocks of more than " + std::to_string(OpenBlockTerms) +
          " terms are folded: open one to typeset it.</p>\n";
  page += Notation(file.info.kind);
  page += "<nav>" + Capitalised(file.info.blockWord) + ":";
  // The links run in the order of the blocks in the file. Following one changes the address after
  // the "#", on which the script opens the block, and opening it starts the typesetting.
  for (const ShownBlock& block : file.blocks) {
    std::string n = std::to_string(block.block->degree);
    page += " <a href=\"#b" + n + "\">" + n + "</a>";
  }
  page += "</nav>\n</header>\n";
  for (const ShownBlock& block : file.blocks) page += BlockPart(file, block);
  page += PageScript();
  page += "</body>\n</html>\n";
  return page;
}

// Takes pointers to files already judged and reads only their summaries; the pointers must not be
// null. A result file that is not in the list has no row, and the notes are the place to say why.
std::string SeriesIndexPage(const std::vector<const ShownFile*>& files, const std::vector<std::string>& notes,
                            const std::string& plotsPage) {
  std::string page = Head("Seminar series: the result files as mathematics");
  page += "<body>\n<header>\n<h1>Seminar series: the result files as mathematics</h1>\n";
  // An empty name leaves the paragraph out, so the index never links to a page without a name.
  if (!plotsPage.empty()) {
    page += "<p>The checks of the protocol drawn: <a href=\"" + EscapedForHtml(plotsPage) + "\">plots</a>.</p>\n";
  }
  page +=
      "<p>Every block of every result file, typeset: one page per file, a large block folded until it is "
      "opened. Each file is also a LaTeX document, a SymPy module (one expression per block, exact "
      "Rationals) and a JSON file.</p>\n";
  // One formula to show at once that KaTeX is there.
  page += "<p>For example, the zonal harmonic of degree 2: <span class=\"f\">" +
          EscapedForHtml(
              "\\left(\\frac{r_0}{r}\\right) P_2\\!\\left(\\frac{z}{r}\\right) = \\frac{r_0}{p}"
              "\\left(1 + e\\cos v\\right)\\left(-\\frac{1}{2} + \\frac{3}{2}\\sin^2 i \\sin^2 u\\right)") +
          "</span></p>\n";
  // Notes are plain text and are escaped here, so a caller must not pass HTML. They stand before
  // the table.
  for (const std::string& note : notes) page += "<p class=\"absent\">" + EscapedForHtml(note) + "</p>\n";
  page +=
      "<table>\n<tr><th>file</th><th>what it holds</th><th>blocks</th><th>terms</th>"
      "<th>printed, not exact</th><th>other forms</th></tr>\n";
  for (const ShownFile* file : files) {
    std::string stem = file->info.stem;
    // front and back are undefined on an empty vector, so a file without blocks gets empty texts
    // here and no range in its row, just the count 0.
    std::string first = file->blocks.empty() ? "" : std::to_string(file->blocks.front().block->degree);
    std::string last = file->blocks.empty() ? "" : std::to_string(file->blocks.back().block->degree);
    page += "<tr><td><a href=\"" + PageName(*file) + "\">" + file->info.name + "</a></td><td>" +
            TypesetTitle(file->info) + "</td><td>" + std::to_string(file->blocks.size()) +
            (file->blocks.empty() ? "" : " (" + std::string(file->info.blockWord) + " " + first + " … " + last + ")") +
            "</td><td>" + std::to_string(file->terms) + "</td><td>" + std::to_string(file->marked) +
            "</td><td><a href=\"" + stem + ".tex\">LaTeX</a> · <a href=\"" + stem + ".py\">SymPy</a> · <a href=\"" +
            stem + ".json\">JSON</a></td></tr>\n";
  }
  // The table is closed inside the header on purpose: this page has no details elements, and on
  // loading the script typesets only the header and open blocks. Moved below the header, the
  // formulas in the table would stay LaTeX source unless the address ends in "#all".
  page += "</table>\n</header>\n";
  page += PageScript();
  page += "</body>\n</html>\n";
  return page;
}
