// The zonal model of a call: the set of coefficients, the highest degree it
// takes and the terms of rate zero of the run's series for those degrees,
// travelling together through the rates, the designs and the theory.
#pragma once

#include <vector>

#include "averaged_series.h"
#include "zonal_set.h"

struct ZonalModel {
  ZonalSet set;
  int highest = 0;                      // degrees 2 ... highest (at most set.highest and the degrees read)
  std::vector<AveragedDegree> degrees;  // the terms of rate zero, degree by degree
};

// The same model cut to the degrees 2 ... highest (J_2 alone with 2).
inline ZonalModel UpToDegree(const ZonalModel& model, int highest) {
  ZonalModel cut{model.set, highest, {}};
  for (const AveragedDegree& degree : model.degrees) {
    if (degree.n <= highest) cut.degrees.push_back(degree);
  }
  return cut;
}
