// The series blocks and the degree index of the zonal build: allocation,
// release in the reverse order, and checked access by position.
#include "zonal/element_series.h"

#include "terms/term_list.h"
#include "runtime/blocks.h"
#include "textio/fatal.h"

// Holds the storage the zonal stage shares: reading the term files fills the degree index,
// BuildFactors uses it to copy list terms into the factors, and MultiplySeries pushes their
// products into ZonalSeries. Allocation must come first; each degree then reuses the blocks by
// resetting counts.
ElementSeries FactorA;
ElementSeries FactorB;
ElementSeries ZonalSeries;
std::uint16_t DegreeIndex[DegreeIndexRows + 1][DegreeIndexHeaders + 1];

namespace {

void AllocateSeries(ElementSeries& series) {
  if (series.block != nullptr) ReleaseBlock(series.block);
  series.block = static_cast<ElementTerm*>(AllocateBlock(sizeof(ElementTerm) * SeriesCapacity));
  series.count = 0;
}

void ReleaseSeries(ElementSeries& series) {
  ReleaseBlock(series.block);
  // Null makes SeriesAt and PushElementTerm refuse the series until it is allocated again.
  series.block = nullptr;
  series.count = 0;
}

}  // namespace

std::uint16_t& DegreeEntry(int row, int header) {
  if (row < 1 || row > DegreeIndexRows || header < 1 || header > DegreeIndexHeaders) {
    FatalError(RangeError, OpIndexCheck);
  }
  // A reference, so RecordEntry writes through the same check that BlockOf reads through.
  return DegreeIndex[row][header];
}

void ClearDegreeIndex() {
  for (auto& row : DegreeIndex) {
    for (std::uint16_t& entry : row) entry = 0;
  }
}

void AllocateZonalBlocks() {
  AllocateTermList(ListA);
  AllocateTermList(ListB);
  AllocateSeries(FactorA);
  AllocateSeries(FactorB);
  AllocateSeries(ZonalSeries);
}

void ReleaseZonalBlocks() {
  ReleaseSeries(ZonalSeries);
  ReleaseSeries(FactorB);
  ReleaseSeries(FactorA);
  ReleaseTermList(ListB);
  ReleaseTermList(ListA);
}

ElementTerm& SeriesAt(ElementSeries& series, int position) {
  // The bound is the capacity, not count: a position above count still passes.
  if (position < 1 || position > SeriesCapacity || series.block == nullptr) {
    FatalError(RangeError, OpIndexCheck);
  }
  return series.block[position - 1];
}

void PushElementTerm(ElementSeries& series, const ElementTerm& term) {
  if (series.count >= SeriesCapacity || series.block == nullptr) FatalError(RangeError, OpIndexCheck);
  // With count 4 the term goes to block[4], which SeriesAt then finds at position 5.
  series.block[series.count] = term;
  ++series.count;
}
