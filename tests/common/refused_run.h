// The expectations on a refused run of a companion: its exit status, nothing
// on standard output, and one line on standard error naming what is wrong.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_runs.h"

struct Refusal {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  const char* named;  // a word the line on stderr must hold
};

inline void ExpectRefusedRun(const ProgramOutcome& run, const Refusal& refusal) {
  EXPECT_EQ(run.status, refusal.status) << refusal.what << ": " << run.errors;
  EXPECT_TRUE(run.output.empty()) << refusal.what;
  EXPECT_NE(run.errors.find(refusal.named), std::string::npos) << refusal.what << ": " << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << refusal.what << ": " << run.errors;
}
