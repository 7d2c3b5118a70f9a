// Inputs of the zonal build made from exact mathematics, in the line layout
// of the term files: (1 + p cos A)^k by binomials and P_n(p cos A) from the
// explicit Legendre coefficients, with cos^i A reduced to multiples of A.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "support/test_support.h"
#include "textio/format.h"
#include "textio/real80.h"

namespace zonal_inputs {

// C(n, k) for n up to 100; exact while it stays below 2^64.
inline Real80 Binomial(int n, int k) {
  if (k < 0 || k > n) return 0.0L;
  Real80 c = 1.0L;
  for (int j = 1; j <= k; ++j) c = c * static_cast<Real80>(n - k + j) / static_cast<Real80>(j);
  return c;
}

// cos^i A = 2^-i sum_t C(i, t) cos((i - 2t) A): the coefficient of cos(kA).
inline Real80 CosPowerCoefficient(int i, int k) {
  Real80 c = Binomial(i, (i - k) / 2);
  if (k > 0) c = c * 2.0L;
  return std::ldexp(c, -i);
}

// The coefficient of z^i in P_n(z), i = n - 2m: (-1)^m C(n, m) C(2n - 2m, n) / 2^n.
inline Real80 LegendreCoefficient(int n, int i) {
  const int m = (n - i) / 2;
  Real80 c = std::ldexp(Binomial(n, m) * Binomial(2 * n - 2 * m, n), -n);
  return m % 2 == 0 ? c : -c;
}

inline std::string Integer(long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

// I(5) j, I(5) k, F(45,20) c, "  p^", I(1) j, " * cos(", I(1) k, "*A)".
inline std::string TermLine(int j, int k, Real80 c) {
  return Integer(j, 5) + Integer(k, 5) + FormatReal(c, 45, 20) + "  p^" + Integer(j, 1) + " * cos(" +
         Integer(k, 1) + "*A)\r\n";
}

inline std::string BlockHeader(int header, const std::string& words, int count) {
  return Integer(header, 5) + words + "\r\n" + Integer(count, 5) + "  number of terms\r\n";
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
  return BlockHeader(n, "  PolLeg power P_" + Integer(n, 1) + "(z/r)", count) + lines;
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
  std::string zonalFile;        // "lect0301.rez"
  std::string integratedFile;   // "lect0302.rez"
};

inline StageOutputs RunZonalAndIntegration() {
  StageOutputs out;
  ScratchDirectory scratch;
  WriteZonalInputs();
  ScreenCapture screen;
  OpenLogFile("probmain.txt");
  OpenResultFile("lect0301.rez");
  ZonalStage();
  CloseResultFile();
  out.zonalScreen = screen.Text();
  OpenResultFile("lect0302.rez");
  IntegrationStage();
  CloseResultFile();
  CloseLogFile();
  out.integrationScreen = screen.Text().substr(out.zonalScreen.size());
  out.log = ReadWholeFile("probmain.txt");
  out.zonalFile = ReadWholeFile("lect0301.rez");
  out.integratedFile = ReadWholeFile("lect0302.rez");
  return out;
}

}  // namespace zonal_inputs
