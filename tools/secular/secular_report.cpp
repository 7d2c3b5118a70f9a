// The report printed: rates in degrees (or units of e) per day, a table by
// degree, the design quantity, the propagation and one line per check. A rate
// that is not finite prints as "undefined" (JSON null).
#include "secular_report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "support/message_text.h"
#include "support/utf8_text.h"
#include "support/units.h"

namespace {

using Json = nlohmann::ordered_json;

// The eccentricity is a pure number, so only the time unit changes here; the angles go through
// DegreesPerDay, which also turns radians into degrees.
double PerDay(double perSecond) { return perSecond * SecondsPerDay; }

// The five rates of the JSON form: angles in degrees per day, e per day.
Json RatesJson(const ElementRates& r) {
  // The position in this array pairs a value with its key in the next one, so a rate added or
  // moved here has to move there as well.
  const double values[5] = {DegreesPerDay(r.node), DegreesPerDay(r.perigee), DegreesPerDay(r.meanAnomaly),
                            PerDay(r.eccentricity), DegreesPerDay(r.inclination)};
  const char* names[5] = {"node_deg_per_day", "perigee_deg_per_day", "mean_anomaly_deg_per_day", "e_per_day",
                          "i_deg_per_day"};
  Json json = Json::object();
  // A NaN or an infinity becomes null but keeps its key, so a reader always finds the same five
  // keys.
  for (int k = 0; k < 5; ++k) json[names[k]] = std::isfinite(values[k]) ? Json(values[k]) : Json(nullptr);
  return json;
}

// The totals: secular rates of the node, perigee and mean anomaly, long-period
// rates of e and i, and every long-period rate apart.
Json TotalsJson(const ElementRates& secular, const ElementRates& longPeriod) {
  // The copy keeps the secular node, perigee and mean anomaly, and only e and i are replaced. With
  // a secular node rate of -5 and a long-period one of 0.001 the shown rate is -5, and 0.001
  // appears under "long_period" alone.
  ElementRates shown = secular;
  shown.eccentricity = longPeriod.eccentricity;
  shown.inclination = longPeriod.inclination;
  Json json = RatesJson(shown);
  json["long_period"] = RatesJson(longPeriod);
  return json;
}

// The five rates of each part: "secular", "long_period" and their sum "total".
void AddPartsJson(const ElementRates& secular, const ElementRates& longPeriod, Json& json) {
  // Summing in a copy leaves both parts as they were, since they are written out below. A part
  // that is not finite makes its sum not finite, which RatesJson then writes as null.
  ElementRates total = secular;
  total.node += longPeriod.node;
  total.perigee += longPeriod.perigee;
  total.meanAnomaly += longPeriod.meanAnomaly;
  total.eccentricity += longPeriod.eccentricity;
  total.inclination += longPeriod.inclination;
  json["secular"] = RatesJson(secular);
  json["long_period"] = RatesJson(longPeriod);
  json["total"] = RatesJson(total);
}

// The tables' cells: a row's label in 11 columns, then one figure (or the
// heading above it) right-aligned in 18 columns each.
constexpr std::size_t LabelWidth = 11;
// A "%.9g" figure such as -1.23456789e-05 has 15 characters, and the longest heading, "perigee
// (deg/day)", has 17, so at least one blank remains before either.
constexpr std::size_t ColumnWidth = 18;

// Text that fills the column or overflows it still gets one blank, so neighbouring cells do not
// run together. The comparison has to come before the subtraction, because the sizes are unsigned
// and would wrap around.
std::string RightAligned(const std::string& text) {
  return std::string(text.size() < ColumnWidth ? ColumnWidth - text.size() : 1, ' ') + text;
}

std::string Column(double value) { return RightAligned(Number(value, "%.9g")); }

// The padding goes behind the text here: "  J2" has 4 characters and gets 7 blanks, so the first
// figure's column begins after 11. An empty label gives 11 blanks, which is how the heading rows
// line up.
std::string RowLabel(const std::string& label) {
  return label + std::string(label.size() < LabelWidth ? LabelWidth - label.size() : 1, ' ');
}

std::string DegreeLabel(int n) { return RowLabel("  J" + std::to_string(n)); }

// The text report uses this as its heading and the JSON form as the value of "task", so a new
// wording changes both outputs.
const char* TaskTitle(SecularTask task) {
  switch (task) {
    case SecularTask::SunSynchronous: return "the sun-synchronous inclination";
    case SecularTask::CriticalInclination: return "the critical inclination";
    case SecularTask::FrozenOrbit: return "the frozen orbit";
    case SecularTask::Rates: break;
  }
  return "the rates of the elements";
}

void AppendRatesText(const SecularReport& report, std::string& text) {
  const OrbitRates& rates = report.rates;
  text += "\nsecular rates (deg/day)\n" + RowLabel("") + RightAligned("node") + RightAligned("perigee") +
          RightAligned("mean anomaly - n") + "\n";
  for (const DegreeRates& degree : rates.degrees) {
    text += DegreeLabel(degree.n) + Column(DegreesPerDay(degree.secular.node)) +
            Column(DegreesPerDay(degree.secular.perigee)) + Column(DegreesPerDay(degree.secular.meanAnomaly)) + "\n";
  }
  // The total mean anomaly rate contains the mean motion while the column shows what is added to
  // it, so n is taken off here. If n is 5600 and the total rate 5603.5, this cell shows 3.5 and
  // the line below prints both larger figures.
  text += RowLabel("  total") + Column(DegreesPerDay(rates.secular.node)) +
          Column(DegreesPerDay(rates.secular.perigee)) +
          Column(DegreesPerDay(rates.secular.meanAnomaly - rates.meanMotion)) + "\n";
  text += "  mean motion n = " + Number(DegreesPerDay(rates.meanMotion), "%.9g") +
          " deg/day; mean anomaly rate n + total = " + Number(DegreesPerDay(rates.secular.meanAnomaly), "%.9g") +
          " deg/day\n";
  text += "\nlong-period rates at omega = " + Number(DegreesOfRadians(report.orbit.omega), "%.4f") + " deg\n" +
          RowLabel("") + RightAligned("e (1/day)") + RightAligned("i (deg/day)") + RightAligned("perigee (deg/day)") +
          RightAligned("node (deg/day)") + "\n";
  // Degrees and total share this row, whose order e, i, perigee, node has to follow the heading
  // just above; the secular table has another order.
  auto row = [&](const std::string& label, const ElementRates& r) {
    text += RowLabel(label) + Column(PerDay(r.eccentricity)) + Column(DegreesPerDay(r.inclination)) +
            Column(DegreesPerDay(r.perigee)) + Column(DegreesPerDay(r.node)) + "\n";
  };
  for (const DegreeRates& degree : rates.degrees) {
    // Odd degrees are listed even when their rates are zero; an even degree needs a nonzero rate
    // of e or of the perigee. A NaN compares unequal to zero, so an undefined rate keeps its row.
    // The total is printed in either case.
    if (degree.n % 2 == 1 || degree.longPeriod.eccentricity != 0 || degree.longPeriod.perigee != 0) {
      row("  J" + std::to_string(degree.n), degree.longPeriod);
    }
  }
  row("  total", rates.longPeriod);
}

// Without a comparison the reason replaces the figures, which may still be at their default zeros
// and would read as a perfect match.
void AppendDriftText(const char* name, const DriftComparison& d, std::string& text) {
  if (!d.compared) {
    text += std::string("  ") + name + ": not compared (" + d.reason + ")\n";
    return;
  }
  // The difference is measured minus predicted: -4.98 against -4.99 gives 1.00e-02, a positive
  // sign for a regression slower than predicted.
  text += std::string("  ") + name + ": measured " + Number(d.measured, "%.6f") + " deg/day, predicted " +
          Number(d.predicted, "%.6f") + ", difference " + Number(d.measured - d.predicted, "%.2e") + " (tolerance " +
          Number(d.tolerance, "%.2e") + ")\n";
}

// The figures' keys are absent when nothing was compared, so a reader has to test "compared"
// before asking for them.
Json DriftJson(const DriftComparison& d) {
  if (!d.compared) return Json{{"compared", false}, {"reason", d.reason}};
  return Json{{"compared", true},
              {"measured_deg_per_day", d.measured},
              {"predicted_deg_per_day", d.predicted},
              {"difference_deg_per_day", d.measured - d.predicted},
              {"tolerance_deg_per_day", d.tolerance}};
}

}  // namespace

