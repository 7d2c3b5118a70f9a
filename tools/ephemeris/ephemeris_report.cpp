// The ephemeris printed: angles in degrees within [0, 360), lengths in km,
// velocities in km/s; a value that is not finite prints as "undefined" in the
// text and the CSV, null in JSON.
#include "ephemeris_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "support/message_text.h"
#include "support/units.h"

namespace {

using Json = nlohmann::ordered_json;

// An angle in degrees in [0, 360).
double Turned(double radians) {
  // std::fmod keeps the sign of its argument, so a negative remainder needs one more turn: -30
  // degrees becomes 330, and 725 becomes 5.
  const double degrees = std::fmod(DegreesOfRadians(radians), 360.0);
  return degrees < 0 ? degrees + 360 : degrees;
}

// An angle as Turned gives it, but 0 where it would print as 360 with
// `decimals` digits after the point (an angle a hair below a full turn).
double TurnedToPrint(double radians, int decimals) {
  // The limit is half a unit of the last printed digit. With 6 decimals an angle from 359.9999995
  // on would be rounded up to 360.000000 and becomes 0, while 359.999999 stays. A NaN fails the
  // comparison and passes through, to be printed as undefined.
  const double degrees = Turned(radians);
  return degrees >= 360 - 0.5 * std::pow(10.0, -decimals) ? 0 : degrees;
}

// JSON has no notation for NaN or infinity, so the null is chosen here openly and the number
// fields filled through this function share one rule.
Json Value(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// The JSON objects of the samples are filled in place: one sample's object
// serves every sample, its keys made once.
void FillElements(Json& json, const OrbitElements& o) {
  // The ordered JSON type keeps keys in the order of their first insertion, so this order is the
  // printed one. On a reused object the same assignments only overwrite the values. The
  // inclination is not turned, unlike the three angles below it.
  json["a_km"] = Value(o.a);
  json["e"] = Value(o.e);
  json["i_deg"] = Value(DegreesOfRadians(o.i));
  json["node_deg"] = Value(Turned(o.node));
  json["omega_deg"] = Value(Turned(o.omega));
  json["M_deg"] = Value(Turned(o.M));
}

// Copies three neighbouring values of a state, from index 0 for the position or 3 for the
// velocity. A null value becomes an array at the first assignment and is overwritten in place
// afterwards.
void FillTriple(Json& json, const OrbitState& s, int first) {
  for (int k = 0; k < 3; ++k) json[k] = Value(s[first + k]);
}

void FillDifference(Json& json, const TrackDifference& d) {
  json["total"] = Value(d.total);
  json["radial"] = Value(d.radial);
  json["along_track"] = Value(d.along);
  json["cross_track"] = Value(d.cross);
}

// Gives a fresh object for the start's elements, which are written once; the samples call
// FillElements on their shared object instead.
Json ElementsJson(const OrbitElements& o) {
  Json json = Json::object();
  FillElements(json, o);
  return json;
}

Json DifferenceJson(const TrackDifference& d) {
  Json json = Json::object();
  FillDifference(json, d);
  return json;
}

// {"t_s", "position_km", "velocity_km_s", "osculating", "mean"} and, with a
// comparison, {"integration": {"position_km", "velocity_km_s"}, "difference_km"}.
void FillSample(Json& json, const EphemerisSample& s, const ReferenceSample* r) {
  json["t_s"] = Value(s.t);
  FillTriple(json["position_km"], s.state, 0);
  FillTriple(json["velocity_km_s"], s.state, 3);
  FillElements(json["osculating"], s.osculating);
  FillElements(json["mean"], s.mean);
  // ReportJson passes either null for every sample or a pointer for every sample, so the reused
  // object never keeps the integration of an earlier one.
  if (r == nullptr) return;
  FillTriple(json["integration"]["position_km"], r->state, 0);
  FillTriple(json["integration"]["velocity_km_s"], r->state, 3);
  FillDifference(json["difference_km"], r->difference);
}

// The text of `one` appended, each line after its first indented by `indent`.
void AppendIndented(std::string& text, const std::string& one, const char* indent) {
  // start marks the first character not yet copied; each round copies up to and including a line
  // break and then adds the indent. With four spaces, a closing brace on its own line moves to
  // column 4. JSON escapes line breaks inside strings, so the breaks found in a dump are layout
  // only.
  std::size_t start = 0;
  for (std::size_t end = one.find('\n'); end != std::string::npos; end = one.find('\n', start)) {
    text.append(one, start, end + 1 - start).append(indent);
    start = end + 1;
  }
  text.append(one, start, std::string::npos);
}

// The 6 given to TurnedToPrint must equal the decimals of the format beside it, or an angle just
// below a full turn could print as 360.
std::string ElementsLine(const OrbitElements& o) {
  return "a = " + Number(o.a, "%.4f") + " km, e = " + Number(o.e, "%.8f") +
         ", i = " + Number(DegreesOfRadians(o.i), "%.6f") + " deg, node = " + Number(TurnedToPrint(o.node, 6), "%.6f") +
         " deg, omega = " + Number(TurnedToPrint(o.omega, 6), "%.6f") +
         " deg, M = " + Number(TurnedToPrint(o.M, 6), "%.6f") + " deg";
}

// A cell of the table: the number with `decimals` digits after the point,
// right-aligned in `width` columns. std::to_chars rounds as printf's %.Nf
// does (correctly), several times faster on a year of samples.
std::string Cell(double value, int decimals, int width) {
  char digits[400];  // room for the fixed form of any double
  // The length of the word "undefined", used when the value is not finite; a finite value replaces
  // it with the count of characters written.
  std::size_t length = 9;
  if (std::isfinite(value)) {
    length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr - digits);
  } else {
    std::copy_n("undefined", length, digits);
  }
  // At least one space always precedes the number, so a value too long for its column shifts the
  // rest of the row but never merges with its neighbour. In 12 columns "7000.0000" gets 3 spaces,
  // and a number of 12 characters gets 1 and takes 13.
  std::string cell(length < static_cast<std::size_t>(width) ? width - length : 1, ' ');
  return cell.append(digits, length);
}

// Pads by the same rule as Cell, so a heading and a number given the same width end in the same
// column.
std::string Heading(const char* text, int width) {
  const std::string t = text;
  return std::string(t.size() < static_cast<std::size_t>(width) ? width - t.size() : 1, ' ') + t;
}

// The widths 12, 12 and four times 11 are repeated in ElementHeadings and have to change together
// with it. The decimals passed to TurnedToPrint match those of the cell.
std::string ElementCells(const OrbitElements& o) {
  return Cell(o.a, 4, 12) + Cell(o.e, 8, 12) + Cell(DegreesOfRadians(o.i), 5, 11) +
         Cell(TurnedToPrint(o.node, 5), 5, 11) + Cell(TurnedToPrint(o.omega, 5), 5, 11) +
         Cell(TurnedToPrint(o.M, 5), 5, 11);
}

std::string ElementHeadings(const char* prefix) {
  std::string text;
  for (const char* name : {"a km", "e", "i", "node", "omega", "M"}) {
    // The width is chosen by the name without its prefix: 12 for a and e, 11 for the angles, as in
    // ElementCells. The longest prefixed angle name, "mean omega", has 10 characters and still
    // fits.
    text += Heading((std::string(prefix) + name).c_str(), std::string(name) == "a km" || name[0] == 'e' ? 12 : 11);
  }
  return text;
}

// Four columns of 11, matching the headings that ReportText adds for a comparison.
std::string DifferenceCells(const TrackDifference& d) {
  return Cell(d.total, 4, 11) + Cell(d.radial, 4, 11) + Cell(d.along, 4, 11) + Cell(d.cross, 4, 11);
}

std::string TheoryWords(const EphemerisReport& report) {
  std::string words = report.shortPeriod ? "first-order short-period terms" : "no short-period terms";
  words += report.secondOrderJ2 ? ", J2^2 secular rates" : ", first-order rates only";
  return words;
}

}  // namespace

