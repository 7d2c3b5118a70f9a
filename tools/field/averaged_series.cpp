// The blocks of a run's series files reduced to their terms of rate zero,
// each term's fields checked against the seminar's layout of its degree.
#include "averaged_series.h"

#include <cstdlib>

#include "results/result_files.h"

namespace {

// Collects, for each degree from 2 up to the highest asked, the terms whose two angle multiples
// sum to zero. ReadAveragedSeries looks for the degree's block in the integrated series first and
// turns to the zonal series only when it is absent there. TakeRateZeroTerms then checks every term
// of the chosen block, including those it drops, and keeps the rest as doubles. The first fault
// ends the run, and its path and line go back to the caller.
constexpr const ResultFileInfo& Integrated = ResultFiles[IntegratedSeriesFile];
constexpr const ResultFileInfo& Zonal = ResultFiles[ZonalSeriesFile];

// The first block of the degree wins if there are several. The pointer leads into the file's own
// vector, so that file must stay unchanged while it is used.
const SeriesBlock* BlockOfDegree(const SeriesFile& file, int n) {
  for (const SeriesBlock& block : file.blocks) {
    if (block.degree == n) return &block;
  }
  return nullptr;
}

// The five integers of a term line after its position: p, e, i, u, v.
bool WithinLayout(const SeriesTerm& term, int n, std::string& what) {
  const int kp = term.integers[1], ke = term.integers[2], ki = term.integers[3];
  const int ku = term.integers[4], kv = term.integers[5];
  // For degree 2 the power of p/r0 must be -1, e runs over 0 to 1, i over 0 to 2, u over -2 to 2
  // and v over -1 to 1.
  if (kp != 1 - n) {
    what = "the power of p/r0 is " + std::to_string(kp) + ", not " + std::to_string(1 - n) + " of degree " +
           std::to_string(n);
  } else if (ke < 0 || ke >= n || ki < 0 || ki > n || std::abs(ku) > n || std::abs(kv) >= n) {
    what = "the powers and multiples of the term lie outside those of degree " + std::to_string(n);
  } else {
    return true;
  }
  return false;
}

// The rate-zero terms of one block; `marked` when the block is of lect0302.rez.
bool TakeRateZeroTerms(const SeriesFile& file, const SeriesBlock& block, bool marked, AveragedDegree& degree,
                       SeriesFault& fault) {
  degree.n = block.degree;
  degree.file = file.path;
  for (const SeriesTerm& term : block.terms) {
    std::string what;
    if (!WithinLayout(term, block.degree, what)) {
      fault = {file.path, term.line, what};
      return false;
    }
    const int rate = term.integers[4] + term.integers[5];
    // The mark is compared before the term can be skipped, so a wrong mark on a dropped term still
    // refuses the file. With u = 0 and v = 1 the rate is 1 and the mark must be "S".
    if (marked && term.tail != (rate == 0 ? "Z" : "S")) {
      fault = {
          file.path, term.line,
          "the mark \"" + term.tail + "\" of a term of rate " + std::to_string(rate) + " (Z for rate 0, S otherwise)"};
      return false;
    }
    if (rate != 0) continue;
    // The multiple v is not stored, because at rate zero it is -u. The exact coefficient becomes a
    // double only here.
    degree.terms.push_back(
        {term.integers[1], term.integers[2], term.integers[3], term.integers[4], term.coefficient.get_d()});
  }
  return true;
}

}  // namespace

SeriesReadStatus ReadAveragedSeries(const std::string& directory, int highest, std::vector<AveragedDegree>& degrees,
                                    SeriesFault& fault) {
  // After a failure the list holds the degrees finished before it. A highest degree below 2 gives
  // an empty list, though the integrated file must still read.
  degrees.clear();
  SeriesFile integrated, zonal;
  const std::string integratedPath = directory + "/" + std::string(Integrated.name);
  SeriesReadStatus status = ReadSeriesFile(integratedPath, Integrated.integerFields, integrated, fault);
  if (status != SeriesReadStatus::Read) return status;
  bool zonalRead = false;
  for (int n = 2; n <= highest; ++n) {
    AveragedDegree degree;
    const SeriesBlock* block = BlockOfDegree(integrated, n);
    if (block != nullptr) {
      if (!TakeRateZeroTerms(integrated, *block, true, degree, fault)) return SeriesReadStatus::Damaged;
    } else {
      // The second file is read at most once, and not at all when the first has every degree, so
      // its absence then does no harm.
      if (!zonalRead) {
        status = ReadSeriesFile(directory + "/" + std::string(Zonal.name), Zonal.integerFields, zonal, fault);
        if (status != SeriesReadStatus::Read) return status;
        zonalRead = true;
      }
      block = BlockOfDegree(zonal, n);
      if (block == nullptr) {
        fault = {zonal.path, 0, "no block of degree " + std::to_string(n) + " here nor in " + integratedPath};
        return SeriesReadStatus::Damaged;
      }
      if (!TakeRateZeroTerms(zonal, *block, false, degree, fault)) return SeriesReadStatus::Damaged;
    }
    // Degrees are added in order without gaps, so degree n stands at index n - 2.
    degrees.push_back(degree);
  }
  return SeriesReadStatus::Read;
}
