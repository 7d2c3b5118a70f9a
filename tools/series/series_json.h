// A JSON file of one result file: every block with its line and header, every
// term with its line, its integers, the printed coefficient as text and as a
// number, the exact rational as numerator and denominator, whether the two
// agree within the verifier's tolerance, and how many of the printed digits
// are exact.
#pragma once

#include <string>

#include "series_model.h"

std::string SeriesJson(const ShownFile& file);