// Each component has its own maximum, and these may come from different samples, so the total here
// need not be the length of the other three. The signs of the components are dropped, whereas the
// difference at the end keeps them.
TrackDifference LargestDifference(const std::vector<ReferenceSample>& reference) {
  TrackDifference largest;
  for (const ReferenceSample& sample : reference) {
    const TrackDifference& d = sample.difference;
    // std::fmax returns the other argument when one is NaN, so a sample that is not a number does
    // not wipe out the maximum found so far.
    largest.total = std::fmax(largest.total, d.total);
    largest.radial = std::fmax(largest.radial, std::fabs(d.radial));
    largest.along = std::fmax(largest.along, std::fabs(d.along));
    largest.cross = std::fmax(largest.cross, std::fabs(d.cross));
  }
  return largest;
}

// Builds the whole text before anything is printed: the sources and the theory, the start, the
// table, the comparison and the checks. With report.compared set, report.reference must have an
// entry for each sample, as the table reads it by index.
std::string ReportText(const EphemerisReport& report) {
  std::string text = "seminar-ephemeris: the orbit by the analytic theory of the zonal problem\n";
  text += SeriesFilesText(report.seriesFiles) +
          ZonalSetText(report.zonalsPath, report.zonalSource, report.mu, report.radius, report.highest) +
          "theory: " + TheoryWords(report) + "\n";
  text += std::string("\nstart (") +
          (report.fromState   ? "from the state"
           : report.givenMean ? "mean elements given"
                              : "osculating elements given") +
          "):\n  osculating " + ElementsLine(report.startOsculating) + "\n  mean       " +
          ElementsLine(report.startMean) + "\n";
  // Mean elements that were given are not solved for, so there is no count of iterations to show.
  if (!report.givenMean) text += "  the mean elements after " + std::to_string(report.meanIterations) + " iterations\n";
  text += "  period " + Number(report.periodMinutes, "%.4f") + " min; " + Number(report.days, "%g") +
          " days in steps of " + Number(report.stepSeconds, "%g") + " s, " + std::to_string(report.samples.size()) +
          " samples\n";
  // The widths here, 12 for the time and 13 for each coordinate, are those of the cells in the
  // loop below. The element headings appear twice, for the osculating and then the mean elements.
  text += "\n" + Heading("t s", 12) + Heading("x km", 13) + Heading("y km", 13) + Heading("z km", 13) +
          ElementHeadings("") + ElementHeadings("mean ");
  if (report.compared) {
    text += Heading("dr km", 11) + Heading("radial", 11) + Heading("along", 11) + Heading("cross", 11);
  }
  text += "\n";
  for (std::size_t k = 0; k < report.samples.size(); ++k) {
    const EphemerisSample& s = report.samples[k];
    text += Cell(s.t, 3, 12) + Cell(s.state[0], 4, 13) + Cell(s.state[1], 4, 13) + Cell(s.state[2], 4, 13) +
            ElementCells(s.osculating) + ElementCells(s.mean);
    if (report.compared) text += DifferenceCells(report.reference[k].difference);
    text += "\n";
  }
  if (report.compared) {
    const TrackDifference& f = report.finalDifference;
    const TrackDifference& l = report.largestDifference;
    text += "\nagainst the integration of Newton's equations (position of the theory less the integration's):\n";
    text += "  at the end: " + Number(f.total, "%.4f") + " km (radial " + Number(f.radial, "%.4f") + ", along-track " +
            Number(f.along, "%.4f") + ", cross-track " + Number(f.cross, "%.4f") + ")\n";
    text += "  largest:    " + Number(l.total, "%.4f") + " km (radial " + Number(l.radial, "%.4f") + ", along-track " +
            Number(l.along, "%.4f") + ", cross-track " + Number(l.cross, "%.4f") + ")\n";
    // An empty list of figures means that the drawing did not succeed, and the note then holds the
    // reason.
    if (report.figures.empty()) {
      text += "  figures not drawn: " + Shown(report.figureNote) + "\n";
    } else {
      for (const std::string& figure : report.figures) text += "  figure: " + Shown(figure) + "\n";
    }
  }
  return text + ChecksText(report.checks);
}

