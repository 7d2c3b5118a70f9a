// Bisection on the rates of element_rates: each quantity is bracketed by a
// change of sign (an inclination interval, or a geometric scan of the
// eccentricity) and halved to the last bit of a double.
#include "design_orbits.h"
#include "support/units.h"

#include <cmath>
#include <functional>

namespace {

constexpr double TropicalYearDays = 365.2422;

// A root of f in [low, high] when f changes sign there; 200 halvings reach
// the spacing of doubles in any interval of them.
DesignRoot Bisect(const std::function<double(double)>& f, double low, double high) {
  DesignRoot root;
  double fLow = f(low), fHigh = f(high);
  if (!std::isfinite(fLow) || !std::isfinite(fHigh) || (fLow > 0) == (fHigh > 0)) return root;
  for (int step = 0; step < 200 && low < high; ++step) {
    const double middle = 0.5 * (low + high);
    if (middle <= low || middle >= high) break;
    const double fMiddle = f(middle);
    if ((fMiddle > 0) == (fLow > 0)) {
      low = middle;
      fLow = fMiddle;
    } else {
      high = middle;
    }
  }
  root.found = true;
  root.value = 0.5 * (low + high);
  root.residual = f(root.value);
  return root;
}

}  // namespace

double SunSynchronousNodeRate() { return 2 * Pi / (TropicalYearDays * SecondsPerDay); }

DesignRoot SunSynchronousInclination(const ZonalModel& model, OrbitElements orbit) {
  auto excess = [&](double i) {
    orbit.i = i;
    return RatesOfOrbit(model, orbit).secular.node - SunSynchronousNodeRate();
  };
  return Bisect(excess, Pi / 2, Pi);
}

DesignRoot CriticalInclination(const ZonalModel& model, OrbitElements orbit, bool retrograde) {
  auto perigeeRate = [&](double i) {
    orbit.i = i;
    return RatesOfOrbit(model, orbit).secular.perigee;
  };
  return retrograde ? Bisect(perigeeRate, Pi / 2, Pi) : Bisect(perigeeRate, 0, Pi / 2);
}

DesignRoot FrozenEccentricity(const ZonalModel& model, OrbitElements orbit, double& omega) {
  const double most = std::fmin(0.9, 1 - model.set.radius / orbit.a);
  DesignRoot best;
  for (double perigee : {Pi / 2, 3 * Pi / 2}) {
    orbit.omega = perigee;
    auto perigeeRate = [&](double e) {
      orbit.e = e;
      const OrbitRates rates = RatesOfOrbit(model, orbit);
      return rates.secular.perigee + rates.longPeriod.perigee;
    };
    // The root falls with sin i (e = |J3/(2 J2)| (R/a) sin i to first order),
    // so the scan starts at 1e-9 sin i: six decades below any root of an Earth-like
    // field. 400 steps of a factor (most / low)^(1/400) find the first change of sign.
    const double sinI = SineOfInclination(orbit.i);
    const double low = 1e-9 * std::fmax(std::fmin(1.0, sinI), 1e-290), ratio = std::pow(most / low, 1.0 / 400);
    for (double e = low; e < most && (!best.found || e < best.value); e *= ratio) {
      DesignRoot root = Bisect(perigeeRate, e, std::fmin(e * ratio, most));
      if (root.found && (!best.found || root.value < best.value)) {
        best = root;
        omega = perigee;
      }
      if (root.found) break;
    }
  }
  return best;
}
