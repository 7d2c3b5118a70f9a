// Constants shared by the stages: the Earth radius r0 in kilometres and the
// angle conversions, each the Real80 value nearest the exact number.
#pragma once

#include "textio/real80.h"

inline constexpr Real80 EarthRadius = 6378.14L;                                  // r0, km
inline constexpr Real80 DegToRad = 0.0174532925199432957692369076848861271344L;  // pi/180
inline constexpr Real80 RadToDeg = 57.2957795130823208767981548141051703324L;    // 180/pi
inline constexpr Real80 HalfPi = 1.57079632679489661923132169163975144210L;      // pi/2
