// What the mathematics puts into each result file: its blocks in order, each
// with its header and count lines and its terms, every term with the text of
// its integer fields and annotation, its exact coefficient and its tolerance.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "tolerances/coefficient_tolerances.h"

struct ExpectedTerm {
  std::string prefix;  // the integer fields before the coefficient
  std::string suffix;  // the text after the coefficient field
  mpq_class exact;
  Tolerance tolerance;
};

struct ExpectedBlock {
  int degree;  // the block's degree, power or order
  std::string header;
  std::string count;
  std::vector<ExpectedTerm> terms;
};

// name, content (what its coefficients are, for the report), width and
// decimals (the coefficient field F(width, decimals)) are those of ResultFiles.
struct ExpectedFile {
  std::string name;
  std::string content;
  int width;
  int decimals;
  std::vector<ExpectedBlock> blocks;
};

ExpectedFile ExpectedLegendreTable();     // lect0201.res
ExpectedFile ExpectedCosinePowers();      // lect0201.rez
ExpectedFile ExpectedLegendreOfPCosA();   // lect0201.rep
ExpectedFile ExpectedBinomialPowers();    // lect0301.res
ExpectedFile ExpectedZonalSeries();       // lect0301.rez
ExpectedFile ExpectedIntegratedSeries();  // lect0302.rez
