// BuildFactors: the two factor series of degree n taken from the term lists,
// P_n(z/r) from ListA and (1 + e cos v)^(n-1) carrying (r0/p)^(n-1) from ListB.
#include <cstdint>

#include "terms/term_list.h"
#include "textio/fatal.h"
#include "zonal/element_series.h"

namespace {

// The list positions first..last (16-bit, as in the index) of one block.
// Empty when first > last. The stored terms are positions 1..list.count; a
// block that reaches past them (term lines counted but not stored, or left
// over from another file) or that would not fit into a series is a range error.
struct ListBlock {
  std::uint16_t first;
  std::uint16_t last;
};

ListBlock BlockOf(int row, int header) {
  ListBlock block;
  block.first = static_cast<std::uint16_t>(DegreeEntry(row, header) + 1);
  block.last = DegreeEntry(row, header + 1);
  return block;
}

void CheckBlockFits(const ListBlock& block, const TermList& list) {
  if (block.first > block.last) return;
  if (block.first < 1 || block.last > list.count || block.last > TermCapacity ||
      block.last - block.first + 1 > SeriesCapacity) {
    FatalError(RangeError, OpIndexCheck);
  }
}

// A Legendre term c (-sin i)^power cos(multiple u~).
ElementTerm LegendreFactorTerm(const TrigTerm& t) {
  return ElementTerm{0, 0, t.power, t.multiple, 0, t.coefficient, 0};
}

// A radius term c (r0/p)^(n-1) e^power cos(multiple v).
ElementTerm RadiusFactorTerm(const TrigTerm& t, std::uint8_t n) {
  return ElementTerm{static_cast<std::int8_t>(1 - n), t.power, 0, 0, t.multiple, t.coefficient, 0};
}

}  // namespace

void BuildFactors(std::uint8_t n) {
  if (n < 2 || n + 1 > DegreeIndexHeaders) FatalError(RangeError, OpIndexCheck);

  FactorA.count = 0;
  const ListBlock a = BlockOf(1, n);
  CheckBlockFits(a, ListA);
  for (int k = a.first; k <= a.last; ++k) {
    PushElementTerm(FactorA, LegendreFactorTerm(TermAt(ListA, k)));
  }

  FactorB.count = 0;
  const ListBlock b = BlockOf(2, n - 1);
  CheckBlockFits(b, ListB);
  for (int k = b.first; k <= b.last; ++k) {
    PushElementTerm(FactorB, RadiusFactorTerm(TermAt(ListB, k), n));
  }
}
