// One call of seminar-secular: the options and the zonal set read and checked,
// the run's series averaged, the task computed with its checks, the report
// printed and the exit status given.
#include "secular_program.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "field/averaged_series.h"
#include "design_orbits.h"
#include "drift_figure.h"
#include "drift_prediction.h"
#include "field/element_rates.h"
#include "support/exit_status.h"
#include "support/message_text.h"
#include "support/program_messages.h"
#include "propagation.h"
#include "secular_options.h"
#include "secular_report.h"
#include "companion/zonal_call.h"
#include "support/units.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* DefaultFiguresFolder = "secular-plots";

// The J_2 rates from the files against their closed forms, relative to
// n J2 (R/p)^2: the degree-2 coefficients are read exactly, so only the double
// arithmetic of a few dozen operations differs, far below 1e-12.
constexpr double ClosedFormTolerance = 1e-12;
// A design quantity of J_2 alone against its closed form, degrees: bisection
// ends at the spacing of doubles, and the closed form's acos loses a few more.
constexpr double DesignToleranceDeg = 1e-9;

void Complain(const std::string& message) { ::Complain("seminar-secular", message); }

const char* TaskOption(SecularTask task) {
  switch (task) {
    case SecularTask::SunSynchronous: return "--sun-synchronous";
    case SecularTask::CriticalInclination: return "--critical-inclination";
    case SecularTask::FrozenOrbit: return "--frozen";
    case SecularTask::Rates: break;
  }
  return "--orbit";
}

void AddClosedFormChecks(const SecularReport& report, const ZonalSet& set, std::vector<CheckRecord>& checks) {
  const DegreeRates* two = nullptr;
  for (const DegreeRates& degree : report.rates.degrees) {
    if (degree.n == 2) two = &degree;
  }
  if (two == nullptr) return;
  const ElementRates closed = ClosedFormJ2Rates(set.J[2], set, report.orbit);
  const double scale = std::fabs(J2RateScale(set.J[2], set, report.orbit));
  const double tolerance = ClosedFormTolerance * DegreesPerDay(scale);
  const std::string within = ", deg/day (tolerance 1e-12 n J2 (R/p)^2)";
  checks.push_back(Compare("J2 node rate", "the files' J2 node rate against -(3/2) n J2 (R/p)^2 cos i" + within,
                           DegreesPerDay(two->secular.node), DegreesPerDay(closed.node), tolerance, "deg_per_day"));
  checks.push_back(
      Compare("J2 perigee rate", "the files' J2 perigee rate against (3/4) n J2 (R/p)^2 (5 cos^2 i - 1)" + within,
              DegreesPerDay(two->secular.perigee), DegreesPerDay(closed.perigee), tolerance, "deg_per_day"));
  checks.push_back(
      Compare("J2 mean anomaly rate",
              "the files' J2 part of dM/dt against (3/4) n J2 (R/p)^2 sqrt(1 - e^2) (3 cos^2 i - 1)" + within,
              DegreesPerDay(two->secular.meanAnomaly), DegreesPerDay(closed.meanAnomaly), tolerance, "deg_per_day"));
}

bool AllFinite(const ElementRates& r) {
  return std::isfinite(r.node) && std::isfinite(r.perigee) && std::isfinite(r.meanAnomaly) &&
         std::isfinite(r.eccentricity) && std::isfinite(r.inclination);
}

// Every rate a finite number where the theory defines it: the secular rates
// everywhere, the long-period ones where e > 0 and sin i > 0 (at e = 0 or
// i = 0 or 180 deg a long-period rate may be truly infinite, "undefined").
void AddFiniteRatesCheck(const SecularReport& report, std::vector<CheckRecord>& checks) {
  const bool longPeriodDefined = report.orbit.e > 0 && SineOfInclination(report.orbit.i) > 0;
  CheckRecord check;
  check.name = "rates finite";
  check.what = longPeriodDefined ? "every secular and long-period rate of every degree is a finite number"
                                 : "every secular rate of every degree is a finite number";
  check.passed = AllFinite(report.rates.secular) && (!longPeriodDefined || AllFinite(report.rates.longPeriod));
  for (const DegreeRates& degree : report.rates.degrees) {
    if (AllFinite(degree.secular) && (!longPeriodDefined || AllFinite(degree.longPeriod))) continue;
    check.what += "; J" + std::to_string(degree.n) + " gives one that is not";
    check.passed = false;
    break;
  }
  if (!check.passed) check.what += " (overflow or an invalid operation in double arithmetic)";
  checks.push_back(check);
}

