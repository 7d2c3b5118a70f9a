// The short-period corrections of the regular elements from the brackets of
// the elements with W1, and the maps between mean and osculating elements.
#include <cmath>

#include "theory_terms.h"
#include "support/units.h"

namespace {

// How far two sets of regular elements lie apart: a relative, the others as
// they are (k, h, q, p of order one at most, lambda compared on the circle).
double Distance(const RegularElements& x, const RegularElements& y) {
  double distance = std::abs(x.a - y.a) / std::abs(y.a);
  for (double d : {x.k - y.k, x.h - y.h, x.q - y.q, x.p - y.p, std::remainder(x.lambda - y.lambda, 2 * Pi)}) {
    distance = std::fmax(distance, std::abs(d));
  }
  return distance;
}

bool Elliptic(const RegularElements& x) {
  return std::isfinite(x.a) && x.a > 0 && std::hypot(x.k, x.h) < 1 && std::hypot(x.q, x.p) <= 1 &&
         std::isfinite(x.lambda) && std::isfinite(x.q + x.p);
}

}  // namespace

// With D = n a^2, Lagrange's form of the brackets {x, W1} (Brouwer and
// Clemence, ch. XI, with R replaced by W1):
//   da = (2/(n a)) dW/dM
//   de = (eta^2 dW/dM - eta dW/domega)/(D e)           = Qe/D
//   di = cos i dW/domega/(D eta sin i)                  = Qi/(D eta)
//   dnode = dW/di/(D eta sin i)
//   domega = eta dW/de/(D e) - cos i dW/di/(D eta sin i)
//   dM = -(2/(n a)) dW/da - eta^2 dW/de/(D e),
// dW/da taken with the 1/n of W1 (the Keplerian part of the bracket). In the
// regular variables the divisions by e and sin i cancel:
//   e (domega + dnode) = eta We/D + e tan(i/2) Wi/(D eta),  sin(i/2) dnode = Wi/(2 cos(i/2) D eta),
//   dlambda = -(2/(n a)) Wa + eta e We/((1 + eta) D) + tan(i/2) Wi/(D eta).
RegularElements ShortPeriodCorrections(const ZonalTheory& theory, const OrbitElements& mean) {
  const GeneratingPartials w = GeneratingFunctionPartials(theory, mean);
  const double a = mean.a, e = mean.e;
  const double n = std::sqrt(theory.model.set.mu / (a * a * a));
  const double D = n * a * a, eta = std::sqrt(1 - e * e);
  const double halfCos = std::cos(mean.i / 2), halfTan = std::tan(mean.i / 2);
  const double de = w.Qe / D;
  const double eTurn = eta * w.We / D + e * halfTan * w.Wi / (D * eta);
  const double di = w.Qi / (D * eta);
  const double halfSineNode = w.Wi / (2 * halfCos * D * eta);
  const double perigeeLongitude = mean.omega + mean.node;
  const double cosP = std::cos(perigeeLongitude), sinP = std::sin(perigeeLongitude);
  const double cosN = std::cos(mean.node), sinN = std::sin(mean.node);
  RegularElements delta;
  delta.a = 2 * w.WM / (n * a);
  delta.k = de * cosP - sinP * eTurn;
  delta.h = de * sinP + cosP * eTurn;
  delta.q = halfCos / 2 * cosN * di - sinN * halfSineNode;
  delta.p = halfCos / 2 * sinN * di + cosN * halfSineNode;
  delta.lambda = -2 / (n * a) * w.Wa + eta * e * w.We / ((1 + eta) * D) + halfTan * w.Wi / (D * eta);
  return delta;
}

OrbitElements MeanToOsculating(const ZonalTheory& theory, const OrbitElements& mean) {
  if (!theory.shortPeriod) return mean;
  const RegularElements x = RegularOfElements(mean);
  const RegularElements d = ShortPeriodCorrections(theory, mean);
  return ElementsOfRegular({x.a + d.a, x.k + d.k, x.h + d.h, x.q + d.q, x.p + d.p, x.lambda + d.lambda});
}

MeanOfOsculatingStatus MeanOfOsculating(const ZonalTheory& theory, const OrbitElements& osculating, OrbitElements& mean,
                                        int& iterations) {
  constexpr int MostIterations = 100;
  constexpr double Agreement = 1e-12;
  mean = osculating;
  iterations = 0;
  const RegularElements target = RegularOfElements(osculating);
  if (!Elliptic(target)) return MeanOfOsculatingStatus::NotConverged;
  if (!theory.shortPeriod) return MeanOfOsculatingStatus::Converged;
  RegularElements x = target;
  // The fixed point x = target - corrections(x): each step shrinks the error by
  // a factor of the order of J2.
  while (iterations < MostIterations) {
    ++iterations;
    const RegularElements image = RegularOfElements(MeanToOsculating(theory, mean));
    if (!Elliptic(image)) return MeanOfOsculatingStatus::NotConverged;
    const double distance = Distance(image, target);
    if (!std::isfinite(distance)) return MeanOfOsculatingStatus::NotConverged;
    if (distance <= Agreement) return MeanOfOsculatingStatus::Converged;
    x = {x.a + (target.a - image.a), x.k + (target.k - image.k),
         x.h + (target.h - image.h), x.q + (target.q - image.q),
         x.p + (target.p - image.p), x.lambda + std::remainder(target.lambda - image.lambda, 2 * Pi)};
    if (!Elliptic(x)) return MeanOfOsculatingStatus::NotConverged;
    mean = ElementsOfRegular(x);
  }
  return MeanOfOsculatingStatus::NotConverged;
}
