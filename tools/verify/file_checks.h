// The checks of one result file against its mathematics: the walk that reads
// its blocks as the seminar's readers do (trusting each count line) and notes
// every line that differs from the expected text, the structure check, and the
// check of every coefficient against its exact value within its tolerance.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "expected_files.h"
#include "results/result_text.h"

struct Fault {
  int line;  // 1-based line of the file
  std::string text;
};

// Fault messages kept per check, more than any file has term lines, and per
// walk of a file's structure (whose faults follow from one another after the
// first few); those beyond are only counted, so that a file at fault on
// every line costs no more memory than that.
inline constexpr std::size_t KeptFaults = std::size_t{1} << 14;
inline constexpr std::size_t KeptWalkFaults = std::size_t{1} << 10;

struct CheckResult {
  std::string file;  // the file the fault lines name
  std::string title;
  bool passed = true;
  std::string figure;  // the worst figure, or the counts
  std::vector<Fault> faults;
  std::size_t unkeptFaults = 0;  // faults beyond the kept ones
};

// The check fails with a fault at the line.
void AddFault(CheckResult& result, int line, std::string text);

// One term line as read: its integers, its coefficient and its last mark.
struct FoundTerm {
  int line = 0;
  const ExpectedTerm* expected = nullptr;  // the term the mathematics has at this place
  bool matches = false;                    // integers, field and annotation as expected
  bool read = false;                       // integers and coefficient could be read
  std::vector<int> integers;
  mpq_class value;
  std::string field;  // the coefficient's field as printed, blanks included (when laid out)
  char mark = 0;      // first character of the token after the coefficient
};

struct FoundBlock {
  int line = 0;
  int degree = 0;
  std::vector<FoundTerm> terms;  // the term lines the mathematics has a term for
  int extraTerms = 0;            // term lines beyond them: faults, read past and not kept
};

struct FileWalk {
  std::vector<FoundBlock> blocks;
  std::vector<Fault> faults;     // at most KeptWalkFaults
  std::size_t unkeptFaults = 0;  // faults beyond the kept ones
  int terms = 0;
};

// One row of the table of coefficient errors.
struct ErrorRow {
  std::string file;
  int degree;
  double ratio;
};

FileWalk WalkResultFile(const ResultText& text, const ExpectedFile& expected);

CheckResult StructureCheck(const ExpectedFile& expected, const FileWalk& walk);

// Rows of the error table are appended when rows is given.
CheckResult CoefficientCheck(const ExpectedFile& expected, const FileWalk& walk, std::vector<ErrorRow>* rows);

// A number in three significant digits.
std::string ThreeDigits(long double x);
// A fraction of a tolerance: three digits, and a value just below 1 (a text
// whose rounding was a tie, the bound reached) shown as 0.999+, not as 1.
std::string FractionOfTolerance(long double x);

// The spread of a check's tolerances, each in units of the last digit its
// text shows: "tolerances median M, largest L units of the last digit shown".
std::string ToleranceFigure(std::vector<double> units);

// A decimal text of an exact value, with `decimals` places.
std::string DecimalText(const mpq_class& value, int decimals);
