// A JSON file of one result file: every block with its line and header, every
// term with its line, its integers, the printed coefficient as text and as a
// number, the exact rational as numerator and denominator, and whether the two
// agree within the verifier's tolerance.
#pragma once

#include <string>

#include "series_model.h"

std::string SeriesJson(const ShownFile& file);

// A JSON string literal of the text: quotes, backslashes and every byte
// outside printable ASCII escaped as \u00XX of its value.
std::string JsonString(const std::string& text);
