// The powers table x^0 .. x^53 used to evaluate polynomials read from the files.
#pragma once

#include "textio/real80.h"

inline constexpr int PowersTableSize = 54;

struct PowersTable {
  Real80 entry[PowersTableSize];  // entry[k] = x^k
};

// table[0] = 1; table[k] = x * table[k-1], each product rounded.
void FillPowersTable(Real80 x, PowersTable& table);

// The entry for a power read from a file; a power outside 0..53 ends the run
// with the range error 201.
Real80 PowerEntry(const PowersTable& table, int k);
