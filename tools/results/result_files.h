// The six result files of a run, in the order the seminar writes them: each
// one's name, the integer fields before a term's coefficient, the coefficient's
// field F(width, decimals) and what its coefficients are. Every companion's one list.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

struct ResultFileInfo {
  std::string_view name;
  int integerFields;       // before the coefficient on a term line (the position k first where there are 6)
  int width;               // the coefficient field F(width, decimals)
  int decimals;            // in the text: F(45,16), F(45,20) cut to 18, F(30,16)
  std::string_view title;  // what its coefficients are, for a report
};

inline constexpr ResultFileInfo ResultFiles[] = {
    {"lect0201.res", 1, 45, 16, "coefficients of P_n(z)"},
    {"lect0201.rez", 2, 45, 18, "coefficients of (p cos A)^n"},
    {"lect0201.rep", 2, 45, 18, "coefficients of P_n(p cos A)"},
    {"lect0301.res", 2, 45, 18, "coefficients of (1 + p cos A)^n"},
    {"lect0301.rez", 6, 30, 16, "coefficients of (r0/r)^(n-1) P_n(z/r)"},
    {"lect0302.rez", 6, 30, 16, "coefficients of the integrated zonal series"},
};

inline constexpr std::size_t ResultFileCount = std::size(ResultFiles);

// Positions in ResultFiles.
enum ResultFileIndex : int {
  LegendreTableFile = 0,     // lect0201.res: P_n(z) in powers of z
  CosinePowersFile = 1,      // lect0201.rez: (p cos A)^n
  LegendreOfPCosAFile = 2,   // lect0201.rep: P_n(p cos A)
  BinomialPowersFile = 3,    // lect0301.res: (1 + p cos A)^n
  ZonalSeriesFile = 4,       // lect0301.rez: (r0/r)^(n-1) P_n(z/r) in the elements
  IntegratedSeriesFile = 5,  // lect0302.rez: its integral over the true anomaly
};

// The position of the file of this name in ResultFiles, -1 for another name.
constexpr int FindResultFile(std::string_view name) {
  for (std::size_t f = 0; f < ResultFileCount; ++f) {
    if (ResultFiles[f].name == name) return static_cast<int>(f);
  }
  return -1;
}
