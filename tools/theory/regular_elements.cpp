// The Keplerian elements and the variables regular at e = 0 and i = 0.
#include <cmath>

#include "zonal_theory.h"
#include "support/units.h"

namespace {

// fmod keeps the sign of its dividend, so a negative remainder needs one more turn: -0.5 becomes
// about 5.783.
double Turned(double angle) {
  const double turned = std::fmod(angle, 2 * Pi);
  return turned < 0 ? turned + 2 * Pi : turned;
}

}  // namespace

// lambda is left unreduced, so it can grow over many turns without a jump while it is integrated.
RegularElements RegularOfElements(const OrbitElements& elements) {
  const double perigeeLongitude = elements.omega + elements.node;
  const double halfSine = std::sin(elements.i / 2);
  return {elements.a,
          elements.e * std::cos(perigeeLongitude),
          elements.e * std::sin(perigeeLongitude),
          halfSine * std::cos(elements.node),
          halfSine * std::sin(elements.node),
          elements.M + perigeeLongitude};
}

OrbitElements ElementsOfRegular(const RegularElements& regular) {
  OrbitElements elements;
  elements.a = regular.a;
  elements.e = std::hypot(regular.k, regular.h);
  // At e = 0 the perigee has no direction; taking 0 leaves the whole of lambda to M.
  const double perigeeLongitude = elements.e > 0 ? std::atan2(regular.h, regular.k) : 0;
  const double halfSine = std::hypot(regular.q, regular.p);
  // Rounding can lift the hypotenuse just above 1, where asin gives NaN; the cap makes i equal pi
  // there.
  elements.i = 2 * std::asin(std::fmin(1.0, halfSine));
  elements.node = halfSine > 0 ? Turned(std::atan2(regular.p, regular.q)) : 0;
  // With node 0 at zero inclination, omega carries the whole longitude of perigee.
  elements.omega = Turned(perigeeLongitude - elements.node);
  elements.M = Turned(regular.lambda - perigeeLongitude);
  return elements;
}