// The names in the header row and the values added in the loop are matched by order alone, so a
// new column has to be put at the same place in both.
std::string ReportCsv(const EphemerisReport& report) {
  std::string text =
      "t_s,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,a_km,e,i_deg,node_deg,omega_deg,M_deg,"
      "mean_a_km,mean_e,mean_i_deg,mean_node_deg,mean_omega_deg,mean_M_deg";
  if (report.compared) text += ",difference_km,radial_km,along_track_km,cross_track_km";
  text += "\n";
  // Every value added brings its own comma in front, so the time, which opens the row, is written
  // without this helper.
  auto add = [&](double value) { text += "," + Number(value, "%.12g"); };
  auto addElements = [&](const OrbitElements& o) {
    for (double v : {o.a, o.e, DegreesOfRadians(o.i), Turned(o.node), Turned(o.omega), Turned(o.M)}) add(v);
  };
  for (std::size_t k = 0; k < report.samples.size(); ++k) {
    const EphemerisSample& s = report.samples[k];
    text += Number(s.t, "%.6f");
    // All six numbers of the state, position then velocity, in the order of the header.
    for (double v : s.state) add(v);
    addElements(s.osculating);
    addElements(s.mean);
    // The same condition as for the header: a row has 19 values without a comparison and 23 with
    // it.
    if (report.compared) {
      const TrackDifference& d = report.reference[k].difference;
      for (double v : {d.total, d.radial, d.along, d.cross}) add(v);
    }
    text += "\n";
  }
  return text;
}

