// A first stand-in of the theory: the averaged series read, mean and
// osculating elements taken as one, the mean elements moved by the
// first-order secular rates (to be completed).
#include "zonal_theory.h"

#include "second_order_rates.h"

SeriesReadStatus ReadZonalTheory(const std::string& directory, const ZonalSet& set, int highest, ZonalTheory& theory,
                                 SeriesFault& fault) {
  theory.set = set;
  theory.highest = highest;
  return ReadAveragedSeries(directory, highest, theory.averaged, fault);
}

OrbitElements MeanToOsculating(const ZonalTheory&, const OrbitElements& mean) { return mean; }

MeanOfOsculatingStatus MeanOfOsculating(const ZonalTheory&, const OrbitElements& osculating, OrbitElements& mean,
                                        int& iterations) {
  mean = osculating;
  iterations = 0;
  return MeanOfOsculatingStatus::Converged;
}

std::vector<OrbitElements> MeanElementsAt(const ZonalTheory& theory, const OrbitElements& meanAtStart,
                                          const std::vector<double>& times) {
  const OrbitRates rates = RatesOfOrbit(theory.averaged, theory.highest, theory.set, meanAtStart);
  std::vector<OrbitElements> result;
  for (double t : times) {
    OrbitElements at = meanAtStart;
    at.node += rates.secular.node * t;
    at.omega += rates.secular.perigee * t;
    at.M += rates.secular.meanAnomaly * t;
    result.push_back(at);
  }
  return result;
}
