// One term per line. Numerators and denominators are strings of decimal
// digits (they outgrow 64 bits in lect0201.res); "coefficient" is the printed
// value as the nearest double (strtod rounds to nearest; GMP's conversion
// of a rational would truncate).
#include "series_json.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The names pair by position with the "integers" array that TermJson writes, so their order has to
// follow SeriesTerm::integers: in the element series index 1 is p, and 4 and 5 are u and v. The
// text is already a JSON array, so SeriesJson inserts it without JsonString.
const char* IntegerNames(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return "[\"i\"]";
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers: return "[\"j\", \"k\"]";
    case SeriesKind::ZonalSeries:
    case SeriesKind::IntegratedSeries: return "[\"position\", \"p\", \"e\", \"i\", \"u\", \"v\"]";
  }
  return "[]";
}

// In the element formulas one letter can stand for a quantity and for the integer of that name: in
// (p/r0)^p the base holds the orbit's p and the exponent is the integer p.
const char* Meaning(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return "coefficient * z^i";
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers: return "coefficient * p^j * cos(k*A)";
    case SeriesKind::ZonalSeries: return "coefficient * (p/r0)^p * e^e * (-sin i)^i * cos(u*(u+90deg) + v*v)";
    case SeriesKind::IntegratedSeries:
      return "flag S: coefficient * (p/r0)^p * e^e * (-sin i)^i * sin(u*(u+90deg) + v*v); "
             "flag Z: the same with v * cos(...)";
  }
  return "";
}

// Seventeen significant digits give back the same double when the text is read again; the longest
// such text, with sign and exponent, stays well below 40 characters.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string TermJson(SeriesKind kind, const ShownTerm& shown) {
  const SeriesTerm& t = *shown.term;
  std::string json = "{\"line\": " + std::to_string(t.line) + ", \"integers\": [";
  for (int f = 0; f < t.integerCount; ++f) json += (f == 0 ? "" : ", ") + std::to_string(t.integers[f]);
  json += "], \"coefficient_text\": " + JsonString(t.coefficientText) +
          ", \"coefficient\": " + Number(std::strtod(t.coefficientText.c_str(), nullptr)) + ", \"exact\": ";
  // The value is null when ExactTermValue gave none; ShowSeriesFile then leaves agrees false as
  // well.
  if (shown.exactKnown) {
    json += "{\"numerator\": \"" + shown.exact.get_num().get_str() + "\", \"denominator\": \"" +
            shown.exact.get_den().get_str() + "\"}";
  } else {
    json += "null";
  }
  json += std::string(", \"agrees\": ") + (shown.agrees ? "true" : "false");
  if (IsElementSeries(kind)) json += std::string(", \"rate_zero\": ") + (shown.rateZero ? "true" : "false");
  // substr from position 0 is valid on an empty tail, so a missing flag becomes an empty string.
  if (kind == SeriesKind::IntegratedSeries) json += ", \"flag\": " + JsonString(t.tail.substr(0, 1));
  return json + "}";
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string SeriesJson(const ShownFile& file) {
  const SeriesKind kind = file.info.kind;
  std::string json = "{\"file\": " + JsonString(file.info.name) + ",\n \"holds\": " + JsonString(file.info.title) +
                     ",\n \"term\": " + JsonString(Meaning(kind)) + ",\n \"n\": " + JsonString(file.info.blockWord) +
                     ",\n \"integers\": " + IntegerNames(kind) + ",\n \"blocks\": [";
  bool firstBlock = true;
  for (const ShownBlock& block : file.blocks) {
    // The comma goes before an element, not after it, so none trails the last block and a file
    // without blocks still closes as an empty array.
    json += std::string(firstBlock ? "" : ",") + "\n {\"n\": " + std::to_string(block.block->degree) +
            ", \"line\": " + std::to_string(block.block->headerLine) +
            ", \"header\": " + JsonString(block.block->header) + ", \"terms\": [";
    bool firstTerm = true;
    for (const ShownTerm& term : block.terms) {
      json += std::string(firstTerm ? "" : ",") + "\n  " + TermJson(kind, term);
      firstTerm = false;
    }
    json += "]}";
    firstBlock = false;
  }
  return json + "\n]}\n";
}
