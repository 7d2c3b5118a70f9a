// The theory read from a run's files: every degree of the set, the degrees
// 12 and 13 from lect0301.rez, and the refusals of a missing folder and of a
// term the series of a zonal harmonic cannot hold.
#include <gtest/gtest.h>

#include "theory_test_support.h"

namespace {

TEST(ReadZonalTheory, TakesTheDegreesThatTheIntegratedFileLacksFromTheZonalSeries) {
  SKIP_WITHOUT_REAL_RUN();
  const ZonalTheory theory = RealTheory(EqualSet(1e-3));
  ASSERT_EQ(theory.periodic.size(), 12u);
  for (const PeriodicDegree& degree : theory.periodic) {
    SCOPED_TRACE(degree.n);
    EXPECT_TRUE(degree.file.ends_with(degree.n <= 11 ? "lect0302.rez" : "lect0301.rez"));
    for (const PeriodicTerm& term : degree.terms) EXPECT_EQ(term.rateZero, term.ku + term.kv == 0);
  }
  // Degree 2, term 2 of lect0302.rez: -0.5 (p/r0)^-1 e sin(v), rate 1, kept as it stands.
  EXPECT_EQ(theory.periodic[0].terms[1].coefficient, -0.5);
}

TEST(ReadZonalTheory, RefusesAMissingFolder) {
  ZonalTheory theory;
  SeriesFault fault;
  EXPECT_EQ(ReadZonalTheory("/nonexistent-folder", ShippedSet(), 6, theory, fault), SeriesReadStatus::CannotRead);
  EXPECT_NE(fault.path.find("/nonexistent-folder"), std::string::npos);
}

TEST(ReadZonalTheory, RefusesATermWithAMultipleOfVBeyondItsPowerOfE) {
  SKIP_WITHOUT_REAL_RUN();
  ScratchFolder folder("theory-test");
  std::vector<std::string> lines = SplitCrLfLines(ReadWholeFile(RealRun() + "/lect0302.rez"));
  ASSERT_EQ(lines[3], "    2    -1   1   0     0   1           -0.5000000000000000 S");
  lines[3] = "    2    -1   0   0     0   1           -0.5000000000000000 S";
  WriteWholeFile(folder.File("lect0302.rez"), JoinCrLfLines(lines));
  WriteWholeFile(folder.File("lect0301.rez"), ReadWholeFile(RealRun() + "/lect0301.rez"));
  ZonalTheory theory;
  SeriesFault fault;
  EXPECT_EQ(ReadZonalTheory(folder.path(), ShippedSet(), 6, theory, fault), SeriesReadStatus::Damaged);
  EXPECT_EQ(fault.path, folder.File("lect0302.rez"));
  EXPECT_EQ(fault.line, 4);
}

}  // namespace
