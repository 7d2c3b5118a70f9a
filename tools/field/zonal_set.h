// A set of zonal coefficients of a planet's field, read from its small text
// file: mu (km^3/s^2), the reference radius (km), the source, J_2 ... J_N.
#pragma once

#include <cstddef>
#include <string>

inline constexpr int MostZonalDegree = 13;

struct ZonalSet {
  double mu = 0;      // km^3/s^2
  double radius = 0;  // km, the radius the J_n refer to
  std::string source;
  double J[MostZonalDegree + 1] = {};  // J[n], n = 2 ... highest
  int highest = 0;
};

enum class ZonalReadStatus { Read, CannotRead, Malformed };

// A zonal set holds some twenty short lines (the shipped one 425 bytes); a
// file of more than 64 KiB is none, and is refused before it is read.
inline constexpr std::size_t MaxZonalSetBytes = std::size_t{64} << 10;

// Reads the file under the shared reading rule (bounded_file.h: a regular
// file of at most MaxZonalSetBytes, else CannotRead with `error` "PATH: what"):
// `#` starts a comment; lines "mu VALUE", "radius VALUE",
// "source TEXT" once each, and "J N VALUE" once for each N = 2 ... highest
// (highest at most 13, no degree left out). Malformed: an unknown word, a
// number that does not read or is not finite, mu or radius not positive, a
// degree outside 2 ... 13, given twice or missing. `error` then names the
// file and line, the file's bytes and name escaped for a message.
ZonalReadStatus ReadZonalSet(const std::string& path, ZonalSet& set, std::string& error);

// The file name of the shipped set (the EGM-96 zonals), which each companion
// that reads it copies beside its program.
inline constexpr const char* ZonalsFileName = "egm96.zonals";

// The shipped set: beside the running program, else where the build found it
// (tools/secular/data).
std::string DefaultZonalsPath();
