// Runs of the pipeline through the library's own seeded entry, the reference
// that the program's runs with --seed are held against.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kRunFileCount = 7;
inline const char* const kRunFiles[kRunFileCount] = {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res",
                                                     "lect0301.rez", "lect0302.rez", "probmain.txt"};
inline constexpr int kProtocol = 6;  // the one file whose text depends on the seed

struct SeededRun {
  int status = -1;
  std::string screen;
  std::string file[kRunFileCount];
};

// RunSeminar with the seed in a scratch directory of its own, the screen
// captured; computed once per seed.
const SeededRun& LibraryRun(std::uint32_t seed);

// The files of the current directory, in the order of kRunFiles ("" for a missing one).
void ReadRunFiles(std::string (&file)[kRunFileCount]);
