// Series in the orbital elements: the term coefficient * (p/r0)^p * e^e *
// (-sin i)^i * cos(u*u~ + v*v) with u~ = u + 90 deg, the 3500-slot series
// blocks, and the index that locates each degree's block in the two term lists.
#pragma once

#include <cstdint>

#include "textio/real80.h"

struct ElementTerm {
  std::int8_t p;       // exponent of p/r0 (1 - n in a zonal series)
  std::int8_t e;       // exponent of the eccentricity
  std::int8_t i;       // exponent of -sin i
  std::int8_t u;       // multiple of u~ = u + 90 deg
  std::int8_t v;       // multiple of the true anomaly
  Real80 coefficient;  // numerical factor
  char kind;           // 'C' as read, 'S' sine term, 'Z' rate zero (integration only)
};

inline constexpr int SeriesCapacity = 3500;

// Positions 1..count of one block of SeriesCapacity terms.
struct ElementSeries {
  ElementTerm* block = nullptr;
  std::uint16_t count = 0;
};

extern ElementSeries FactorA;      // P_n(z/r): p = e = v = 0
extern ElementSeries FactorB;      // (r0/r)^(n-1): i = u = 0, p = 1 - n
extern ElementSeries ZonalSeries;  // FactorA x FactorB

// Row 1 locates the blocks of ListA (from the Legendre file), row 2 those of
// ListB (from the radius-power file). Entry n (headers 1..14) is the number of
// terms before the block with header n; row 0 and entry 0 are not used.
inline constexpr int DegreeIndexRows = 2;
inline constexpr int DegreeIndexHeaders = 14;
extern std::uint16_t DegreeIndex[DegreeIndexRows + 1][DegreeIndexHeaders + 1];

// Entry n of a row (1..2, 1..14); anything else ends the run with error 201.
std::uint16_t& DegreeEntry(int row, int header);
// Every entry 0, as at the start of the program.
void ClearDegreeIndex();

// ListA, ListB (5000 terms each), FactorA, FactorB, ZonalSeries (3500 each),
// in this order; error 203 when a block cannot be had.
void AllocateZonalBlocks();
// The five blocks in the reverse order. A block that is not held is passed
// over, so this also gives back what is left after a FatalError unwound out
// of the zonal stage, and does nothing when no block is held.
void ReleaseZonalBlocks();

// Position 1..SeriesCapacity of a series; outside it the range error 201.
ElementTerm& SeriesAt(ElementSeries& series, int position);
// Count + 1 and the term stored there; past SeriesCapacity the range error 201.
void PushElementTerm(ElementSeries& series, const ElementTerm& term);

// Fills FactorA with the block of header n of ListA and FactorB with the
// block of header n - 1 of ListB (n = 2..13). A block reaching past the terms
// stored in its list, or larger than a series, ends the run with error 201.
void BuildFactors(std::uint8_t n);

// ZonalSeries := FactorA x FactorB by cos x cos y = (cos(x-y) + cos(x+y))/2,
// like terms not merged; terms beyond the 3500th are dropped silently.
void MultiplySeries();
// One product term of FactorA[a] and FactorB[b] (one of the angles absent).
void AppendPlainProduct(std::uint16_t a, std::uint16_t b);
// The two half terms of FactorA[a] and FactorB[b], the negated v first.
void AppendSplitProduct(std::uint16_t a, std::uint16_t b);
