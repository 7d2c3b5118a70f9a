// The product ZonalSeries = FactorA x FactorB. FactorA carries only i and u,
// FactorB only p, e and v, so a product term takes each field from the factor
// that has it; cos(u u~) cos(v v) = (cos(u u~ - v v) + cos(u u~ + v v)) / 2.
#include <cstdint>

#include "zonal/element_series.h"

namespace {

ElementTerm CombinedTerm(const ElementTerm& a, const ElementTerm& b, std::int8_t v, Real80 coefficient) {
  return ElementTerm{b.p, b.e, a.i, a.u, v, coefficient, 0};
}

}  // namespace

void AppendPlainProduct(std::uint16_t a, std::uint16_t b) {
  if (ZonalSeries.count == SeriesCapacity) return;
  const ElementTerm& x = SeriesAt(FactorA, a);
  const ElementTerm& y = SeriesAt(FactorB, b);
  PushElementTerm(ZonalSeries, CombinedTerm(x, y, y.v, x.coefficient * y.coefficient));
}

void AppendSplitProduct(std::uint16_t a, std::uint16_t b) {
  if (ZonalSeries.count == SeriesCapacity) return;
  const ElementTerm& x = SeriesAt(FactorA, a);
  const ElementTerm& y = SeriesAt(FactorB, b);
  const Real80 c = (x.coefficient * 0.5L) * y.coefficient;
  PushElementTerm(ZonalSeries, CombinedTerm(x, y, static_cast<std::int8_t>(-y.v), c));
  // At the limit the difference term stays and the sum term is dropped.
  if (ZonalSeries.count == SeriesCapacity) return;
  PushElementTerm(ZonalSeries, CombinedTerm(x, y, y.v, c));
}

void MultiplySeries() {
  ZonalSeries.count = 0;
  for (int a = 1; a <= FactorA.count; ++a) {
    for (int b = 1; b <= FactorB.count; ++b) {
      const auto pa = static_cast<std::uint16_t>(a);
      const auto pb = static_cast<std::uint16_t>(b);
      if (SeriesAt(FactorA, a).u != 0 && SeriesAt(FactorB, b).v != 0) {
        AppendSplitProduct(pa, pb);
      } else {
        AppendPlainProduct(pa, pb);
      }
    }
  }
}
