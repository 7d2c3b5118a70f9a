// The units the companions convert between: pi, the degree and the day.
// Each conversion rounds in the order it is written, since the printed digits
// of the companions depend on that order.
#pragma once

// pi rounded to the nearest double.
inline constexpr double Pi = 3.14159265358979323846;

// The seconds of a day of 24 hours.
inline constexpr double SecondsPerDay = 86400;

// Scale factors rounded once: the degrees of a radian, the radians of a degree.
inline constexpr double DegreesPerRadian = 180 / Pi;
inline constexpr double RadiansPerDegree = Pi / 180;

// An angle in radians in degrees: (radians * 180) / pi, the product rounded first.
constexpr double DegreesOfRadians(double radians) { return radians * 180 / Pi; }

// An angle in degrees in radians: (degrees * pi) / 180, the product rounded first.
constexpr double RadiansOfDegrees(double degrees) { return degrees * Pi / 180; }

// A rate in rad/s in degrees per day: ((rate * 86400) * 180) / pi, left to right.
constexpr double DegreesPerDay(double radiansPerSecond) { return radiansPerSecond * SecondsPerDay * 180 / Pi; }
