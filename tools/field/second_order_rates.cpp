// The second-order secular rates of J2 in Brouwer's closed form, evaluated at
// the mean elements.
#include "second_order_rates.h"

#include <cmath>

// Evaluates one polynomial in eta and cos i for each of the three angles, all scaled by n gamma^2;
// the eccentricity and inclination rates keep their zero defaults.
ElementRates SecondOrderJ2Rates(const ZonalSet& set, const OrbitElements& mean) {
  const double eta2 = 1 - mean.e * mean.e;
  const double eta = std::sqrt(eta2);
  const double p = mean.a * eta2;
  const double n = std::sqrt(set.mu / (mean.a * mean.a * mean.a));
  const double gamma = set.J[2] / 2 * (set.radius / p) * (set.radius / p);
  const double scale = n * gamma * gamma;
  const double theta = std::cos(mean.i);
  const double theta2 = theta * theta;
  const double theta4 = theta2 * theta2;
  ElementRates rates;
  rates.meanAnomaly =
      3.0 / 32 * scale * eta *
      (-15 + 16 * eta + 25 * eta2 + (30 - 96 * eta - 90 * eta2) * theta2 + (105 + 144 * eta + 25 * eta2) * theta4);
  rates.perigee =
      3.0 / 32 * scale *
      (-35 + 24 * eta + 25 * eta2 + (90 - 192 * eta - 126 * eta2) * theta2 + (385 + 360 * eta + 45 * eta2) * theta4);
  // Only odd powers of theta appear, so the node rate vanishes on a polar orbit and changes sign
  // between i and 180 degrees - i.
  rates.node = 3.0 / 8 * scale * ((-5 + 12 * eta + 9 * eta2) * theta + (-35 - 36 * eta - 5 * eta2) * theta2 * theta);
  return rates;
}