DriftComparison CompareDrift(double measured, double predicted, double tolerance, bool comparable,
                             const std::string& reason) {
  DriftComparison d;
  d.compared = comparable && std::isfinite(predicted);
  d.reason = comparable ? "the predicted rate is undefined" : reason;
  d.measured = DegreesPerDay(measured);
  d.predicted = DegreesPerDay(predicted);
  d.tolerance = DegreesPerDay(tolerance);
  return d;
}

// A failed check when the integration ran into a state that is not finite
// (a field far beyond a perturbation, J_n of 1e300): its drift is then no
// drift, and skipping its comparisons must not read as a pass.
void AddFiniteStateCheck(const Propagation& propagation, std::vector<CheckRecord>& checks) {
  CheckRecord check;
  check.name = "propagated state finite";
  check.what = "every integrated position and velocity is a finite number";
  check.passed = propagation.finite;
  if (!propagation.finite) {
    check.what += "; from t = " + std::to_string(propagation.firstNonFinite / SecondsPerDay) +
                  " days it is not (overflow or an invalid operation in double arithmetic)";
    check.figures = {{"first_non_finite_days", propagation.firstNonFinite / SecondsPerDay}};
  }
  checks.push_back(check);
}

// The stem of the figure's files for the orbit as given: every number in its
// shortest form, so that each orbit and span has files of its own.
std::string FigureStem(const SecularOptions& options) {
  const OrbitArguments& o = options.orbit;
  char stem[256];
  std::snprintf(stem, sizeof stem, "secular-drift-a%.10g-e%.10g-i%.10g-w%.10g-node%.10g-M%.10g-%.10gd",
                o.semiMajorAxisKm, o.eccentricity, o.inclinationDeg, o.perigeeDeg, o.nodeDeg, o.meanAnomalyDeg,
                options.propagateDays);
  return stem;
}

std::string FigureTitle(const SecularOptions& options, const SecularReport& report) {
  const OrbitArguments& o = options.orbit;
  char title[320];
  std::snprintf(title, sizeof title,
                "a = %.10g km, e = %.10g, i = %.10g°, ω = %.10g°, Ω = %.10g°, M = %.10g°: %d revolutions in %.10g "
                "days, J2 ... J%d",
                o.semiMajorAxisKm, o.eccentricity, o.inclinationDeg, o.perigeeDeg, o.nodeDeg, o.meanAnomalyDeg,
                report.propagation.revolutions, options.propagateDays, report.highest);
  return title;
}

// The eccentricity vector's prediction for the figure, from the first
// revolution's average; its band grows as the perigee's tolerance turns a
// vector of length e, over the 10 eps^2 the averages keep of the short-period terms.
void PredictEccentricityPanel(const ZonalModel& model, const Propagation& propagation, double eps,
                              double perigeeTolerance, DriftFigure& figure) {
  if (propagation.meanTimes.empty()) return;
  const EccentricityPath path =
      PredictEccentricityVector(model, propagation.meanElements, propagation.meanECosOmega.front(),
                                propagation.meanESinOmega.front(), propagation.meanTimes, propagation.period);
  figure.eccentricityVector = true;
  figure.predictedK = path.k;
  figure.predictedH = path.h;
  const double t0 = propagation.meanTimes.front();
  for (double t : propagation.meanTimes) {
    figure.eccentricityBand.push_back(10 * eps * eps + perigeeTolerance * propagation.meanElements.e * (t - t0));
  }
}

