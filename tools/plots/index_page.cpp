// The index page: plain HTML with a list of contents and the figures in
// protocol order, its sources linked relative to the page so that the folder
// can be moved or served.
#include "index_page.h"

namespace {

// Builds the whole index page as one string, from the head and the source links through the notes
// and the contents to one section per figure. The entries are walked twice in the same order,
// first for the contents and then for the sections, and an entry's name joins the two as link
// target and section id. Texts taken from the arguments pass through EscapedForHtml, in Link or in
// place, while the fixed markup is appended as it stands.
std::string Link(const std::string& path) {
  std::string escaped = EscapedForHtml(path);
  return "<a href=\"" + escaped + "\">" + escaped + "</a>";
}

}  // namespace

std::string IndexPage(const std::vector<IndexEntry>& entries, const IndexSources& sources,
                      const std::vector<std::string>& notes) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Seminar checks: plots of the protocol</title>\n"
      "<style>body{font-family:sans-serif;max-width:1240px;margin:1em auto;padding:0 1em}"
      "img{max-width:100%;border:1px solid #ccc}section{margin-bottom:2.5em}"
      ".absent{color:#a00}nav ol{columns:2;padding-left:1.5em}</style>\n</head>\n<body>\n"
      "<h1>Seminar checks: plots of the protocol</h1>\n"
      "<p>Source: " +
      Link(sources.protocol) +
      (sources.errors.empty() ? std::string() : "; coefficient errors: " + Link(sources.errors)) +
      ". Every plot shows a difference as the protocol prints it: absolute, except the radius "
      "powers, whose differences are divided by the direct value, as their axis says. A "
      "logarithmic axis is used where the values span orders of magnitude or include zeros; "
      "differences printed as zero are drawn as open symbols at a floor, one for all the plots "
      "of a check, a decade below its smallest value or printed place.</p>\n";
  // An empty path means that there is no such page, so the paragraph is left out and no dead link
  // is written.
  if (!sources.series.empty()) {
    page += "<p>The series of the result files, typeset: " + Link(sources.series) + ".</p>\n";
  }
  for (const std::string& note : notes) {
    page += "<p class=\"absent\">" + EscapedForHtml(note) + "</p>\n";
  }
  page += "<nav>\n<h2>Contents</h2>\n<ol>\n";
  for (const IndexEntry& e : entries) {
    // The same outcome is skipped in the section loop below; the two tests must agree, or a
    // contents entry would point to an id that does not exist.
    if (e.outcome == FigureOutcome::NoData) continue;
    page += "<li><a href=\"#" + EscapedForHtml(e.name) + "\">" + EscapedForHtml(e.title) + "</a>" +
            (e.outcome == FigureOutcome::Built ? "" : " (not plotted)") + "</li>\n";
  }
  page += "</ol>\n</nav>\n";
  for (const IndexEntry& e : entries) {
    if (e.outcome == FigureOutcome::NoData) continue;
    page += "<section id=\"" + EscapedForHtml(e.name) + "\">\n<h2>" + EscapedForHtml(e.title) +
            "</h2>\n";
    if (e.outcome == FigureOutcome::Built) {
      // Escaped once for the image, both links and the link text. The files are expected beside
      // the page under the names that AppendFigureScript gives its outputs, name.png and name.svg.
      std::string name = EscapedForHtml(e.name);
      page += "<p>" + EscapedForHtml(e.explanation) + "</p>\n";
      page += "<a href=\"" + name + ".svg\"><img src=\"" + name + ".png\" alt=\"" +
              EscapedForHtml(e.title) + "\"></a>\n";
      page += "<p><a href=\"" + name + ".svg\">" + name + ".svg</a></p>\n";
    } else {
      page += "<p class=\"absent\">" + EscapedForHtml(e.absence) + "</p>\n";
    }
    page += "</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}
