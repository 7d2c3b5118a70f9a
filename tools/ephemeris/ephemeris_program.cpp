// One call of seminar-ephemeris: the options and the zonal set read and
// checked, the theory built from the run's series, the start's mean elements,
// the samples, the comparison and the checks, the report printed and the exit
// status given.
#include "ephemeris_program.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ephemeris_checks.h"
#include "ephemeris_figures.h"
#include "ephemeris_options.h"
#include "ephemeris_report.h"
#include "support/message_text.h"
#include "support/program_messages.h"
#include "support/written_file.h"
#include "companion/zonal_call.h"
#include "support/units.h"

namespace {

namespace fs = std::filesystem;

// DrawFigures joins this name to the series directory, not to the current folder, when --figures
// is absent.
constexpr const char* DefaultFiguresFolder = "ephemeris-plots";

// The leading :: is needed: inside this namespace the plain name finds only this function with one
// argument, which hides the shared one with two.
void Complain(const std::string& message) { ::Complain("seminar-ephemeris", message); }

// Six significant digits and only a, e and i: enough to recognise the orbit in a figure title or a
// message, not to restore it.
std::string OrbitWords(const OrbitElements& o) {
  return "a = " + Number(o.a, "%.6g") + " km, e = " + Number(o.e, "%.6g") +
         ", i = " + Number(DegreesOfRadians(o.i), "%.6g") + " deg";
}

// The osculating elements of a state; false with `error` when the state is
// no ellipse around the field's centre.
bool ElementsOfGivenState(const OrbitState& s, double mu, OrbitElements& elements, std::string& error) {
  // hypot: a position of 1e200 km still has its distance.
  const double r = std::hypot(s[0], s[1], s[2]), v = std::hypot(s[3], s[4], s[5]);
  // For an enormous velocity the square becomes infinite; the energy test below then fails and the
  // state is refused as no ellipse.
  const double v2 = v * v;
  const double hx = s[1] * s[5] - s[2] * s[4], hy = s[2] * s[3] - s[0] * s[5], hz = s[0] * s[4] - s[1] * s[3];
  // The order matters: r is known to be positive before mu is divided by it, and ElementsOfState
  // is reached only by a bound orbit with angular momentum. The tests are negated so that a NaN is
  // refused too. With mu = 398600 and r = 7000, v = 7.5 gives 28.1 - 56.9 = -28.8 and passes,
  // while v = 11 gives 60.5 - 56.9 = 3.6 and is refused.
  if (!(r > 0)) {
    error = "--state: the position is the field's centre";
  } else if (!(v2 / 2 - mu / r < 0)) {
    error = "--state: the orbit is not an ellipse (v^2/2 - mu/r = " + Number(v2 / 2 - mu / r, "%.6g") +
            " km^2/s^2 is not negative)";
  } else if (!(hx * hx + hy * hy + hz * hz > 0)) {
    error = "--state: the velocity is along the position (no angular momentum)";
  } else {
    elements = ElementsOfState(s, mu);
    return true;
  }
  return false;
}

// Returns 0, or 2 when the folder cannot be written.
int DrawFigures(const EphemerisOptions& options, const FirstRevolution& first, EphemerisReport& report) {
  // The folder falls back to one below the series directory. The title takes the osculating
  // elements of the start, whichever way the orbit was given.
  const std::string folder = options.figuresFolder.empty()
                                 ? (fs::path(options.directory) / DefaultFiguresFolder).string()
                                 : options.figuresFolder;
  std::string message;
  const FigureStatus status = DrawEphemerisFigures(folder, OrbitWords(report.startOsculating), report.samples,
                                                   report.reference, first, message);
  if (status == FigureStatus::Drawn) {
    // With the error code, fs::absolute reports a failure through it instead of throwing. The
    // paths stored here also mark success: both reports take an empty list to mean that nothing
    // was drawn.
    std::error_code error;
    for (const char* name : {DifferenceFigureName, FirstRevolutionFigureName}) {
      report.figures.push_back(fs::absolute(fs::path(folder) / name, error).lexically_normal().string());
    }
    return 0;
  }
  // The reason goes both into the report and to the message output, so it is still seen when the
  // report is kept elsewhere.
  report.figureNote = message;
  Complain(message);
  // Only a folder that cannot be written ends the call. With any other status than Drawn the
  // numbers are still worth printing, so the report goes on with the note in place of the figures.
  return status == FigureStatus::CannotWrite ? 2 : 0;
}

bool WriteCsv(const std::string& path, const std::string& text) { return WriteWholeFileAnew(path, text); }

}  // namespace

