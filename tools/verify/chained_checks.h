// The files that the seminar builds from numbers it read back, checked
// against the exact result of its arithmetic on the printed numbers it read:
// lect0201.rep from lect0201.res and lect0201.rez, lect0301.rez from
// lect0201.rep and lect0301.res, lect0302.rez from lect0301.rez. Each
// tolerance is the rounding of the program's own steps and of the text.
#pragma once

#include <vector>

#include "file_checks.h"

// One coefficient as a check of this kind compared it: its line, the exact
// result of the program's arithmetic on the printed inputs, the tolerance of
// the printed coefficient about it, and whether that arithmetic is exact in
// 80 bits (no step rounds). Given back when the checks are handed a vector.
struct PrintedStepRow {
  int line;
  mpq_class exact;
  long double tolerance;
  bool computedExactly;
};

// Each coefficient of P_n(p cos A): the coefficient of z^j read from
// lect0201.res times that of p^j cos(kA) read from lect0201.rez, one
// rounded product; the constant term the number read.
CheckResult LegendreOfPCosAFromPrinted(const FileWalk& table, const FileWalk& cosinePowers, const FileWalk& legendre,
                                       std::vector<PrintedStepRow>* rows = nullptr);

// Each term of the zonal series of degree n: the coefficient of p^i cos(uA)
// read from block n of lect0201.rep times that of p^e cos(|v|A) read from
// block n - 1 of lect0301.res, one rounded product, halved (exactly) for a
// pair whose two angles are present.
CheckResult ZonalFromPrinted(const FileWalk& legendre, const FileWalk& binomialPowers, const FileWalk& zonal,
                             std::vector<PrintedStepRow>* rows = nullptr);

// Each term of lect0302.rez against the term of lect0301.rez it comes from:
// the same integers, the flag its rate u + v asks for, and the coefficient
// read divided by the rate (one rounding; kept for rate 0).
CheckResult CarriedOverCheck(const FileWalk& zonal, const FileWalk& integrated,
                             std::vector<PrintedStepRow>* rows = nullptr);
