// The theory read from a run's series: the terms of the generating function
// from lect0302.rez as they stand, the degrees it lacks from lect0301.rez,
// each term divided by its rate as lect0302.rez is made.
#include <cstdlib>

#include "zonal_theory.h"

namespace {

constexpr const char* IntegratedFileName = "lect0302.rez";
constexpr const char* ZonalFileName = "lect0301.rez";

const SeriesBlock* BlockOfDegree(const SeriesFile& file, int n) {
  for (const SeriesBlock& block : file.blocks) {
    if (block.degree == n) return &block;
  }
  return nullptr;
}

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
    term.coefficient = (integrated || rate == 0) ? line.coefficient.get_d() : mpq_class(line.coefficient / rate).get_d();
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

SeriesReadStatus ReadZonalTheory(const std::string& directory, const ZonalSet& set, int highest,
                                 ZonalTheory& theory, SeriesFault& fault) {
  theory = ZonalTheory{};
  theory.set = set;
  theory.highest = highest;
  SeriesReadStatus status = ReadAveragedSeries(directory, highest, theory.averaged, fault);
  if (status != SeriesReadStatus::Read) return status;
  SeriesFile integrated, zonal;
  status = ReadSeriesFile(directory + "/" + IntegratedFileName, SeriesIntegerFields(IntegratedFileName), integrated,
                          fault);
  if (status != SeriesReadStatus::Read) return status;
  bool zonalRead = false;
  for (int n = 2; n <= highest; ++n) {
    PeriodicDegree degree;
    const SeriesBlock* block = BlockOfDegree(integrated, n);
    const SeriesFile* file = &integrated;
    if (block == nullptr) {
      if (!zonalRead) {
        status = ReadSeriesFile(directory + "/" + ZonalFileName, SeriesIntegerFields(ZonalFileName), zonal, fault);
        if (status != SeriesReadStatus::Read) return status;
        zonalRead = true;
      }
      block = BlockOfDegree(zonal, n);
      file = &zonal;
    }
    if (block == nullptr) {
      fault = {directory + "/" + ZonalFileName, 0, "no block of degree " + std::to_string(n)};
      return SeriesReadStatus::Damaged;
    }
    if (!TakePeriodicTerms(*file, *block, file == &integrated, degree, fault)) return SeriesReadStatus::Damaged;
    theory.periodic.push_back(degree);
  }
  return SeriesReadStatus::Read;
}