// Each step needs the results of those before it, and every refusal returns at once with its own
// status. The report is printed last, so a call that stops early leaves no partial report on
// stdout.
int RunSeminarEphemeris(int argc, char** argv) {
  const ParsedArguments parsed = ParseArguments(EphemerisSyntax, argc, argv);
  if (parsed.action != ArgumentsAction::Run) return AnswerArguments(EphemerisSyntax, parsed);
  EphemerisOptions options;
  std::string error;
  if (!ReadEphemerisOptions(parsed, options, error)) {
    Complain(error);
    return MisuseExitStatus;
  }
  EphemerisReport report;
  report.directory = options.directory;
  report.zonalsPath = options.zonalsPath.empty() ? DefaultZonalsPath() : options.zonalsPath;
  ZonalSet set;
  int highest = 0;
  // A reading that fails gives its own exit status, passed on unchanged. On success highest is the
  // top degree for ReadZonalTheory and the report.
  if (const int read = ReadZonalSetOfCall(report.zonalsPath, options.degrees, set, highest, error); read != 0) {
    Complain(error);
    return read;
  }
  OrbitElements given;
  if (options.fromState) {
    if (!ElementsOfGivenState(options.state, set.mu, given, error)) {
      Complain(error);
      return MisuseExitStatus;
    }
  } else {
    given = ElementsOfArguments(options.orbit);
  }
  // The two refusals below concern either form of the start, so they name the option that the user
  // actually typed.
  const char* option = options.fromState ? "--state" : "--orbit";
  // Needs the zonal set, so it cannot be done with the other option checks. For a radius of 6378
  // km, a = 7000 and e = 0.05 give a perigee of 6650 km and pass; e = 0.1 gives 6300 km and is
  // refused. With --mean the elements tested are the mean ones.
  if (!(given.a * (1 - given.e) > set.radius)) {
    Complain(std::string(option) + ": the perigee a (1 - e) = " + Number(given.a * (1 - given.e), "%.6g") +
             " km is not above the radius " + Number(set.radius, "%.10g") +
             " km of the zonal set, where its series diverges");
    return MisuseExitStatus;
  }
  // An empty text means that the orbit is within range; otherwise the text is the reason.
  if (const std::string range = OutOfDoubleRange(set, given); !range.empty()) {
    Complain(std::string(option) + ": " + range);
    return MisuseExitStatus;
  }

  ZonalTheory theory;
  SeriesFault fault;
  // The series are read only once the orbit has been accepted, so a wrong orbit is reported before
  // a damaged series file.
  if (ReadZonalTheory(options.directory, set, highest, theory, fault) != SeriesReadStatus::Read) {
    Complain(SeriesFaultLine(fault));
    return 2;
  }
  // Has to be set before the conversions below: they take the theory as it stands, and the start
  // must be converted under the same setting as the samples.
  theory.shortPeriod = options.shortPeriod;

  // Both begin as the given elements and one is then replaced. With --mean the osculating ones are
  // computed directly and iterations stays 0; otherwise the mean ones are solved for by iteration
  // and the osculating ones stay as given.
  OrbitElements mean = given, osculating = given;
  int iterations = 0;
  if (options.mean) {
    osculating = MeanToOsculating(theory, mean);
  } else if (MeanOfOsculating(theory, given, mean, iterations) != MeanOfOsculatingStatus::Converged) {
    Complain("the mean elements of the osculating orbit " + OrbitWords(given) + " do not converge after " +
             std::to_string(iterations) + " iterations");
    return 1;
  }
  // The start: the given state itself, or the state of the osculating elements.
  const OrbitState start = options.fromState ? options.state : StateOfElements(osculating, set.mu);

  report.zonalSource = set.source;
  report.mu = set.mu;
  report.radius = set.radius;
  report.highest = highest;
  for (const AveragedDegree& degree : theory.model.degrees) report.seriesFiles.push_back({degree.n, degree.file});
  report.fromState = options.fromState;
  report.givenMean = options.mean;
  report.shortPeriod = theory.shortPeriod;
  report.secondOrderJ2 = theory.secondOrderJ2;
  report.startOsculating = osculating;
  report.startMean = mean;
  report.meanIterations = iterations;
  report.days = options.days;
  report.stepSeconds = options.stepSeconds;
  report.periodMinutes = PeriodOf(mean, set.mu) / 60;
  // The propagation starts from the mean elements, while the integration below starts from the
  // state. Both describe the same start, which is what makes the difference between them
  // meaningful.
  report.samples = TheorySamples(theory, mean, SampleTimes(options.days * SecondsPerDay, options.stepSeconds));

  report.checks.push_back(RoundTripCheck(theory, mean));
  if (options.compare) {
    report.compared = true;
    // The samples are passed along so that the integration answers at their times; the reports and
    // the figures later pair the two lists by index.
    report.reference = IntegratedSamples(theory, start, report.samples);
    report.finalDifference = report.reference.back().difference;
    report.largestDifference = LargestDifference(report.reference);
    const FirstRevolution first = FirstRevolutionOf(theory, mean, start);
    // Without the short-period terms the theory's osculating elements are its
    // mean ones: there is nothing to check over the first revolution.
    if (theory.shortPeriod) {
      for (CheckRecord& check : ShortPeriodChecks(first)) report.checks.push_back(check);
    }
    // The last argument is the span in revolutions, the time of the last sample over the period of
    // the mean elements: 86400 s with a period of 5400 s gives 16.
    for (CheckRecord& check :
         ConservationChecks(theory, report.reference, first, report.samples.back().t / PeriodOf(mean, set.mu)))
      report.checks.push_back(check);
    // A folder that cannot be written refuses the call before anything is printed.
    if (DrawFigures(options, first, report) != 0) return 2;
  }
  // Comes after the comparison so that it covers the integrated samples too; without --compare
  // that list is empty.
  report.checks.push_back(FiniteCheck(report.samples, report.reference));
  // The CSV is written before the report is printed, so a failure here leaves stdout empty.
  if (!options.csvPath.empty() && !WriteCsv(options.csvPath, ReportCsv(report))) {
    Complain("--csv: cannot write the file " + EscapedForMessage(options.csvPath));
    return 2;
  }
  const std::string text = options.json ? ReportJson(report) : ReportText(report);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Output is buffered, so a full disk or a closed pipe may show only when it is flushed; the
  // status then tells that the report did not get through.
  if (std::fflush(stdout) != 0) return 2;
  bool passed = true;
  // The report has been printed by now: a failed check changes the exit status only, and its
  // details stand in the report.
  for (const CheckRecord& check : report.checks) passed = passed && check.passed;
  return passed ? 0 : 1;
}