// The object is put together as text from three parts: head holds the keys before the samples,
// tail those after them, and the samples are written between the two.
std::string ReportJson(const EphemerisReport& report) {
  Json head = Json::object();
  head["directory"] = report.directory;
  head["series"] = SeriesFilesJson(report.seriesFiles);
  head["zonals"] = ZonalSetJson(report.zonalsPath, report.zonalSource, report.mu, report.radius, report.highest);
  head["theory"] = Json{{"short_period", report.shortPeriod}, {"second_order_j2", report.secondOrderJ2}};
  head["start"] = Json{{"given", report.fromState   ? "state"
                                 : report.givenMean ? "mean"
                                                    : "osculating"},
                       {"osculating", ElementsJson(report.startOsculating)},
                       {"mean", ElementsJson(report.startMean)},
                       {"mean_iterations", report.meanIterations},
                       {"period_min", Value(report.periodMinutes)}};
  head["days"] = report.days;
  head["step_s"] = report.stepSeconds;
  Json tail = Json::object();
  if (report.compared) {
    tail["comparison"] = Json{{"final_km", DifferenceJson(report.finalDifference)},
                              {"largest_km", DifferenceJson(report.largestDifference)}};
    tail["comparison"]["figures"] = report.figures;
    // The note appears only when there are no figures, so a reader can take the key itself as the
    // sign that the drawing failed.
    if (report.figures.empty()) tail["comparison"]["figure_note"] = report.figureNote;
  }
  tail["checks"] = ChecksJson(report.checks);
  // Has to precede the dumps: the library throws when a string is not valid UTF-8, and the strings
  // here include file paths, which may hold other bytes.
  MakeStringsValid(head);
  MakeStringsValid(tail);
  // The samples are dumped one by one into the text of one object indented as
  // dump(2) indents it, so that a year of samples never stands in memory as
  // JSON values (some 4 kB each).
  std::string text = head.dump(2);
  // The head always has keys, so its dump surely ends in a line break and a brace; removing these
  // two characters leaves the object open for more keys.
  text.resize(text.size() - 2);  // the closing "\n}"
  text += ",\n  \"samples\": [";
  Json sample = Json::object();
  for (std::size_t k = 0; k < report.samples.size(); ++k) {
    // The same object is refilled for each sample and dumped at once, so only one sample exists as
    // JSON values at a time.
    FillSample(sample, report.samples[k], report.compared ? &report.reference[k] : nullptr);
    // The comma goes before every sample but the first, which leaves none after the last. The four
    // spaces place the opening brace, and AppendIndented moves the lines after it by the same
    // amount.
    text += k ? ",\n    " : "\n    ";
    AppendIndented(text, sample.dump(2), "    ");
  }
  // Without samples the bracket closes on the same line, giving [] as the library prints an empty
  // array. The comma is always right because the tail has at least the checks.
  text += report.samples.empty() ? "]," : "\n  ],";
  // What remains of the tail begins with a line break and its first key, and its last brace closes
  // the object that the head opened.
  text += tail.dump(2).substr(1);  // without its opening "{"
  return text + "\n";
}
