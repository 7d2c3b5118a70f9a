// The generating function of the short-period terms and the averaged
// potential, term by term from the powers and multiples of the files' terms.
#include "theory_terms.h"
#include "support/units.h"

#include <cmath>

namespace {

constexpr double QuarterTurn = Pi / 2;

// The largest multiple of v in a term's angle: |ku + kv| <= 2 n - 1.
constexpr int MostRate = 2 * MostZonalDegree;

// What every term of a degree shares at the mean elements: besides the
// elements, the powers of e and s and the cosines and sines of the multiples
// of phi and v, formed once a point by the angle-addition recurrence
// (cos(k+1)x = cos kx cos x - sin kx sin x, sin(k+1)x = sin kx cos x + cos kx sin x),
// whose error grows about k units in the last place: far below the 1e-12 the
// theory is held to, and one sine and cosine a point in place of one a term.
struct TermPoint {
  double e = 0, eta = 0, s = 0, cosI = 0, phi = 0;  // s = -sin i, phi = omega + 90 deg
  TrueAnomaly anomaly;
  double cosV = 0, centre = 0;  // cos v, v - M in (-pi, pi]
  double ePower[MostZonalDegree + 1] = {}, sPower[MostZonalDegree + 1] = {};
  double cosPhi[MostZonalDegree + 1] = {}, sinPhi[MostZonalDegree + 1] = {};
  double cosRate[MostRate + 1] = {}, sinRate[MostRate + 1] = {};
};

// cos kx and sin kx for k = 0 ... most.
void MultiplesOf(double x, int most, double* cosines, double* sines) {
  const double c = std::cos(x), s = std::sin(x);
  cosines[0] = 1;
  sines[0] = 0;
  for (int k = 1; k <= most; ++k) {
    cosines[k] = cosines[k - 1] * c - sines[k - 1] * s;
    sines[k] = sines[k - 1] * c + cosines[k - 1] * s;
  }
}

// x^k for k = 0 ... most.
void PowersOf(double x, int most, double* powers) {
  powers[0] = 1;
  for (int k = 1; k <= most; ++k) powers[k] = powers[k - 1] * x;
}

// cos and sin of ku phi + rate v from the point's multiples (cos even, sin odd).
void AngleOf(const TermPoint& at, int ku, int rate, double& cosA, double& sinA) {
  const double cu = at.cosPhi[ku < 0 ? -ku : ku], su = ku < 0 ? -at.sinPhi[-ku] : at.sinPhi[ku];
  const double cv = at.cosRate[rate < 0 ? -rate : rate], sv = rate < 0 ? -at.sinRate[-rate] : at.sinRate[rate];
  cosA = cu * cv - su * sv;
  sinA = su * cv + cu * sv;
}

// x^k from the point's table (k in 0 ... 13).
double TablePower(const double* powers, int k) { return powers[k]; }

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
  PowersOf(point.e, MostZonalDegree, point.ePower);
  PowersOf(point.s, MostZonalDegree, point.sPower);
  MultiplesOf(point.phi, MostZonalDegree, point.cosPhi, point.sinPhi);
  MultiplesOf(point.anomaly.v, MostRate, point.cosRate, point.sinRate);
  return point;
}

// One term's value and partials without its degree's factor K_n.
GeneratingPartials PeriodicTermPartials(const PeriodicTerm& term, const TermPoint& at) {
  const double c = term.coefficient, e = at.e, eta = at.eta, cosV = at.cosV;
  const double eK = TablePower(at.ePower, term.ke);
  const double eBelow = term.ke > 0 ? TablePower(at.ePower, term.ke - 1) : 0;  // e^(ke-1), used where ke >= 1
  const double eK1 = term.ke * eBelow;
  const double sK = TablePower(at.sPower, term.ki), sBelow = term.ki > 0 ? TablePower(at.sPower, term.ki - 1) : 0;
  const double sK1 = term.ki * sBelow * -at.cosI;  // d s^ki / di
  const TrueAnomaly& v = at.anomaly;
  GeneratingPartials t;
  if (!term.rateZero) {
    const int rate = term.ku + term.kv;
    double cosA = 0, sinA = 0;
    AngleOf(at, term.ku, rate, cosA, sinA);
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
    double cosA = 0, sinA = 0;
    AngleOf(at, term.ku, 0, cosA, sinA);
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
      const double eK = TablePower(at.ePower, term.ke);
      const double eBelow = term.ke > 0 ? TablePower(at.ePower, term.ke - 1) : 0;
      const double sK = TablePower(at.sPower, term.ki), sBelow = term.ki > 0 ? TablePower(at.sPower, term.ki - 1) : 0;
      double cosA = 0, sinA = 0;
      AngleOf(at, term.ku, 0, cosA, sinA);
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
