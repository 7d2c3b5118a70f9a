// Every value goes through nlohmann-json (its escaping: non-ASCII as \uXXXX,
// bytes that are not UTF-8 replaced by U+FFFD; its numbers: the shortest text
// that reads back as the same double); the layout is this file's: one block
// header and one term per line. Numerators and denominators are strings of
// decimal digits (they outgrow 64 bits in lect0201.res); "coefficient" is the
// printed value as the nearest double (strtod rounds to nearest; GMP's
// conversion of a rational would truncate).
#include "series_json.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json IntegerNames(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::LegendreTable: return {"i"};
    case SeriesKind::CosinePowers:
    case SeriesKind::LegendreOfPCosA:
    case SeriesKind::BinomialPowers: return {"j", "k"};
    case SeriesKind::ZonalSeries:
    case SeriesKind::IntegratedSeries: return {"position", "p", "e", "i", "u", "v"};
  }
  return Json::array();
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

std::string Text(const Json& value) { return value.dump(-1, ' ', true, Json::error_handler_t::replace); }

Json TermJson(SeriesKind kind, const ShownTerm& shown) {
  const SeriesTerm& t = *shown.term;
  Json json;
  json["line"] = t.line;
  Json integers = Json::array();
  for (int f = 0; f < t.integerCount; ++f) integers.push_back(t.integers[f]);
  json["integers"] = integers;
  json["coefficient_text"] = t.coefficientText;
  json["coefficient"] = std::strtod(t.coefficientText.c_str(), nullptr);
  if (shown.exactKnown) {
    json["exact"] = {{"numerator", shown.exact.get_num().get_str()}, {"denominator", shown.exact.get_den().get_str()}};
  } else {
    json["exact"] = nullptr;
  }
  json["agrees"] = shown.agrees;
  json["printed_digits"] = shown.printedDigits;
  if (shown.exactDigits >= 0) {
    json["exact_digits"] = shown.exactDigits;
  } else {
    json["exact_digits"] = nullptr;
  }
  if (IsElementSeries(kind)) json["rate_zero"] = shown.rateZero;
  if (kind == SeriesKind::IntegratedSeries) json["flag"] = t.tail.substr(0, 1);
  return json;
}

}  // namespace

std::string SeriesJson(const ShownFile& file) {
  const SeriesKind kind = file.info.kind;
  std::string json = "{\"file\": " + Text(file.info.name) + ",\n \"holds\": " + Text(file.info.title) +
                     ",\n \"term\": " + Text(Meaning(kind)) + ",\n \"n\": " + Text(file.info.blockWord) +
                     ",\n \"integers\": " + Text(IntegerNames(kind)) + ",\n \"blocks\": [";
  bool firstBlock = true;
  for (const ShownBlock& block : file.blocks) {
    json += std::string(firstBlock ? "" : ",") + "\n {\"n\": " + Text(block.block->degree) +
            ", \"line\": " + Text(block.block->headerLine) + ", \"header\": " + Text(block.block->header) +
            ", \"terms\": [";
    bool firstTerm = true;
    for (const ShownTerm& term : block.terms) {
      json += std::string(firstTerm ? "" : ",") + "\n  " + Text(TermJson(kind, term));
      firstTerm = false;
    }
    json += "]}";
    firstBlock = false;
  }
  return json + "\n]}\n";
}