std::string ReportText(const SecularReport& report) {
  std::string text = std::string("seminar-secular: ") + TaskTitle(report.task) + "\n";
  text += SeriesFilesText(report.seriesFiles) +
          ZonalSetText(report.zonalsPath, report.zonalSource, report.mu, report.radius, report.highest);
  // Without a solution the orbit and rates are left out and the reason stands in their place; the
  // checks at the end are printed either way.
  if (!report.haveOrbit) {
    text += "\nno solution: " + report.noSolution + "\n";
  } else {
    if (report.task == SecularTask::SunSynchronous || report.task == SecularTask::CriticalInclination) {
      text += "\ninclination: " + Number(report.inclinationDeg, "%.6f") + " deg\n";
      if (report.haveRetrograde) {
        text += "retrograde inclination: " + Number(report.retrogradeInclinationDeg, "%.6f") + " deg\n";
      }
    } else if (report.task == SecularTask::FrozenOrbit) {
      text += "\nfrozen eccentricity: " + Number(report.eccentricity, "%.8g") +
              " at omega = " + Number(report.omegaDeg, "%.0f") + " deg\n";
    }
    // The elements of the orbit are in radians and need converting, unlike inclinationDeg and
    // omegaDeg above, which are already in degrees.
    const OrbitElements& o = report.orbit;
    text += "\norbit: a = " + Number(o.a, "%.3f") + " km, e = " + Number(o.e, "%.8f") +
            ", i = " + Number(DegreesOfRadians(o.i), "%.6f") +
            " deg, omega = " + Number(DegreesOfRadians(o.omega), "%.4f") +
            " deg, node = " + Number(DegreesOfRadians(o.node), "%.4f") +
            " deg, M = " + Number(DegreesOfRadians(o.M), "%.4f") + " deg\n";
    AppendRatesText(report, text);
  }
  const PropagationRecord& p = report.propagation;
  if (p.done) {
    text += "\npropagation over " + Number(p.days, "%g") + " days (" + std::to_string(p.revolutions) +
            " revolutions of " + Number(p.periodMinutes, "%.3f") + " min), drift of the revolution averages:\n";
    AppendDriftText("node", p.node, text);
    AppendDriftText("perigee", p.perigee, text);
    // An empty path is the mark of a figure that was not drawn, and the note then says why.
    text +=
        p.figure.empty() ? "  figure not drawn: " + Shown(p.figureNote) + "\n" : "  figure: " + Shown(p.figure) + "\n";
  }
  text += ChecksText(report.checks);
  return text;
}

