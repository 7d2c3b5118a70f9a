// The tolerance of every printed coefficient of the six result files: the
// rounding of its text, the bound of the 80-bit error of the computation that
// produced it, and the tolerances of the numbers it was built from.
#pragma once

#include "results/result_files.h"

// Both parts of a tolerance: computed bounds |value - exact| before the text
// was written; total adds the rounding of the text. Absolute values.
struct Tolerance {
  long double computed;
  long double total;
};

// The decimals that each file's coefficient text carries: F(45,16), F(45,20)
// (18 decimals at most) and F(30,16).
inline constexpr int TableDecimals = ResultFiles[LegendreTableFile].decimals;
inline constexpr int TermDecimals = ResultFiles[CosinePowersFile].decimals;
inline constexpr int SeriesDecimals = ResultFiles[ZonalSeriesFile].decimals;

// lect0201.res: the coefficient of z^i in P_n.
Tolerance LegendreTableTolerance(int n, int i);
// lect0201.rez: the coefficient of p^j cos(kA) in (p cos A)^j.
Tolerance CosinePowerTolerance(int j, int k);
// lect0301.res: the coefficient of p^j cos(kA) in (1 + p cos A)^m.
Tolerance BinomialPowerTolerance(int m, int j, int k);
// lect0201.rep: the coefficient of p^j cos(kA) in P_n(p cos A).
Tolerance LegendreOfPCosATolerance(int n, int j, int k);
// lect0301.rez: a term of the zonal series of degree n.
Tolerance ZonalTolerance(int n, int e, int i, int u, int v);
// lect0302.rez: the same term divided by its rate u + v (kept when the rate is 0).
Tolerance IntegratedTolerance(int n, int e, int i, int u, int v);

// The unit of the last digit that carries information: the printed unit, or
// the first power of ten above it that exceeds the tolerance (the digits below
// it are not determined by the computation and the printing).
long double LastInformativeUnit(long double magnitude, int decimals, long double tolerance);
