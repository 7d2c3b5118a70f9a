// The motion of the mean elements: Lagrange's equations of the averaged
// potential in the regular variables, with the J2^2 secular rates, integrated
// by the classical Runge-Kutta method.
#include <cmath>

#include "field/second_order_rates.h"
#include "theory_terms.h"
#include "support/units.h"

// With D = n a^2 and <R>'s partials (Brouwer and Clemence, ch. XI):
//   de/dt = -eta Rwe/D,  di/dt = Rwi/(D eta),
//   e (domega/dt + dnode/dt) = eta Re/D + e tan(i/2) Ri/(D eta),
//   sin(i/2) dnode/dt = Ri/(2 cos(i/2) D eta),
//   dlambda/dt = n - (2/(n a)) Ra + eta e Re/((1 + eta) D) + tan(i/2) Ri/(D eta),
// and, of the J2^2 rates, d(w~)/dt = domega2 + dnode2 turning (k, h), dnode2 turning (q, p).
RegularElements MeanRegularRates(const ZonalTheory& theory, const RegularElements& mean) {
  const OrbitElements elements = ElementsOfRegular(mean);
  const AveragedPartials r = AveragedPotentialPartials(theory, elements);
  const double a = elements.a, e = elements.e;
  const double n = std::sqrt(theory.model.set.mu / (a * a * a));
  const double D = n * a * a, eta = std::sqrt(1 - e * e);
  const double halfCos = std::cos(elements.i / 2), halfTan = std::tan(elements.i / 2);
  const double de = -eta * r.Rwe / D;
  double eTurn = eta * r.Re / D + e * halfTan * r.Ri / (D * eta);
  const double di = r.Rwi / (D * eta);
  double halfSineNode = r.Ri / (2 * halfCos * D * eta);
  double lambdaRate = n - 2 / (n * a) * r.Ra + eta * e * r.Re / ((1 + eta) * D) + halfTan * r.Ri / (D * eta);
  if (theory.secondOrderJ2 && theory.model.highest >= 2) {
    const ElementRates second = SecondOrderJ2Rates(theory.model.set, elements);
    eTurn += e * (second.perigee + second.node);
    halfSineNode += std::sin(elements.i / 2) * second.node;
    lambdaRate += second.meanAnomaly + second.perigee + second.node;
  }
  const double perigeeLongitude = elements.omega + elements.node;
  const double cosP = std::cos(perigeeLongitude), sinP = std::sin(perigeeLongitude);
  const double cosN = std::cos(elements.node), sinN = std::sin(elements.node);
  RegularElements rate;
  rate.a = 0;
  rate.k = de * cosP - sinP * eTurn;
  rate.h = de * sinP + cosP * eTurn;
  rate.q = halfCos / 2 * cosN * di - sinN * halfSineNode;
  rate.p = halfCos / 2 * sinN * di + cosN * halfSineNode;
  rate.lambda = lambdaRate;
  return rate;
}

namespace {

RegularElements Plus(const RegularElements& x, double step, const RegularElements& rate) {
  return {x.a + step * rate.a, x.k + step * rate.k, x.h + step * rate.h,
          x.q + step * rate.q, x.p + step * rate.p, x.lambda + step * rate.lambda};
}

RegularElements RungeKuttaStep(const ZonalTheory& theory, const RegularElements& x, double step) {
  const RegularElements k1 = MeanRegularRates(theory, x);
  const RegularElements k2 = MeanRegularRates(theory, Plus(x, step / 2, k1));
  const RegularElements k3 = MeanRegularRates(theory, Plus(x, step / 2, k2));
  const RegularElements k4 = MeanRegularRates(theory, Plus(x, step, k3));
  RegularElements sum;
  sum.a = k1.a + 2 * k2.a + 2 * k3.a + k4.a;
  sum.k = k1.k + 2 * k2.k + 2 * k3.k + k4.k;
  sum.h = k1.h + 2 * k2.h + 2 * k3.h + k4.h;
  sum.q = k1.q + 2 * k2.q + 2 * k3.q + k4.q;
  sum.p = k1.p + 2 * k2.p + 2 * k3.p + k4.p;
  sum.lambda = k1.lambda + 2 * k2.lambda + 2 * k3.lambda + k4.lambda;
  return Plus(x, step / 6, sum);
}

}  // namespace

std::vector<OrbitElements> MeanElementsAt(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                          const std::vector<double>& times) {
  const double period = 2 * Pi * std::sqrt(meanAtStart.a * meanAtStart.a * meanAtStart.a / theory.model.set.mu);
  RegularElements x = RegularOfElements(meanAtStart);
  double now = 0;
  std::vector<OrbitElements> result;
  result.reserve(times.size());
  for (double t : times) {
    const double span = t - now;
    if (span > 0) {
      const int steps = static_cast<int>(std::ceil(span / period));
      for (int s = 0; s < steps; ++s) x = RungeKuttaStep(theory, x, span / steps);
      now = t;
    }
    result.push_back(ElementsOfRegular(x));
  }
  return result;
}

MeanOfOsculatingStatus OsculatingElementsAt(const ZonalTheory& theory, const OrbitElements& osculatingAtStart,
                                            const std::vector<double>& times, std::vector<OrbitElements>& osculating) {
  osculating.clear();
  OrbitElements mean;
  int iterations = 0;
  const MeanOfOsculatingStatus status = MeanOfOsculating(theory, osculatingAtStart, mean, iterations);
  if (status != MeanOfOsculatingStatus::Converged) return status;
  for (const OrbitElements& at : MeanElementsAt(theory, mean, times))
    osculating.push_back(MeanToOsculating(theory, at));
  return status;
}
