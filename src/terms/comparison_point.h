// The point of one sample of the series comparison, apart from its text: the
// series P_n(p cos A) of "lect0201.rep" taken at p = -sin i and A = u + pi/2,
// where p cos A = sin i sin u = z/r, the argument of the recurrence.
#pragma once

#include <cstdint>

#include "textio/real80.h"

struct ComparisonPoint {
  Real80 z;  // z/r = sin i sin u
  Real80 p;  // -sin i
  Real80 A;  // u + pi/2, radians
};

// For inclination iDeg and argument of latitude uDeg in whole degrees:
// s = sin(iDeg DegToRad), u = uDeg DegToRad, z = s sin u, p = -s, A = u + HalfPi.
ComparisonPoint ComparisonPointOf(std::uint16_t iDeg, std::uint16_t uDeg);
