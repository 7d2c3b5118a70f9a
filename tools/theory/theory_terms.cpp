// The generating function of the short-period terms and the averaged
// potential, term by term from the powers and multiples of the files' terms.
#include "theory_terms.h"
#include "units.h"

#include <cmath>

namespace {

constexpr double QuarterTurn = Pi / 2;

// What every term of a degree shares at the mean elements.
struct TermPoint {
  double e = 0, eta = 0, s = 0, cosI = 0, phi = 0;  // s = -sin i, phi = omega + 90 deg
  TrueAnomaly anomaly;
  double cosV = 0, centre = 0;  // cos v, v - M in (-pi, pi]
};

TermPoint PointOf(const OrbitElements& mean) {
  TermPoint point;
  point.e = mean.e;
  point.eta = std::sqrt(1 - mean.e * mean.e);
  point.s = -std::sin(mean.i);
  point.cosI = std::cos(mean.i);
  point.phi = mean.omega + QuarterTurn;
  const double M = std::remainder(mean.M, 2 * Pi);
  point.anomaly = TrueAnomalyOf(M, mean.e);
  point.cosV = std::cos(point.anomaly.v);
  point.centre = std::remainder(point.anomaly.v - M, 2 * Pi);
  return point;
}

// One term's value and partials without its degree's factor K_n.
GeneratingPartials PeriodicTermPartials(const PeriodicTerm& term, const TermPoint& at) {
  const double c = term.coefficient, e = at.e, eta = at.eta, cosV = at.cosV;
  const double eK = PowerOf(e, term.ke), eK1 = term.ke > 0 ? term.ke * PowerOf(e, term.ke - 1) : 0;
  const double eBelow = term.ke > 0 ? PowerOf(e, term.ke - 1) : 0;  // e^(ke-1), used where ke >= 1
  const double sK = PowerOf(at.s, term.ki), sBelow = term.ki > 0 ? PowerOf(at.s, term.ki - 1) : 0;
  const double sK1 = term.ki * sBelow * -at.cosI;  // d s^ki / di
  const TrueAnomaly& v = at.anomaly;
  GeneratingPartials t;
  if (!term.rateZero) {
    const int rate = term.ku + term.kv;
    const double angle = term.ku * at.phi + rate * v.v;
    const double sinA = std::sin(angle), cosA = std::cos(angle);
    t.W = c * eK * sK * sinA;
    t.WM = c * eK * sK * rate * cosA * v.dvdM;
    t.We = c * sK * (eK1 * sinA + eK * rate * cosA * v.dvde);
    t.Wi = c * eK * sK1 * sinA;
    // eta^2 dv/dM - eta ku = [kv (1 + e cos v)^2 + ku e (2 cos v + e cos^2 v + e)] / eta.
    const double onePlus = 1 + e * cosV;
    t.Qe =
        c * sK * cosA * (term.kv * eBelow * onePlus * onePlus + term.ku * eK * (2 * cosV + e * cosV * cosV + e)) / eta;
    t.Qi = -c * eK * term.ku * at.cosI * cosA * sBelow;
  } else {
    const double angle = term.ku * at.phi;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    const double d = at.centre;
    t.W = c * eK * sK * cosA * d;
    t.WM = c * eK * sK * cosA * (v.dvdM - 1);
    t.We = c * sK * cosA * (eK1 * d + eK * v.dvde);
    t.Wi = c * eK * sK1 * cosA * d;
    // eta^2 (dv/dM - 1) / e = [2 cos v + e cos^2 v + e (1 + eta + eta^2)/(1 + eta)] / eta,
    // 1 - eta^3 = e^2 (1 + eta + eta^2)/(1 + eta).
    const double centreRate = (2 * cosV + e * cosV * cosV + e * (1 + eta + eta * eta) / (1 + eta)) / eta;
    t.Qe = c * sK * (eK * cosA * centreRate + eta * term.ku * sinA * eBelow * d);
    t.Qi = c * eK * term.ku * sinA * d * at.cosI * sBelow;
  }
  return t;
}

double JOf(const ZonalSet& set, int n) { return n >= 2 && n <= set.highest ? set.J[n] : 0; }

}  // namespace

double PowerOf(double x, int k) {
  double result = 1;
  for (int j = 0; j < k; ++j) result *= x;
  return result;
}

