// The pages are static HTML with every formula in MathML, which the browser
// lays out with the text: a block is readable as soon as it is opened. A
// block named after the "#" (b13) opens and comes to the top of the window;
// "#all" opens every block.
#include "series_page.h"

#include "html/html_text.h"
#include "series_mathml.h"
#include "series_summary.h"

namespace {

// The terms of a chunk of a block's series (see BlockPart).
constexpr std::size_t ChunkTerms = 50;

// The class names have to match those in the markup: box, inexact and printed come from
// TermMathml, digits from TermPart, chunk, series and secular from BlockPart, absent from the
// index page.
const char* PageStyle() {
  return "<style>body{font-family:sans-serif;max-width:1240px;margin:1em auto;padding:0 1em;line-height:1.5}"
         "details{border-top:1px solid #ccc;padding:.3em 0}summary{cursor:pointer;font-weight:bold}"
         "summary span{font-weight:normal;color:#444}"
         "math{math-style:normal;font-family:'Latin Modern Math','STIX Two Math','DejaVu Math TeX Gyre',math;"
         "font-size:1.15em}"
         ".series,.secular{line-height:2.9}.series{margin:.5em 0 .5em 1em}"
         ".series math,.secular math{margin-right:.6em}"
         ".chunk{content-visibility:auto;contain-intrinsic-size:auto 560px}.box{border:1px solid #444;padding:.1em "
         ".3em}"
         ".inexact{background:#fdd}.printed{text-decoration:underline}"
         ".digits{font-size:.8em;color:#a00;margin-right:.8em;white-space:nowrap}"
         ".secular{margin-left:1em;color:#333}table{border-collapse:collapse}"
         "td,th{border:1px solid #ccc;padding:.2em .6em;text-align:left}.absent{color:#a00}"
         "td:nth-child(3){white-space:nowrap}nav a{margin-right:.5em}</style>\n";
}

// The formulas are the browser's own MathML, laid out with the page: nothing
// to typeset. The script opens the block that the address names (on load, on
// a followed link, on a link followed again) and brings it to the top of the
// window; the body's data-math counts the page's formulas and data-stacked
// tells whether the browser set a fraction's numerator above its denominator.
const char* PageScript() {
  // Following a link to the fragment already in the address fires no hashchange, hence the click
  // handler; its timeout lets the browser finish the click first. #all opens the blocks before
  // openNamed runs, which then finds no block of that id. data-stacked is set only if a fraction
  // is found in an open block or the header, since a folded one has no layout to measure.
  return "<script>\n"
         "(function(){\n"
         "function openNamed(){var d=location.hash.length>1&&document.getElementById(location.hash.slice(1));"
         "if(!d||d.tagName!=='DETAILS')return;d.open=true;d.scrollIntoView({block:'start'});}\n"
         "window.addEventListener('hashchange',openNamed);\n"
         "var links=document.querySelectorAll('nav a');\n"
         "for(var k=0;k<links.length;k++)links[k].addEventListener('click',function(e){"
         "if(e.currentTarget.hash===location.hash)setTimeout(openNamed,0);});\n"
         "if(location.hash==='#all'){var ds=document.querySelectorAll('details');"
         "for(var k=0;k<ds.length;k++)ds[k].open=true;}\n"
         "openNamed();\n"
         "var b=document.body,f=document.querySelector('details[open] mfrac, header mfrac');\n"
         "b.dataset.math=document.querySelectorAll('math').length;\n"
         "if(f&&f.children.length===2)b.dataset.stacked="
         "f.children[0].getBoundingClientRect().bottom<=f.children[1].getBoundingClientRect().top+0.5?1:0;\n"
         "})();\n"
         "</script>\n";
}

// Stops after the head: the html element stays open, and the caller writes the body and the
// closing tags. The title is plain text and is escaped here.
std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapedForHtml(title) +
         "</title>\n" + PageStyle() + "</head>\n";
}

// A term, and after it, where its printed text has fewer exact digits than it
// shows or no exact value, what the text is worth.
std::string TermPart(SeriesKind kind, const ShownTerm& term, bool first) {
  std::string part = MathElement(TermMathml(kind, term, first, true));
  if (!IsInexact(term)) return part;
  std::string note = "line " + std::to_string(term.term->line) + ": " + DigitsNote(term);
  if (!term.agrees) {
    // A term without an exact value never agrees, so exactKnown tells the two reasons apart. The
    // exact value is quoted as the file writes the term, before the factor (-1)^i that goes into
    // the typeset coefficient.
    note += term.exactKnown ? "; outside its tolerance, the exact value is " + term.exact.get_str()
                            : "; no closed form for these integers";
  }
  return part + "<span class=\"digits\">" + EscapedForHtml(note) + "</span>";
}

