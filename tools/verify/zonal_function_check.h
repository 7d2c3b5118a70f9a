// The zonal series of lect0301.rez as functions: each block summed at a dozen
// points of the elements, with its printed coefficients taken exactly, against
// (r0/r)^(n-1) P_n(z/r) computed directly in high precision.
#pragma once

#include "file_checks.h"

CheckResult ZonalFunctionCheck(const FileWalk& zonal);
