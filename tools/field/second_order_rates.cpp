// The second-order secular rates of J2 (to be completed: zero for now).
#include "second_order_rates.h"

ElementRates SecondOrderJ2Rates(const ZonalSet&, const OrbitElements&) { return {}; }
