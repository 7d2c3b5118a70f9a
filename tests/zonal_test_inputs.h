// Inputs of the zonal build made from exact mathematics, in the line layout
// of the term files: (1 + p cos A)^k by binomials and P_n(p cos A) from the
// explicit Legendre coefficients, with cos^i A reduced to multiples of A.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "support/exact_series.h"
#include "support/test_support.h"
#include "textio/format.h"
#include "textio/real80.h"

namespace zonal_inputs {

// The exact coefficients, each rounded once to Real80 (exact while below 2^64).
inline Real80 Binomial(int n, int k) { return static_cast<Real80>(exact::Binomial(n, k)); }
inline Real80 CosPowerCoefficient(int i, int k) { return exact::CosinePowerCoefficient(i, k).Value(); }
inline Real80 LegendreCoefficient(int n, int i) { return exact::LegendreCoefficient(n, i).Value(); }

// I(5) j, I(5) k, F(45,20) c, "  p^", I(1) j, " * cos(", I(1) k, "*A)".
inline std::string TermLine(int j, int k, Real80 c) {
  return IntegerField(j, 5) + IntegerField(k, 5) + FormatReal(c, 45, 20) + "  p^" + IntegerField(j, 1) + " * cos(" +
         IntegerField(k, 1) + "*A)\r\n";
}

inline std::string BlockHeader(int header, const std::string& words, int count) {
  return IntegerField(header, 5) + words + "\r\n" + IntegerField(count, 5) + "  number of terms\r\n";
}

// Block k of the powers of 1 + p cos A: C(k, j) p^j cos^j A, by power then multiple.
inline std::string OnePlusPCosPowerBlock(int k) {
  std::string lines;
  int count = 0;
  for (int j = 0; j <= k; ++j) {
    for (int m = j % 2; m <= j; m += 2) {
      lines += TermLine(j, m, Binomial(k, j) * CosPowerCoefficient(j, m));
      ++count;
    }
  }
  return BlockHeader(k, "  power", count) + lines;
}

inline std::string OnePlusPCosPowersText(int lastPower = 50) {
  std::string text;
  for (int k = 1; k <= lastPower; ++k) text += OnePlusPCosPowerBlock(k);
  return text;
}

// Block n of P_n(p cos A): the constant first for even n, then each power of
// n's parity times (p cos A)^i.
inline std::string LegendreOfPCosBlock(int n) {
  std::string lines;
  int count = 0;
  for (int i = n % 2; i <= n; i += 2) {
    const Real80 a = LegendreCoefficient(n, i);
    for (int m = i % 2; m <= i; m += 2) {
      lines += TermLine(i, m, a * CosPowerCoefficient(i, m));
      ++count;
    }
  }
  return BlockHeader(n, "  PolLeg power P_" + IntegerField(n, 1) + "(z/r)", count) + lines;
}

inline std::string LegendreOfPCosText(int lastDegree = 50) {
  std::string text;
  for (int n = 2; n <= lastDegree; ++n) text += LegendreOfPCosBlock(n);
  return text;
}

// Both inputs of the zonal build in the current directory.
inline void WriteZonalInputs() {
  WriteWholeFile("lect0201.rep", LegendreOfPCosText());
  WriteWholeFile("lect0301.res", OnePlusPCosPowersText());
}

}  // namespace zonal_inputs

#include "integration/integration_stage.h"
#include "textio/channel.h"
#include "zonal/zonal_stage.h"

namespace zonal_inputs {

// What the zonal build and the integration pass leave, run on the exact inputs.
struct StageOutputs {
  std::string zonalScreen;
  std::string integrationScreen;
  std::string log;
  std::string zonalFile;       // "lect0301.rez"
  std::string integratedFile;  // "lect0302.rez"
};

inline StageOutputs RunZonalAndIntegration() {
  StageOutputs out;
  ScratchDirectory scratch;
  WriteZonalInputs();
  ScreenCapture screen;
  OpenLogFile("probmain.txt");
  OpenResultFile("lect0301.rez");
  ZonalStage(ResultFile);
  CloseResultFile();
  out.zonalScreen = screen.Text();
  OpenResultFile("lect0302.rez");
  IntegrationStage(ResultFile);
  CloseResultFile();
  CloseLogFile();
  out.integrationScreen = screen.Text().substr(out.zonalScreen.size());
  out.log = ReadWholeFile("probmain.txt");
  out.zonalFile = ReadWholeFile("lect0301.rez");
  out.integratedFile = ReadWholeFile("lect0302.rez");
  return out;
}

// The fixture of the suites that read the stages' outputs on these inputs:
// the zonal build and the integration, run once per test program.
class StagePipeline : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const StageOutputs shared = RunZonalAndIntegration();
    outputs = &shared;
  }
  static inline const StageOutputs* outputs = nullptr;
};

}  // namespace zonal_inputs
