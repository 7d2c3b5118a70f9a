// FillPowersTable: x^k by repeated multiplication, k = 0..53.
#include "legendre/powers_table.h"

#include "textio/fatal.h"

// Entry 0 is 1 even for x = 0.
void FillPowersTable(Real80 x, PowersTable& table) {
  table.entry[0] = 1.0L;
  for (int k = 1; k < PowersTableSize; ++k) table.entry[k] = x * table.entry[k - 1];
}

Real80 PowerEntry(const PowersTable& table, int k) {
  // The power comes from a file, so it is checked before it indexes the table.
  if (k < 0 || k >= PowersTableSize) FatalError(RangeError, OpIndexCheck);
  return table.entry[k];
}
