// Test helpers of the term algebra: the files of expansions parsed by the
// test's own reader, the exact expansions built from the shared exact
// coefficients, and bounds for the rounding of a printed coefficient.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "legendre/coefficient_table.h"
#include "support/exact_series.h"
#include "support/test_support.h"
#include "terms/legendre_of_pcosa.h"
#include "terms/power_expansions.h"
#include "textio/channel.h"

namespace terms_test {

using exact::Binomial;
using exact::CosinePowerCoefficient;
using exact::Dyadic;
using exact::LegendreCoefficient;
using exact::Wide;

// ---- the files, read by the test itself ------------------------------------

struct FileTerm {
  int power;
  int multiple;
  std::string field;  // the 45 columns of the coefficient
  long double value;  // strtold of the field: correctly rounded
  std::string line;
};

struct FileBlock {
  int header;
  int count;
  std::string headerLine;
  std::string countLine;
  std::vector<FileTerm> terms;
};

inline int LeadingInteger(const std::string& line) { return std::atoi(line.c_str()); }

// Blocks of a header line, a count line and `count` term lines; a block that
// lacks lines, or lines left over, make the result empty-handed.
inline bool ParseBlocks(const std::string& text, std::vector<FileBlock>& blocks) {
  std::vector<std::string> lines = SplitCrLfLines(text);
  std::size_t at = 0;
  while (at < lines.size()) {
    if (at + 2 > lines.size()) return false;
    FileBlock block;
    block.headerLine = lines[at];
    block.countLine = lines[at + 1];
    block.header = LeadingInteger(block.headerLine);
    block.count = LeadingInteger(block.countLine);
    at += 2;
    if (block.count < 0 || at + block.count > lines.size()) return false;
    for (int t = 0; t < block.count; ++t, ++at) {
      const std::string& line = lines[at];
      if (line.size() < 55) return false;
      FileTerm term;
      term.power = std::atoi(line.substr(0, 5).c_str());
      term.multiple = std::atoi(line.substr(5, 5).c_str());
      term.field = line.substr(10, 45);
      term.value = std::strtold(term.field.c_str(), nullptr);
      term.line = line;
      block.terms.push_back(term);
    }
    blocks.push_back(block);
  }
  return true;
}

// The part of a term line after the coefficient.
inline std::string Annotation(int j, int k) {
  return "  p^" + std::to_string(j) + " * cos(" + std::to_string(k) + "*A)";
}

// F(45,20) shows 18 decimals: a field of 45 columns whose text has 18 places
// after the point.
inline bool IsCoefficientField(const std::string& field) {
  if (field.size() != 45) return false;
  std::size_t point = field.find('.');
  return point != std::string::npos && field.size() - point - 1 == 18 && field[0] == ' ';
}

// ---- rounding of printed and read values -----------------------------------

inline const long double Ulp64 = std::ldexp(1.0L, -64);

// A value printed with 18 significant digits and at most `decimals` places
// differs from the value held by at most half a unit of the 18th digit (the
// 18-digit string) plus half a unit of the last place kept (the cut).
inline long double PrintedRounding(long double x, int decimals) {
  long double cut = 0.5L * std::pow(10.0L, -static_cast<long double>(decimals));
  if (x == 0) return cut;
  long double e = std::floor(std::log10(std::fabs(x)));
  return 0.5L * std::pow(10.0L, e - 17) * 1.0001L + cut;
}

// Reading a text builds an integer digit by digit in Real80 and scales it
// once: a few units of the 64-bit significand.
inline long double ReadRounding(long double x) { return 64 * Ulp64 * std::fabs(x); }

// ---- producing the files ---------------------------------------------------

// "lect0201.res", "lect0201.rez" and "lect0201.rep" in the current
// directory, by the three stages; their screen lines are captured away.
inline void WriteSeriesFiles() {
  ScreenCapture quiet;
  OpenResultFile("lect0201.res");
  LegendreTableStage(ResultFile);
  CloseResultFile();
  PowersOfPCosAStage();
  LegendreOfPCosAStage();
}

// One term of P_n(p cos A) as the series file should hold it: the exact
// value c_i * q(i,k) and a bound for the difference of the file's value,
// made of the printed rounding of c_i in the table (16 places), of q in the
// powers file and of the product in the series file (18 places each), the
// recurrence that made c_i (same-sign sums: a few units per degree) and the
// readings and products in Real80.
struct SeriesTerm {
  int power;
  int multiple;
  long double value;
  long double bound;
};

inline std::vector<SeriesTerm> ExactLegendreSeries(int n) {
  std::vector<SeriesTerm> terms;
  for (int i = n % 2; i <= n; i += 2) {
    long double c = LegendreCoefficient(n, i).Value();
    long double deltaC = PrintedRounding(c, 16) + 4 * n * Ulp64 * std::fabs(c) + ReadRounding(c);
    for (int k = i % 2; k <= i; k += 2) {
      long double q = CosinePowerCoefficient(i, k).Value();
      long double deltaQ = i == 0 ? 0.0L : PrintedRounding(q, 18) + ReadRounding(q);
      long double r = c * q;
      long double bound = std::fabs(q) * deltaC + std::fabs(c) * deltaQ + deltaC * deltaQ + 4 * Ulp64 * std::fabs(r) +
                          PrintedRounding(r, 18) + ReadRounding(r);
      terms.push_back(SeriesTerm{i, k, r, bound});
    }
  }
  return terms;
}

}  // namespace terms_test
