// The index page: plain HTML with the figures in protocol order.
#include "index_page.h"

std::string EscapedForHtml(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string IndexPage(const IndexEntry* entries, int count, const std::string& protocolName,
                      const std::string& incomplete) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Seminar checks: plots of the protocol</title>\n"
      "<style>body{font-family:sans-serif;max-width:1240px;margin:1em auto;padding:0 1em}"
      "img{max-width:100%;border:1px solid #ccc}section{margin-bottom:2.5em}"
      ".absent{color:#a00}</style>\n</head>\n<body>\n"
      "<h1>Seminar checks: plots of the protocol</h1>\n"
      "<p>Source: " +
      EscapedForHtml(protocolName) +
      ". Every plot shows an absolute difference as the protocol prints it; a logarithmic "
      "axis is used where the values span orders of magnitude, and differences printed as "
      "zero are drawn as open symbols at a floor one decade below the smallest value or printed place.</p>\n";
  if (!incomplete.empty()) {
    page += "<p class=\"absent\">The protocol is incomplete: " + EscapedForHtml(incomplete) +
            ".</p>\n";
  }
  for (int i = 1; i <= count; ++i) {
    const IndexEntry& e = entries[i];
    if (e.outcome == FigureOutcome::NoData) continue;
    page += "<section>\n<h2>" + EscapedForHtml(e.title) + "</h2>\n";
    if (e.outcome == FigureOutcome::Built) {
      std::string name = EscapedForHtml(e.name);
      page += "<p>" + EscapedForHtml(e.explanation) + "</p>\n";
      page += "<a href=\"" + name + ".svg\"><img src=\"" + name + ".png\" alt=\"" +
              EscapedForHtml(e.title) + "\"></a>\n";
      page += "<p><a href=\"" + name + ".svg\">" + name + ".svg</a></p>\n";
    } else {
      page += "<p class=\"absent\">Not plotted: this check's section of the protocol is "
              "missing, cut off or malformed.</p>\n";
    }
    page += "</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}