// Returns 0, or 2 when the figure's folder cannot be written.
int RunPropagation(const SecularOptions& options, const ZonalModel& model, SecularReport& report) {
  const ZonalSet& set = model.set;
  const int highest = model.highest;
  const OrbitElements& orbit = report.orbit;
  const Propagation propagation = PropagateOrbit(set, highest, orbit, options.propagateDays);
  const double span = propagation.revolutions * propagation.period;
  // At the propagation's own mean elements: the osculating start differs from
  // them by first-order short-period terms, which would shift the rates by as
  // much as the second order that is tested.
  const PredictedDrift predicted =
      PredictDrift(model, propagation.meanElements, propagation.meanTimes, propagation.period);
  const double eps = FieldSize(set, highest, orbit);
  const DriftTolerance tolerance = DriftTolerances(eps, report.rates.meanMotion, propagation.meanElements, span);
  PropagationRecord& p = report.propagation;
  p.done = true;
  p.days = options.propagateDays;
  p.periodMinutes = propagation.period / 60;
  p.revolutions = propagation.revolutions;
  AddFiniteStateCheck(propagation, report.checks);
  const std::string notFinite = "the integrated state is not finite";
  // Short-period terms move the eccentricity vector and the orbit's pole by
  // about eps; below 10 eps the osculating perigee or node no longer follows the mean one.
  const bool nodeDefined = SineOfInclination(orbit.i) >= 10 * eps, perigeeDefined = orbit.e >= 10 * eps;
  p.node = CompareDrift(
      propagation.nodeDrift.rate, predicted.node, tolerance.node, propagation.finite && nodeDefined,
      propagation.finite ? "sin i below 10 max|J_n|(R/p)^n: the node is not defined well enough" : notFinite);
  p.perigee = CompareDrift(
      propagation.perigeeDrift.rate, predicted.perigee, tolerance.perigee, propagation.finite && perigeeDefined,
      propagation.finite ? "e below 10 max|J_n|(R/p)^n: the perigee is not defined well enough" : notFinite);
  const char* toleranceWords[2] = {
      " (tolerance 10 n eps^2 (e^2 + eps) + 10 eps^2/(span sin i), eps = max|J_n| (R/p)^n: the terms left out)",
      " (tolerance 3 n eps^2 + 10 eps^2/span, eps = max|J_n| (R/p)^n: the terms left out)"};
  for (const auto& [name, drift, words] :
       {std::tuple{"node", &p.node, toleranceWords[0]}, std::tuple{"perigee", &p.perigee, toleranceWords[1]}}) {
    if (!drift->compared) continue;
    CheckRecord check = Compare(std::string("propagated ") + name + " drift",
                                std::string("the mean drift of the propagated ") + name +
                                    " against the predicted rate with the J2^2 secular terms, deg/day" + words,
                                drift->measured, drift->predicted, drift->tolerance, "deg_per_day");
    report.checks.push_back(check);
  }
  if (propagation.revolutions < 2) {
    p.figureNote = "no figure: fewer than two whole revolutions were integrated";
    return 0;
  }
  DriftFigure figure;
  figure.stem = FigureStem(options);
  figure.title = FigureTitle(options, report);
  figure.node = {predicted.nodePath, tolerance.node, tolerance.nodeLeftover, p.node.compared ? "" : p.node.reason};
  figure.perigee = {predicted.perigeePath, tolerance.perigee, tolerance.perigeeLeftover,
                    p.perigee.compared ? "" : p.perigee.reason};
  if (!perigeeDefined) {
    PredictEccentricityPanel(model, propagation, eps, tolerance.perigee, figure);
  }
  const std::string folder = options.figuresFolder.empty()
                                 ? (fs::path(options.directory) / DefaultFiguresFolder).string()
                                 : options.figuresFolder;
  std::string message;
  const FigureStatus status = DrawDriftFigure(folder, propagation, figure, message);
  if (status == FigureStatus::Drawn) {
    std::error_code error;
    p.figure = fs::absolute(fs::path(folder) / (figure.stem + ".png"), error).lexically_normal().string();
    p.figureData = fs::absolute(fs::path(folder) / (figure.stem + ".dat"), error).lexically_normal().string();
    return 0;
  }
  p.figureNote = message;
  Complain(message);
  return status == FigureStatus::CannotWrite ? ExitStatus::FileFault : ExitStatus::Success;
}