std::string ReportJson(const SecularReport& report) {
  Json json = Json::object();
  json["task"] = TaskTitle(report.task);
  json["directory"] = report.directory;
  json["series"] = SeriesFilesJson(report.seriesFiles);
  json["zonals"] = ZonalSetJson(report.zonalsPath, report.zonalSource, report.mu, report.radius, report.highest);
  // This tells a reader whether the orbit, the rates and "by_degree" are present or "no_solution"
  // is there instead.
  json["found"] = report.haveOrbit;
  if (!report.haveOrbit) json["no_solution"] = report.noSolution;
  if (report.haveOrbit) {
    if (report.task == SecularTask::SunSynchronous || report.task == SecularTask::CriticalInclination) {
      json["inclination_deg"] = report.inclinationDeg;
      if (report.haveRetrograde) json["retrograde_inclination_deg"] = report.retrogradeInclinationDeg;
    } else if (report.task == SecularTask::FrozenOrbit) {
      json["eccentricity"] = report.eccentricity;
      json["omega_deg"] = report.omegaDeg;
    }
    const OrbitElements& o = report.orbit;
    json["orbit"] = Json{{"a_km", o.a},
                         {"e", o.e},
                         {"i_deg", DegreesOfRadians(o.i)},
                         {"omega_deg", DegreesOfRadians(o.omega)},
                         {"node_deg", DegreesOfRadians(o.node)},
                         {"M_deg", DegreesOfRadians(o.M)}};
    json["mean_motion_deg_per_day"] = DegreesPerDay(report.rates.meanMotion);
    // These totals are nested under "rates", whereas the next call puts "secular", "long_period"
    // and "total" at the top level of the object.
    json["rates"] = TotalsJson(report.rates.secular, report.rates.longPeriod);
    AddPartsJson(report.rates.secular, report.rates.longPeriod, json);
    Json degrees = Json::array();
    for (const DegreeRates& degree : report.rates.degrees) {
      Json entry = Json{{"n", degree.n}};
      // The update merges the five rates into the entry, so they lie beside "n" and not one level
      // down. The call after it sets "long_period" again, to the same value.
      entry.update(TotalsJson(degree.secular, degree.longPeriod));
      AddPartsJson(degree.secular, degree.longPeriod, entry);
      degrees.push_back(entry);
    }
    json["by_degree"] = degrees;
  }
  const PropagationRecord& p = report.propagation;
  if (p.done) {
    json["propagation"] = Json{{"days", p.days},
                               {"revolutions", p.revolutions},
                               {"period_min", p.periodMinutes},
                               {"node", DriftJson(p.node)},
                               {"perigee", DriftJson(p.perigee)}};
    // A path that does not exist is written as null, so the key stays and an empty string never
    // stands for a file.
    json["propagation"]["figure"] = p.figure.empty() ? Json(nullptr) : Json(p.figure);
    json["propagation"]["figure_data"] = p.figureData.empty() ? Json(nullptr) : Json(p.figureData);
    if (p.figure.empty()) json["propagation"]["figure_note"] = p.figureNote;
  }
  json["checks"] = ChecksJson(report.checks);
  // The JSON library throws from dump on a string that is not valid UTF-8, and a path may hold any
  // bytes. This step therefore has to follow the last string added and precede dump.
  MakeStringsValid(json);
  return json.dump(2) + "\n";
}
