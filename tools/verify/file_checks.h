// The checks of one result file against its mathematics: the walk that reads
// its blocks as the seminar's readers do (trusting each count line) and notes
// every line that differs from the expected text, the structure check, and the
// check of every coefficient against its exact value within its tolerance.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "expected_files.h"
#include "result_text.h"

struct Fault {
  int line;  // 1-based line of the file
  std::string text;
};

struct CheckResult {
  std::string file;  // the file the fault lines name
  std::string title;
  bool passed = true;
  std::string figure;  // the worst figure, or the counts
  std::vector<Fault> faults;
};

// One term line as read: its integers, its coefficient and its last mark.
struct FoundTerm {
  int line = 0;
  const ExpectedTerm* expected = nullptr;  // the term the mathematics has at this place
  bool matches = false;                    // integers, field and annotation as expected
  bool read = false;                       // integers and coefficient could be read
  std::vector<int> integers;
  mpq_class value;
  char mark = 0;  // first character of the token after the coefficient
};

struct FoundBlock {
  int line = 0;
  int degree = 0;
  std::vector<FoundTerm> terms;
};

struct FileWalk {
  std::vector<FoundBlock> blocks;
  std::vector<Fault> faults;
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

// Each term of lect0302.rez against the term of lect0301.rez it comes from:
// the same integers, the flag its rate u + v asks for, and the coefficient
// divided by the rate (kept for rate 0).
CheckResult CarriedOverCheck(const FileWalk& zonal, const FileWalk& integrated);

// A decimal text of an exact value, with `decimals` places.
std::string DecimalText(const mpq_class& value, int decimals);
