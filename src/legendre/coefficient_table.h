// The coefficients of the Legendre polynomials P_2 .. P_53 by the recurrence
// P_n = ((2n-1) z P_{n-1} - (n-1) P_{n-2}) / n, written as "lect0201.res".
#pragma once

#include "textio/channel.h"
#include "textio/real80.h"

inline constexpr int CoefficientRowSize = 54;  // entry i: coefficient of z^i
inline constexpr int HighestTableDegree = 53;

struct CoefficientRows {
  Real80 Older[CoefficientRowSize];     // P_{n-2}
  Real80 Previous[CoefficientRowSize];  // P_{n-1}
  Real80 Current[CoefficientRowSize];   // P_n being formed
};

// A coefficient is written only when its absolute value exceeds this (nearest 10^-6).
inline constexpr Real80 CoefficientThreshold = 1e-6L;

// Writes the 52 blocks n = 2..53 to `table`, a channel open for writing
// (`ResultFile` on "lect0201.res" in the pipeline).
void LegendreTableStage(TextChannel& table);