TrueAnomaly TrueAnomalyOf(double M, double e) {
  double E = e < 0.8 ? M : Pi * (M < 0 ? -1 : 1);
  for (int step = 0; step < 60; ++step) {
    const double change = (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    E -= change;
    if (std::abs(change) < 1e-15) break;
  }
  TrueAnomaly anomaly;
  const double eta = std::sqrt(1 - e * e);
  anomaly.v = 2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
  const double cosV = std::cos(anomaly.v);
  anomaly.dvdM = (1 + e * cosV) * (1 + e * cosV) / (eta * eta * eta);
  anomaly.dvde = std::sin(anomaly.v) * (2 + e * cosV) / (eta * eta);
  return anomaly;
}

double GeneratingFactor(const ZonalSet& set, int n, const OrbitElements& mean) {
  const double p = mean.a * (1 - mean.e * mean.e);
  const double G = std::sqrt(set.mu * p);
  return -(set.mu * JOf(set, n) * set.radius / G) * PowerOf(set.radius / p, n - 1);
}

GeneratingPartials GeneratingFunctionPartials(const ZonalTheory& theory, const OrbitElements& mean, int onlyDegree) {
  const TermPoint at = PointOf(mean);
  GeneratingPartials total;
  for (const PeriodicDegree& degree : theory.periodic) {
    if (degree.n > theory.model.highest || (onlyDegree != 0 && degree.n != onlyDegree)) continue;
    GeneratingPartials sum;
    for (const PeriodicTerm& term : degree.terms) {
      const GeneratingPartials t = PeriodicTermPartials(term, at);
      sum.W += t.W;
      sum.WM += t.WM;
      sum.We += t.We;
      sum.Wi += t.Wi;
      sum.Qe += t.Qe;
      sum.Qi += t.Qi;
    }
    // K_n is proportional to a^-(n - 1/2) eta^-(2n - 1).
    const double K = GeneratingFactor(theory.model.set, degree.n, mean);
    const int n = degree.n;
    total.W += K * sum.W;
    total.WM += K * sum.WM;
    total.Wa += -(n - 0.5) * K * sum.W / mean.a;
    total.We += K * (sum.We + (2 * n - 1) * mean.e / (at.eta * at.eta) * sum.W);
    total.Wi += K * sum.Wi;
    total.Qe += K * sum.Qe;
    total.Qi += K * sum.Qi;
  }
  return total;
}

AveragedPartials AveragedPotentialPartials(const ZonalTheory& theory, const OrbitElements& mean) {
  const TermPoint at = PointOf(mean);
  const double meanMotion = std::sqrt(theory.model.set.mu / (mean.a * mean.a * mean.a));
  AveragedPartials total;
  for (const PeriodicDegree& degree : theory.periodic) {
    if (degree.n > theory.model.highest) continue;
    AveragedPartials sum;
    for (const PeriodicTerm& term : degree.terms) {
      if (!term.rateZero) continue;
      const double c = term.coefficient;
      const double eK = PowerOf(at.e, term.ke), eBelow = term.ke > 0 ? PowerOf(at.e, term.ke - 1) : 0;
      const double sK = PowerOf(at.s, term.ki), sBelow = term.ki > 0 ? PowerOf(at.s, term.ki - 1) : 0;
      const double angle = term.ku * at.phi;
      const double cosA = std::cos(angle), sinA = std::sin(angle);
      sum.R += c * eK * sK * cosA;
      sum.Re += c * term.ke * eBelow * sK * cosA;
      sum.Ri += c * eK * term.ki * sBelow * -at.cosI * cosA;
      // d/domega of cos(ku phi) is -ku sin(ku phi); s^ki / sin i = -s^(ki-1).
      sum.Rwe += -c * eBelow * sK * term.ku * sinA;
      sum.Rwi += c * eK * sBelow * term.ku * sinA * at.cosI;
    }
    // n K_n is proportional to a^-(n + 1) eta^-(2n - 1).
    const double F = meanMotion * GeneratingFactor(theory.model.set, degree.n, mean);
    const int n = degree.n;
    total.R += F * sum.R;
    total.Ra += -(n + 1) * F * sum.R / mean.a;
    total.Re += F * (sum.Re + (2 * n - 1) * mean.e / (at.eta * at.eta) * sum.R);
    total.Ri += F * sum.Ri;
    total.Rwe += F * sum.Rwe;
    total.Rwi += F * sum.Rwi;
  }
  return total;
}
