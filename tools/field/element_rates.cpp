// Lagrange's planetary equations applied to each averaged term
//   W = F (1 - e^2)^(kp - 1/2) a^(kp - 2) e^ke s^ki cos(ku (omega + pi/2)),  s = -sin i,
// whose derivatives follow from its powers and multiples alone:
//   dW/da = (kp - 2) W / a,
//   (1/e) dW/de = W / (e^ke) [ke e^(ke-2) - (2 kp - 1) e^ke / (1 - e^2)],
//   (1/sin i) dW/di = W / s^ki [ki s^(ki-2) cos i],
//   dW/domega = W / cos(ku (omega + pi/2)) [-ku sin(ku (omega + pi/2))].
// The factors that divide by e or sin i are formed as powers, so that only
// the terms that truly diverge there (ke = 1, ki = 1) become infinite.
#include "element_rates.h"
#include "support/units.h"

#include <cmath>

namespace {

// The parts of one term for Lagrange's equations, km^2/s^2 with the divisions
// by e and sin i already made: W, dW/da, (1/e) dW/de, (1/sin i) dW/di,
// (1/e) dW/domega, (1/sin i) dW/domega.
struct TermDerivatives {
  double value = 0, byA = 0, byEOverE = 0, byIOverSinI = 0, byOmegaOverE = 0, byOmegaOverSinI = 0;
};

// x^k for a small integer k, by the library's pow (within an ulp); 0^0 is 1,
// 0^-1 infinite.
double Power(double x, int k) { return std::pow(x, k); }

TermDerivatives DerivativesOfTerm(const AveragedTerm& term, double factor, const OrbitElements& orbit) {
  const double e = orbit.e, sinI = SineOfInclination(orbit.i), s = -sinI, cosI = std::cos(orbit.i);
  const double etaSquared = 1 - e * e;
  // ku (omega + pi/2) split so that cos(ku pi/2) and sin(ku pi/2) are exactly 0 or +-1.
  const double kOmega = term.ku * orbit.omega;
  const int quarter = ((term.ku % 4) + 4) % 4;
  const double cosQuarter = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
  const double sinQuarter = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
  const double cosine = std::cos(kOmega) * cosQuarter - std::sin(kOmega) * sinQuarter;
  const double sine = std::sin(kOmega) * cosQuarter + std::cos(kOmega) * sinQuarter;
  // F (1 - e^2)^(kp - 1/2), the a-dependence already in `factor`.
  const double base = factor * term.coefficient * std::pow(etaSquared, term.kp - 0.5);
  const double ePower = Power(e, term.ke), sPower = Power(s, term.ki);
  TermDerivatives d;
  d.value = base * ePower * sPower * cosine;
  d.byA = (term.kp - 2) * d.value / orbit.a;
  double eFactor = -(2.0 * term.kp - 1) * ePower / etaSquared;
  if (term.ke > 0) eFactor += term.ke * Power(e, term.ke - 2);
  d.byEOverE = base * sPower * cosine * eFactor;
  if (term.ki > 0) d.byIOverSinI = base * ePower * cosine * term.ki * Power(s, term.ki - 2) * cosI;
  if (term.ku != 0) {
    const double byAngle = base * -term.ku * sine;
    d.byOmegaOverE = byAngle * sPower * (term.ke > 0 ? Power(e, term.ke - 1) : 1 / e);
    d.byOmegaOverSinI = byAngle * ePower * (term.ki > 0 ? -Power(s, term.ki - 1) : 1 / sinI);
  }
  return d;
}

// -(mu/a) J_n (R/a) (R/r0)^(n-1) (a/r0)^kp: the part of a term's factor that
// depends on a and the set, km^2/s^2.
double FactorOfDegree(int n, int kp, double Jn, const ZonalSet& set, double a) {
  return -(set.mu / a) * Jn * (set.radius / a) * std::pow(set.radius / SeriesRadiusKm, n - 1) *
         std::pow(a / SeriesRadiusKm, kp);
}

void AddTerm(const TermDerivatives& d, const OrbitElements& orbit, double meanMotion, ElementRates& rates) {
  const double eta = std::sqrt(1 - orbit.e * orbit.e), cosI = std::cos(orbit.i);
  const double na2 = meanMotion * orbit.a * orbit.a;
  rates.node += d.byIOverSinI / (na2 * eta);
  rates.perigee += eta / na2 * d.byEOverE - cosI / (na2 * eta) * d.byIOverSinI;
  rates.meanAnomaly += -2 / (meanMotion * orbit.a) * d.byA - eta * eta / na2 * d.byEOverE;
  if (d.byOmegaOverE != 0 || d.byOmegaOverSinI != 0) {
    rates.eccentricity += -eta / na2 * d.byOmegaOverE;
    rates.inclination += cosI / (na2 * eta) * d.byOmegaOverSinI;
  }
}

void Accumulate(ElementRates& total, const ElementRates& part) {
  total.node += part.node;
  total.perigee += part.perigee;
  total.meanAnomaly += part.meanAnomaly;
  total.eccentricity += part.eccentricity;
  total.inclination += part.inclination;
}

}  // namespace

double SineOfInclination(double i) { return i > Pi / 2 ? std::sin(Pi - i) : std::sin(i); }

double AveragedPotential(const AveragedDegree& degree, double Jn, const ZonalSet& set, const OrbitElements& orbit) {
  double sum = 0;
  for (const AveragedTerm& term : degree.terms) {
    sum += DerivativesOfTerm(term, FactorOfDegree(degree.n, term.kp, Jn, set, orbit.a), orbit).value;
  }
  return sum;
}

OrbitRates RatesOfOrbit(const ZonalModel& model, const OrbitElements& orbit) {
  const ZonalSet& set = model.set;
  const int highest = model.highest;
  OrbitRates rates;
  rates.meanMotion = std::sqrt(set.mu / (orbit.a * orbit.a * orbit.a));
  rates.secular.meanAnomaly = rates.meanMotion;
  for (const AveragedDegree& degree : model.degrees) {
    if (degree.n < 2 || degree.n > highest || degree.n > set.highest) continue;
    DegreeRates part;
    part.n = degree.n;
    for (const AveragedTerm& term : degree.terms) {
      const double factor = FactorOfDegree(degree.n, term.kp, set.J[degree.n], set, orbit.a);
      AddTerm(DerivativesOfTerm(term, factor, orbit), orbit, rates.meanMotion,
              term.ku == 0 ? part.secular : part.longPeriod);
    }
    Accumulate(rates.secular, part.secular);
    Accumulate(rates.longPeriod, part.longPeriod);
    rates.degrees.push_back(part);
  }
  return rates;
}

double J2RateScale(double J2, const ZonalSet& set, const OrbitElements& orbit) {
  const double p = orbit.a * (1 - orbit.e * orbit.e);
  return std::sqrt(set.mu / (orbit.a * orbit.a * orbit.a)) * J2 * (set.radius / p) * (set.radius / p);
}

ElementRates ClosedFormJ2Rates(double J2, const ZonalSet& set, const OrbitElements& orbit) {
  const double k = J2RateScale(J2, set, orbit), c = std::cos(orbit.i);
  ElementRates rates;
  rates.node = -1.5 * k * c;
  rates.perigee = 0.75 * k * (5 * c * c - 1);
  rates.meanAnomaly = 0.75 * k * std::sqrt(1 - orbit.e * orbit.e) * (3 * c * c - 1);
  return rates;
}
