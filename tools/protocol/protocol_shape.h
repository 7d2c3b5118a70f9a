// The shape of a whole protocol as the pipeline writes it: the lines of every
// section, the groups (samples, checks, variants) and their lines, the degrees
// and powers they run over. The one place of these counts for every reader.
#pragma once

namespace protocol_shape {

inline constexpr int TableLines = 52;        // the table at z = ±1 and its generating function: degrees 2..53
inline constexpr int RecurrenceLines = 254;  // the endpoint values and the generating function: degrees 2..255
inline constexpr int FirstDegree = 2;
inline constexpr int Samples = 5;       // the series against the recurrence
inline constexpr int SampleLines = 49;  // degrees 2..50
inline constexpr int Orbits = 6;
inline constexpr int ChecksPerOrbit = 6;                      // angles of a radius check, variants of an orbit
inline constexpr int RadiusChecks = Orbits * ChecksPerOrbit;  // 36 of each kind of anomaly
inline constexpr int RadiusFirstPower = 1;
inline constexpr int RadiusLastPower = 50;
inline constexpr int ZonalDegrees = 12;                   // the zonal build's summary lines: degrees 2..13
inline constexpr int ZonalTableLastDegree = 5;            // the zonal tables echoed: degrees 2..5
inline constexpr int Variants = Orbits * ChecksPerOrbit;  // 36
inline constexpr int VariantFirstDegree = 2;
inline constexpr int VariantLastDegree = 13;
inline constexpr int IntegrationOrders = 10;  // orders 2..11
inline constexpr int EchoedLastOrder = 4;     // the integrated terms echoed: orders 2..4
inline constexpr int MaximumIntegrationOrder = 11;

}  // namespace protocol_shape
