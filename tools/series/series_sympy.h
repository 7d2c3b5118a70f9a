// A SymPy module of one result file: a function per block that returns its
// series as one expression with exact Rationals, and BLOCKS, the functions
// by degree, power or order.
#pragma once

#include <string>

#include "series_model.h"

std::string SeriesSympyModule(const ShownFile& file);