// What a file holds, its formula typeset.
std::string TypesetTitle(const SeriesKindInfo& info) {
  // titleAfter brings its own leading space or is empty, so none is added after the formula.
  return std::string(info.titleBefore) + " " + TitleMathml(info.kind) + info.titleAfter;
}

std::string PageName(const ShownFile& file) { return std::string(file.info.stem) + ".html"; }

// What the terms stand for, the marks and the sources, above the blocks.
std::string Notation(SeriesKind kind) {
  // The texts are literals that hold HTML tags, so they go out unescaped. The switch gives what
  // differs between the kinds; the passage on the marks after it is common to them and has to stay
  // in step with the classes TermMathml writes.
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
         "verifier's tolerance; an <span class=\"printed\">underlined</span> one is the printed decimal, "
         "which does not. A coefficient without a mark has every significant digit of its printed text exact "
         "(within half a unit of its last digit, the writer's 18 digits at most); a "
         "<span class=\"inexact\">shaded</span> one has fewer, and the line after it says how many.</p>\n";
}

std::string BlockPart(const ShownFile& file, const ShownBlock& block) {
  const SeriesKind kind = file.info.kind;
  int n = block.block->degree;
  // SeriesFilePage links to this id as #b followed by the degree, and the script looks it up, so
  // the spellings must change together.
  std::string id = "b" + std::to_string(n);
  // A block of exactly OpenBlockTerms terms is open and one more term folds it, which is what the
  // sentence above the blocks tells the reader.
  std::string part = "<details id=\"" + id + "\"" + (block.terms.size() <= OpenBlockTerms ? " open" : "") +
                     "><summary>" + Capitalised(file.info.blockWord) + " " + std::to_string(n) + " <span>(line " +
                     std::to_string(block.block->headerLine) + "): " + EscapedForHtml(BlockSummary(file, block)) +
                     "</span></summary>\n";
  std::string freeName = AngleFreeName(kind);
  if (!freeName.empty()) {
    part += "<p class=\"secular\">" + EscapedForHtml(Capitalised(freeName)) + ":";
    // Serves twice: the first term found is written without a plus, and if the flag is still true
    // after the loop there was none and the sum is written as 0.
    bool firstFree = true;
    for (const ShownTerm& term : block.terms) {
      if (!term.angleFree) continue;
      part += "\n" + MathElement(TermMathml(kind, term, firstFree, false));
      firstFree = false;
    }
    if (firstFree) part += "\n" + MathElement("<mn>0</mn>");
    part += "</p>\n";
  }
  // The terms in chunks that the browser lays out only when they come into
  // view, so that opening a block of thousands of terms costs a window's worth.
  part += "<div class=\"series\"><div class=\"chunk\">" + MathElement(BlockLeftSideMathml(kind, n));
  std::size_t inChunk = 0;
  for (const ShownTerm& term : block.terms) {
    // Tested before a term is written, so a further chunk is opened only when a term follows: 50
    // terms make one chunk, 51 make two, 120 make chunks of 50, 50 and 20.
    if (inChunk == ChunkTerms) {
      part += "</div>\n<div class=\"chunk\">";
      inChunk = 0;
    }
    // inChunk returns to 0 at the start of each chunk, so the address test is what picks out the
    // block's first term; without it a positive term opening the second chunk would lose its plus.
    part += "\n" + TermPart(kind, term, inChunk == 0 && &term == &block.terms.front());
    ++inChunk;
  }
  // An empty sum is written as 0, so that the equals sign has a right-hand side; PageFormulaCount
  // counts this formula too.
  if (block.terms.empty()) part += "\n" + MathElement("<mn>0</mn>");
  part += "</div></div>\n</details>\n";
  return part;
}

}  // namespace

// Has to be kept in step with BlockPart: one formula for the left-hand side and one per term, or a
// single 0 for an empty block, plus the angle-free terms where the kind has a name for them. A
// block of 3 terms with 1 entry from AngleFreeTerms gives 1 + 1 + 3 = 5. The formula in the page's
// heading is outside this count.
int PageFormulaCount(const ShownFile& file) {
  int count = 0;
  bool secular = !AngleFreeName(file.info.kind).empty();
  for (const ShownBlock& block : file.blocks) {
    if (secular) count += static_cast<int>(AngleFreeTerms(file, block).size());
    count += 1 + (block.terms.empty() ? 1 : static_cast<int>(block.terms.size()));
  }
  return count;
}

