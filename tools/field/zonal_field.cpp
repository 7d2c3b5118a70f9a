// The zonal gravity term by term and the two-body conversions of Keplerian
// elements (Vallado, Fundamentals of Astrodynamics, algorithms 9 and 10).
#include "zonal_field.h"
#include "support/units.h"

#include <cmath>

std::array<double, 3> ZonalAcceleration(const ZonalSet& set, int highest, const std::array<double, 3>& position) {
  const double x = position[0], y = position[1], z = position[2];
  const double r = std::sqrt(x * x + y * y + z * z);
  const double s = z / r;
  const double central = -set.mu / (r * r * r);
  std::array<double, 3> acceleration = {central * x, central * y, central * z};
  // P_0, P_1 and their derivatives; P_n = ((2n-1) s P_{n-1} - (n-1) P_{n-2}) / n, P_n' = s P_{n-1}' + n P_{n-1}.
  double previous = 1, current = s, currentSlope = 1;
  double radial = 0, axial = 0;  // the sums along r/|r| and along z^, each over mu/r^2
  double ratio = set.radius / r, ratioPower = ratio;
  for (int n = 2; n <= highest; ++n) {
    const double next = ((2 * n - 1) * s * current - (n - 1) * previous) / n;
    const double nextSlope = s * currentSlope + n * current;
    previous = current;
    current = next;
    currentSlope = nextSlope;
    ratioPower *= ratio;
    radial += set.J[n] * ratioPower * ((n + 1) * current + s * currentSlope);
    axial += set.J[n] * ratioPower * currentSlope;
  }
  const double scale = set.mu / (r * r);
  for (int k = 0; k < 3; ++k) acceleration[k] += scale * radial * position[k] / r;
  acceleration[2] -= scale * axial;
  return acceleration;
}

double ZonalPotential(const ZonalSet& set, int highest, const std::array<double, 3>& position) {
  const double x = position[0], y = position[1], z = position[2];
  const double r = std::sqrt(x * x + y * y + z * z);
  const double s = z / r;
  double previous = 1, current = s, sum = 1;
  double ratio = set.radius / r, ratioPower = ratio;
  for (int n = 2; n <= highest; ++n) {
    const double next = ((2 * n - 1) * s * current - (n - 1) * previous) / n;
    previous = current;
    current = next;
    ratioPower *= ratio;
    sum -= set.J[n] * ratioPower * current;
  }
  return set.mu / r * sum;
}

OrbitState StateOfElements(const OrbitElements& elements, double mu) {
  const double e = elements.e;
  // Newton's method from M, or from pi for the most eccentric orbits (Vallado, algorithm 2).
  double E = e > 0.8 ? Pi : elements.M;
  for (int step = 0; step < 100; ++step) {
    const double change = (E - e * std::sin(E) - elements.M) / (1 - e * std::cos(E));
    E -= change;
    if (std::fabs(change) < 1e-15) break;
  }
  const double a = elements.a, b = a * std::sqrt(1 - e * e);
  const double cosE = std::cos(E), sinE = std::sin(E);
  const double rate = std::sqrt(mu / (a * a * a)) / (1 - e * cosE);  // dE/dt
  // Perifocal position and velocity.
  const double px = a * (cosE - e), py = b * sinE;
  const double vx = -a * sinE * rate, vy = b * cosE * rate;
  const double cO = std::cos(elements.node), sO = std::sin(elements.node);
  const double cw = std::cos(elements.omega), sw = std::sin(elements.omega);
  const double ci = std::cos(elements.i), si = std::sin(elements.i);
  // The columns P and Q of the rotation from the perifocal frame.
  const double P[3] = {cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si};
  const double Q[3] = {-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si};
  OrbitState state{};
  for (int k = 0; k < 3; ++k) {
    state[k] = P[k] * px + Q[k] * py;
    state[k + 3] = P[k] * vx + Q[k] * vy;
  }
  return state;
}

namespace {

double Turn(double angle) {
  angle = std::fmod(angle, 2 * Pi);
  return angle < 0 ? angle + 2 * Pi : angle;
}

}  // namespace

OrbitElements ElementsOfState(const OrbitState& state, double mu) {
  const double x = state[0], y = state[1], z = state[2], vx = state[3], vy = state[4], vz = state[5];
  const double r = std::sqrt(x * x + y * y + z * z);
  const double v2 = vx * vx + vy * vy + vz * vz;
  const double hx = y * vz - z * vy, hy = z * vx - x * vz, hz = x * vy - y * vx;
  const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
  // The eccentricity vector (v x h)/mu - r/|r|.
  const double ex = (vy * hz - vz * hy) / mu - x / r, ey = (vz * hx - vx * hz) / mu - y / r,
               ez = (vx * hy - vy * hx) / mu - z / r;
  OrbitElements elements;
  elements.a = 1 / (2 / r - v2 / mu);
  elements.e = std::sqrt(ex * ex + ey * ey + ez * ez);
  elements.i = std::acos(std::fmax(-1.0, std::fmin(1.0, hz / h)));
  elements.node = Turn(std::atan2(hx, -hy));
  // The node's direction (cos node, sin node, 0) and the third axis h^ x n^.
  const double nx = std::cos(elements.node), ny = std::sin(elements.node);
  const double mx = -hz / h * ny, my = hz / h * nx, mz = (hx * ny - hy * nx) / h;
  const double latitudeArgument = std::atan2(x * mx + y * my + z * mz, x * nx + y * ny);
  const double perigee = std::atan2(ex * mx + ey * my + ez * mz, ex * nx + ey * ny);
  elements.omega = Turn(perigee);
  const double trueAnomaly = latitudeArgument - perigee;
  // The eccentric and mean anomalies from the true anomaly.
  const double e = elements.e;
  const double E = std::atan2(std::sqrt(1 - e * e) * std::sin(trueAnomaly), e + std::cos(trueAnomaly));
  elements.M = Turn(E - e * std::sin(E));
  return elements;
}
