// A result file of the seminar read as its blocks of terms: each block a header
// line (its degree, power or order first) and a count line, then that many term
// lines of integer fields, a coefficient and a tail. Every term keeps its line.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

// The number of integer fields before the coefficient on a term line of the
// file of this name, as ResultFiles gives it; 0 for another name.
int SeriesIntegerFields(const std::string& name);

inline constexpr int SeriesMostIntegerFields = 6;

struct SeriesTerm {
  int line = 0;                                // its line in the file, from 1
  int integers[SeriesMostIntegerFields] = {};  // the fields before the coefficient
  int integerCount = 0;
  std::string coefficientText;  // the coefficient as printed
  mpq_class coefficient;        // its exact value
  std::string tail;             // the rest of the line, blanks trimmed
};

struct SeriesBlock {
  int headerLine = 0;  // the line of its header, from 1
  int degree = 0;      // the first number of the header
  std::string header;  // the header line whole
  std::vector<SeriesTerm> terms;
};

struct SeriesFile {
  std::string path;
  std::vector<SeriesBlock> blocks;
};

enum class SeriesReadStatus { Read, CannotRead, Damaged };

// Why a file could not be read: its path, the line (0 for the file as a
// whole) and what is wrong, as one line "PATH:LINE: WHAT" gives it.
struct SeriesFault {
  std::string path;
  int line = 0;
  std::string what;
};
std::string SeriesFaultLine(const SeriesFault& fault);

// Reads the blocks of the file at `path` whose term lines carry
// `integerFields` integers (1 ... 6) before the coefficient. Damaged: a line
// that is not what its place asks (a header without its number, a count that
// is negative or larger than the lines left, a term line whose fields do not
// read), a file cut off (no CR LF at its end, or fewer terms than its count).
// Each integer lies within ±999999999 and each count within 0 ... 1000000.
SeriesReadStatus ReadSeriesFile(const std::string& path, int integerFields, SeriesFile& file, SeriesFault& fault);