std::string SeriesFilePage(const ShownFile& file) {
  std::string title = std::string(file.info.name) + ": " + file.info.title;
  std::string page = Head(title);
  page += "<body data-formulas=\"" + std::to_string(PageFormulaCount(file)) + "\">\n<header>\n";
  // The links are relative and built from the stem, so the page and its other forms must lie in
  // one directory and share that stem.
  page += "<p><a href=\"index.html\">All the series</a> · <a href=\"" + std::string(file.info.stem) +
          ".tex\">LaTeX</a> · <a href=\"" + file.info.stem + ".py\">SymPy</a> · <a href=\"" + file.info.stem +
          ".json\">JSON</a></p>\n";
  // The heading can hold the formula in MathML, while the title element takes only plain text and
  // so uses the words of info.title.
  page += "<h1>" + std::string(file.info.name) + ": " + TypesetTitle(file.info) + "</h1>\n";
  page += "<p>" + std::to_string(file.blocks.size()) + " blocks, " + std::to_string(file.terms) + " terms, from " +
          file.info.name + " of the run. Blocks of more than " + std::to_string(OpenBlockTerms) +
          " terms are folded: a block's number below opens it.</p>\n";
  page += Notation(file.info.kind);
  page += "<nav>" + Capitalised(file.info.blockWord) + ":";
  for (const ShownBlock& block : file.blocks) {
    std::string n = std::to_string(block.block->degree);
    page += " <a href=\"#b" + n + "\">" + n + "</a>";
  }
  page += "</nav>\n</header>\n";
  for (const ShownBlock& block : file.blocks) page += BlockPart(file, block);
  // The script runs as soon as the browser reads it, so it must come after the links and blocks
  // that it looks up.
  page += PageScript();
  page += "</body>\n</html>\n";
  return page;
}

// The file pointers are followed without a test, so none may be null. An empty plotsPage leaves
// out the paragraph on the plots.
std::string SeriesIndexPage(const std::vector<const ShownFile*>& files, const std::vector<std::string>& notes,
                            const std::string& plotsPage) {
  std::string page = Head("Seminar series: the result files as mathematics");
  page += "<body>\n<header>\n<h1>Seminar series: the result files as mathematics</h1>\n";
  if (!plotsPage.empty()) {
    page += "<p>The checks of the protocol drawn: <a href=\"" + EscapedForHtml(plotsPage) + "\">plots</a>.</p>\n";
  }
  page +=
      "<p>Every block of every result file, typeset: one page per file, a large block folded until it is "
      "opened. Each file is also a LaTeX document, a SymPy module (one expression per block, exact "
      "Rationals) and a JSON file.</p>\n";
  // This puts a fraction into the header, which is what the script measures for data-stacked, as
  // the index page has no blocks.
  page += "<p>For example, the zonal harmonic of degree 2: " + ExampleMathml() + "</p>\n";
  for (const std::string& note : notes) page += "<p class=\"absent\">" + EscapedForHtml(note) + "</p>\n";
  page +=
      "<table>\n<tr><th>file</th><th>what it holds</th><th>blocks</th><th>terms</th>"
      "<th>outside the tolerance</th><th>fewer exact digits than printed</th><th>other forms</th></tr>\n";
  for (const ShownFile* file : files) {
    std::string stem = file->info.stem;
    // First and last follow the order of the blocks in the file and are not a minimum and maximum.
    // front and back need at least one block, so a file without blocks gives empty text here and
    // its cell shows 0 without a range.
    std::string first = file->blocks.empty() ? "" : std::to_string(file->blocks.front().block->degree);
    std::string last = file->blocks.empty() ? "" : std::to_string(file->blocks.back().block->degree);
    page += "<tr><td><a href=\"" + PageName(*file) + "\">" + file->info.name + "</a></td><td>" +
            TypesetTitle(file->info) + "</td><td>" + std::to_string(file->blocks.size()) +
            (file->blocks.empty() ? "" : " (" + std::string(file->info.blockWord) + " " + first + " … " + last + ")") +
            "</td><td>" + std::to_string(file->terms) + "</td><td>" + std::to_string(file->marked) + "</td><td>" +
            std::to_string(file->inexact) + "</td><td><a href=\"" + stem + ".tex\">LaTeX</a> · <a href=\"" + stem +
            ".py\">SymPy</a> · <a href=\"" + stem + ".json\">JSON</a></td></tr>\n";
  }
  page += "</table>\n</header>\n";
  // The same script serves both kinds of page; here its searches for blocks and navigation links
  // find nothing, and only the formula count and the fraction test have an effect.
  page += PageScript();
  page += "</body>\n</html>\n";
  return page;
}
