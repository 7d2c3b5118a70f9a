// The theory read from a run's series: the terms of the generating function
// from lect0302.rez as they stand, the degrees it lacks from lect0301.rez,
// each term divided by its rate as lect0302.rez is made.
#include <algorithm>
#include <cstdlib>

#include "results/result_files.h"
#include "zonal_theory.h"

namespace {

// A term of lect0302.rez keeps its coefficient; one of lect0301.rez of rate
// ku + kv != 0 is divided by its rate. The averaged series' reader has checked
// the layout and the marks already.
bool TakePeriodicTerms(const SeriesFile& file, const SeriesBlock& block, bool integrated, PeriodicDegree& degree,
                       SeriesFault& fault) {
  degree.n = block.degree;
  degree.file = file.path;
  for (const SeriesTerm& line : block.terms) {
    PeriodicTerm term;
    term.kp = line.integers[1];
    term.ke = line.integers[2];
    term.ki = line.integers[3];
    term.ku = line.integers[4];
    term.kv = line.integers[5];
    const int rate = term.ku + term.kv;
    term.rateZero = rate == 0;
    term.coefficient =
        (integrated || rate == 0) ? line.coefficient.get_d() : mpq_class(line.coefficient / rate).get_d();
    // e^j comes with multiples of v up to j, (sin i sin u)^j with multiples of u up to j.
    if (std::abs(term.kv) > term.ke || std::abs(term.ku) > term.ki) {
      fault = {file.path, line.line,
               "a term whose multiple of v exceeds its power of e or whose multiple of u~ exceeds its power of sin i"};
      return false;
    }
    degree.terms.push_back(term);
  }
  return true;
}

}  // namespace

SeriesReadStatus ReadZonalTheory(const std::string& directory, const ZonalSet& set, int highest, ZonalTheory& theory,
                                 SeriesFault& fault) {
  theory = ZonalTheory{};
  theory.model.set = set;
  theory.model.highest = highest;
  // The averaged series' reader checks the files first and names, for each
  // degree, the file its block comes from.
  SeriesReadStatus status = ReadAveragedSeries(directory, highest, theory.model.degrees, fault);
  if (status != SeriesReadStatus::Read) return status;
  std::vector<SeriesFile> files;
  for (const AveragedDegree& averaged : theory.model.degrees) {
    auto known = std::find_if(files.begin(), files.end(), [&](const SeriesFile& f) { return f.path == averaged.file; });
    if (known == files.end()) {
      const std::string name = averaged.file.substr(averaged.file.find_last_of('/') + 1);
      SeriesFile file;
      status = ReadSeriesFile(averaged.file, SeriesIntegerFields(name), file, fault);
      if (status != SeriesReadStatus::Read) return status;
      files.push_back(std::move(file));
      known = files.end() - 1;
    }
    auto block = std::find_if(known->blocks.begin(), known->blocks.end(),
                              [&](const SeriesBlock& b) { return b.degree == averaged.n; });
    PeriodicDegree degree;
    const bool integrated = averaged.file.ends_with(ResultFiles[IntegratedSeriesFile].name);
    if (block == known->blocks.end() || !TakePeriodicTerms(*known, *block, integrated, degree, fault)) {
      return SeriesReadStatus::Damaged;
    }
    theory.periodic.push_back(degree);
  }
  return SeriesReadStatus::Read;
}