// The designed orbit takes the root's inclination; false (and why) without a root.
bool TakeInclination(const DesignRoot& root, const char* noSolution, SecularReport& report) {
  if (!root.found) {
    report.noSolution = noSolution;
    return false;
  }
  report.haveOrbit = true;
  report.orbit.i = root.value;
  report.inclinationDeg = DegreesOfRadians(root.value);
  return true;
}

void SunSynchronousTask(const ZonalModel& model, SecularReport& report) {
  const DesignRoot root = SunSynchronousInclination(model, report.orbit);
  const DesignRoot j2 = SunSynchronousInclination(UpToDegree(model, 2), report.orbit);
  const double k = J2RateScale(model.set.J[2], model.set, report.orbit);
  const double cosine = -SunSynchronousNodeRate() / (1.5 * k);
  if (j2.found && std::fabs(cosine) <= 1) {
    report.checks.push_back(Compare(
        "J2 sun-synchronous inclination", "J2 alone against acos(-(2/3) (360 deg / 365.2422 d) / (n J2 (R/p)^2)), deg",
        DegreesOfRadians(j2.value), DegreesOfRadians(std::acos(cosine)), DesignToleranceDeg, "deg"));
  }
  TakeInclination(root, "the node cannot turn at 360 deg per 365.2422 days at this a and e", report);
}

void CriticalTask(const ZonalModel& model, SecularReport& report) {
  const DesignRoot j2 = CriticalInclination(UpToDegree(model, 2), report.orbit, false);
  if (j2.found) {
    report.checks.push_back(Compare("J2 critical inclination", "J2 alone against acos(1/sqrt 5), deg",
                                    DegreesOfRadians(j2.value), DegreesOfRadians(std::acos(1 / std::sqrt(5.0))),
                                    DesignToleranceDeg, "deg"));
  }
  const DesignRoot root = CriticalInclination(model, report.orbit, false);
  const DesignRoot retrograde = CriticalInclination(model, report.orbit, true);
  if (!TakeInclination(root, "the secular perigee rate does not change sign between 0 and 90 deg", report)) return;
  report.haveRetrograde = retrograde.found;
  report.retrogradeInclinationDeg = DegreesOfRadians(retrograde.value);
}

void FrozenTask(const ZonalModel& model, SecularReport& report) {
  const ZonalSet& set = model.set;
  double omega = 0;
  const OrbitElements given = report.orbit;
  if (model.highest >= 3 && set.J[3] != 0) {
    double omegaJ3 = 0;
    const DesignRoot j3 = FrozenEccentricity(UpToDegree(model, 3), given, omegaJ3);
    // To first order in e: e0 = -(J3 / (2 J2)) (R/a) sin i at omega = 90 deg
    // (270 deg for the opposite sign). The dropped terms are of relative order
    // e^2 (5 - g/f), g/f = cos^2 i (1 - 15/4 sin^2 i) / (sin^2 i (1 - 5/4 sin^2 i)).
    const double s = std::sin(given.i), c = std::cos(given.i);
    const double e0 = std::fabs(set.J[3] / (2 * set.J[2]) * set.radius / given.a * s);
    const double gOverF = c * c * (1 - 3.75 * s * s) / (s * s * (1 - 1.25 * s * s));
    const double tolerance = 2 * e0 * e0 * (5 + std::fabs(gOverF)) * e0 + 1e-15;
    if (j3.found && std::isfinite(tolerance)) {
      report.checks.push_back(Compare("J2 J3 frozen eccentricity",
                                      "J2 and J3 alone against |J3/(2 J2)| (R/a) sin i, to first order in e "
                                      "(tolerance 2 e^3 (5 + |g/f|))",
                                      j3.value, e0, tolerance, "e"));
    }
  }
  const DesignRoot root = FrozenEccentricity(model, given, omega);
  if (!root.found) {
    report.noSolution = "the perigee rate does not vanish for any e at omega = 90 or 270 deg (an odd J_n is needed)";
    return;
  }
  report.haveOrbit = true;
  report.orbit.e = root.value;
  report.orbit.omega = omega;
  report.eccentricity = root.value;
  report.omegaDeg = DegreesOfRadians(omega);
}

}  // namespace

