// LegendreTableStage: rows of coefficients advanced by the three-term
// recurrence, each operation rounded to Real80 in the order of the formula.
#include "legendre/coefficient_table.h"

#include <cmath>

#include "legendre/table_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"

namespace {

CoefficientRows LegendreRows;

void ComputeDegree(int n) {
  CoefficientRows& r = LegendreRows;
  Real80 t = 1.0L / static_cast<Real80>(n);
  Real80 u = static_cast<Real80>(n - 1) * t;
  Real80 v = static_cast<Real80>(2 * n - 1) * t;
  for (int i = 0; i <= n - 2; ++i) r.Current[i] = (-u) * r.Older[i];
  for (int i = 1; i <= n; ++i) r.Current[i] = (v * r.Previous[i - 1]) + r.Current[i];
}

void WriteTableBlock(int n) {
  const CoefficientRows& r = LegendreRows;
  WriteHeaderLine(ResultFile, n, "   P(", ")(z)");
  WriteHeaderLine(ResultFile, (n + 2) / 2, "  terms ");
  for (int i = 0; i <= n; ++i) {
    if (std::fabs(r.Current[i]) > CoefficientThreshold) WriteTableLine(ResultFile, i, r.Current[i]);
  }
}

void MoveRowsOn(int n) {
  CoefficientRows& r = LegendreRows;
  for (int i = 0; i <= n; ++i) {
    r.Older[i] = r.Previous[i];
    r.Previous[i] = r.Current[i];
    r.Current[i] = 0.0L;
  }
}

}  // namespace

void LegendreTableStage() {
  CoefficientRows& r = LegendreRows;
  for (int i = 0; i < CoefficientRowSize; ++i) {
    r.Older[i] = 0.0L;
    r.Previous[i] = 0.0L;
    r.Current[i] = 0.0L;
  }
  r.Older[0] = 1.0L;
  r.Previous[1] = 1.0L;
  for (int n = 2; n <= HighestTableDegree; ++n) {
    ComputeDegree(n);
    WriteTableBlock(n);
    MoveRowsOn(n);
  }
}
