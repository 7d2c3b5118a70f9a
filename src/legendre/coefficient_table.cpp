// LegendreTableStage: rows of coefficients advanced by the three-term
// recurrence (legendre/legendre_recurrence.h), each block written as it is formed.
#include "legendre/coefficient_table.h"

#include <cmath>

#include "legendre/legendre_recurrence.h"
#include "legendre/table_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"

namespace {

CoefficientRows LegendreRows;

void WriteTableBlock(TextChannel& table, int n) {
  const CoefficientRows& r = LegendreRows;
  WriteHeaderLine(table, n, "   P(", ")(z)");
  // P_n holds only powers of the parity of n: 3 terms for n = 4 (0, 2, 4) and 3 for n = 5 (1, 3,
  // 5). Readers take exactly this many lines, so it must match what passes the threshold below.
  WriteHeaderLine(table, (n + 2) / 2, "  terms ");
  for (int i = 0; i <= n; ++i) {
    if (std::fabs(r.Current[i]) > CoefficientThreshold) WriteTableLine(table, i, r.Current[i]);
  }
}

void MoveRowsOn(int n) {
  CoefficientRows& r = LegendreRows;
  for (int i = 0; i <= n; ++i) {
    // Older takes P_{n-1} before Previous is overwritten with P_n.
    r.Older[i] = r.Previous[i];
    r.Previous[i] = r.Current[i];
    r.Current[i] = 0.0L;
  }
}

}  // namespace

void LegendreTableStage(TextChannel& table) {
  CoefficientRows& r = LegendreRows;
  for (int i = 0; i < CoefficientRowSize; ++i) {
    r.Older[i] = 0.0L;
    r.Previous[i] = 0.0L;
    r.Current[i] = 0.0L;
  }
  // P_0 = 1 and P_1 = z, the two rows that the step to n = 2 needs.
  r.Older[0] = 1.0L;
  r.Previous[1] = 1.0L;
  for (int n = 2; n <= HighestTableDegree; ++n) {
    LegendreRowStepByReciprocal(n, r.Older, r.Previous, r.Current);
    WriteTableBlock(table, n);
    MoveRowsOn(n);
  }
}