int RunSeminarSecular(int argc, char** argv) {
  const ParsedArguments parsed = ParseArguments(SecularSyntax, argc, argv);
  if (parsed.action != ArgumentsAction::Run) return AnswerArguments(SecularSyntax, parsed);
  SecularOptions options;
  std::string error;
  if (!ReadSecularOptions(parsed, options, error)) {
    Complain(error);
    return MisuseExitStatus;
  }
  SecularReport report;
  report.task = options.task;
  report.directory = options.directory;
  report.zonalsPath = options.zonalsPath.empty() ? DefaultZonalsPath() : options.zonalsPath;
  ZonalSet set;
  int highest = 0;
  if (const int read = ReadZonalSetOfCall(report.zonalsPath, options.degrees, set, highest, error); read != 0) {
    Complain(error);
    return read;
  }
  report.orbit = ElementsOfArguments(options.orbit);
  if (!(report.orbit.a > set.radius)) {
    Complain("a = " + std::to_string(report.orbit.a) + " km is not above the radius " + std::to_string(set.radius) +
             " km of the zonal set");
    return MisuseExitStatus;
  }
  if (!(report.orbit.a * (1 - report.orbit.e) > set.radius)) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s: the perigee a (1 - e) = %.9g km lies inside the radius %.9g km of the zonal set, where its "
                  "series diverges",
                  TaskOption(options.task), report.orbit.a * (1 - report.orbit.e), set.radius);
    Complain(text);
    return MisuseExitStatus;
  }
  if (const std::string range = OutOfDoubleRange(set, report.orbit); !range.empty()) {
    Complain(std::string(TaskOption(options.task)) + ": " + range);
    return MisuseExitStatus;
  }
  const double periodMinutes = 2 * Pi * std::sqrt(std::pow(report.orbit.a, 3) / set.mu) / 60;
  if (options.propagateDays > 0 && options.propagateDays * 1440 < 2 * periodMinutes) {
    Complain("--propagate: " + std::to_string(options.propagateDays) + " days cover fewer than two revolutions of " +
             std::to_string(periodMinutes) + " min");
    return MisuseExitStatus;
  }
  report.zonalSource = set.source;
  report.mu = set.mu;
  report.radius = set.radius;
  report.highest = highest;

  ZonalModel model{set, highest, {}};
  SeriesFault fault;
  if (ReadAveragedSeries(options.directory, highest, model.degrees, fault) != SeriesReadStatus::Read) {
    Complain(SeriesFaultLine(fault));
    return ExitStatus::FileFault;
  }
  for (const AveragedDegree& degree : model.degrees) report.seriesFiles.push_back({degree.n, degree.file});

  switch (options.task) {
    case SecularTask::Rates: report.haveOrbit = true; break;
    case SecularTask::SunSynchronous: SunSynchronousTask(model, report); break;
    case SecularTask::CriticalInclination: CriticalTask(model, report); break;
    case SecularTask::FrozenOrbit: FrozenTask(model, report); break;
  }
  int status = 0;
  if (report.haveOrbit) {
    report.rates = RatesOfOrbit(model, report.orbit);
    AddClosedFormChecks(report, set, report.checks);
    AddFiniteRatesCheck(report, report.checks);
    if (options.propagateDays > 0) status = RunPropagation(options, model, report);
  }
  const std::string text = options.json ? ReportJson(report) : ReportText(report);
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0) return ExitStatus::FileFault;
  if (status != 0) return status;
  bool passed = report.haveOrbit;
  for (const CheckRecord& check : report.checks) passed = passed && check.passed;
  return passed ? ExitStatus::Success : ExitStatus::CheckFailed;
}
