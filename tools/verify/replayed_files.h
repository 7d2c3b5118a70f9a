// The three files the seminar computes from nothing it read, their 80-bit
// arithmetic replayed step by step in its order (lect0201.res by the
// recurrence on rows, lect0201.rez and lect0301.res by repeated merge-add
// products), and every printed coefficient checked as the writer's text of
// the replayed value.
#pragma once

#include <vector>

#include "expected_files.h"
#include "file_checks.h"

// The replayed values of one file: value[block][power][multiple] (for the
// table, multiple 0 and the index of z as the power); NaN where the
// computation has no term.
struct ReplayedValues {
  int firstBlock = 0;
  int lastBlock = 0;
  int lastPower = 0;
  std::vector<long double> values;
  long double At(int block, int power, int multiple) const;
};

// lect0201.res: P_n for n = 2 .. 53 by t = 1/n, u = (n-1) t, v = (2n-1) t,
// Current[i] = (-u) Older[i], then Current[i] = (v Previous[i-1]) + Current[i].
ReplayedValues ReplayedLegendreTable();

// lect0201.rez (onePlus false) and lect0301.res (true): the powers 1 .. 50
// of p cos A or 1 + p cos A by MultiplyAByC, each product (x 0.5) y merged
// twice into the list, at |x.k - y.k| and at x.k + y.k, in the lists' order.
ReplayedValues ReplayedPowers(bool onePlus);

// Every coefficient of the walk that stands in its place, as the writer's
// F(width, decimals) text of its replayed value, character for character.
CheckResult ReplayedTextCheck(const ExpectedFile& expected, const FileWalk& walk, const ReplayedValues& values,
                              const char* computation);
