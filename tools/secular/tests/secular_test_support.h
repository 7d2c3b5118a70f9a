// Shared helpers of the seminar-secular tests: a scratch folder, the series
// files of one real run of the seminar, and runs of seminar-secular with its
// standard output and error apart.
#pragma once

#include <string>
#include <vector>

#include "averaged_series.h"
#include "zonal_set.h"

// A fresh folder under the system's temporary folder, removed with its contents.
class SecularScratch {
 public:
  SecularScratch();
  ~SecularScratch();
  SecularScratch(const SecularScratch&) = delete;
  SecularScratch& operator=(const SecularScratch&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The folder of one real run of the seminar (seed 7), made once per test
// program; empty when the seminar is not part of this build.
const std::string& RealRun();

// The averaged series of the real run, degrees 2 ... 13.
const std::vector<AveragedDegree>& RealAveragedSeries();

// The shipped EGM-96 set.
ZonalSet ShippedSet();

struct SecularRun {
  int status = -1;
  std::string out, err;
};
// seminar-secular run in `folder` with the arguments.
SecularRun RunSecular(const std::string& folder, const std::vector<std::string>& arguments);

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
