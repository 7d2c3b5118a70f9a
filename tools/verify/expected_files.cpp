// The blocks of the six files: degrees 2 to 53 of P_n(z); powers 1 to 50 of
// p cos A and of 1 + p cos A; P_n(p cos A) for 2 to 50; the zonal series
// (r0/r)^(n-1) P_n(z/r) for 2 to 13 and its integrated form for 2 to 11.
#include "expected_files.h"

#include <cstdio>
#include <cstdlib>

#include "exact/exact_series.h"
#include "results/result_files.h"

namespace {

std::string Printed(const char* format, int a, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
  return text;
}

// The terms p^j cos(kA) of one power of p, in increasing multiple k of j's parity.
template <typename Coefficient, typename Tol>
void AppendPowerTerms(ExpectedBlock& block, int j, Coefficient coefficient, Tol tolerance) {
  for (int k = j % 2; k <= j; k += 2) {
    block.terms.push_back(
        {Printed("%5d%5d", j, k), Printed("  p^%d * cos(%d*A)", j, k), coefficient(j, k), tolerance(j, k)});
  }
}

ExpectedBlock PowerBlock(int n, const char* title) { return {n, Printed("%5d", n) + title, "", {}}; }

void SetCount(ExpectedBlock& block) {
  block.count = Printed("%5d  number of terms", static_cast<int>(block.terms.size()));
}

// The zonal series of degree n: every term of P_n(p cos A) (powers i of n's
// parity, multiples u of i's parity) times every term of (1 + e cos v)^(n-1)
// (powers e, multiples v of e's parity), in that order; a pair with both
// angles present becomes the two terms of cos x cos y, the difference first.
struct ZonalTerm {
  int p, e, i, u, v;
};

std::vector<ZonalTerm> ZonalTerms(int n) {
  std::vector<ZonalTerm> terms;
  for (int i = n % 2; i <= n; i += 2) {
    for (int u = i % 2; u <= i; u += 2) {
      for (int e = 0; e <= n - 1; ++e) {
        for (int v = e % 2; v <= e; v += 2) {
          if (u != 0 && v != 0) terms.push_back({1 - n, e, i, u, -v});
          terms.push_back({1 - n, e, i, u, v});
        }
      }
    }
  }
  return terms;
}

// The file at this position of ResultFiles, with no block yet.
ExpectedFile NoBlocks(int file) {
  const ResultFileInfo& info = ResultFiles[file];
  return {std::string(info.name), std::string(info.title), info.width, info.decimals, {}};
}

}  // namespace

ExpectedFile ExpectedLegendreTable() {
  ExpectedFile file = NoBlocks(LegendreTableFile);
  for (int n = 2; n <= 53; ++n) {
    ExpectedBlock block{n, Printed("%5d   P(%d)(z)", n, n), Printed("%5d  terms ", n / 2 + 1), {}};
    for (int i = n % 2; i <= n; i += 2) {
      block.terms.push_back(
          {Printed("%5d  ", i), Printed("  *z^%d", i), LegendreCoefficient(n, i), LegendreTableTolerance(n, i)});
    }
    file.blocks.push_back(std::move(block));
  }
  return file;
}

ExpectedFile ExpectedCosinePowers() {
  ExpectedFile file = NoBlocks(CosinePowersFile);
  for (int n = 1; n <= 50; ++n) {
    ExpectedBlock block = PowerBlock(n, "  power");
    AppendPowerTerms(block, n, CosinePowerCoefficient, CosinePowerTolerance);
    SetCount(block);
    file.blocks.push_back(std::move(block));
  }
  return file;
}

ExpectedFile ExpectedLegendreOfPCosA() {
  ExpectedFile file = NoBlocks(LegendreOfPCosAFile);
  for (int n = 2; n <= 50; ++n) {
    ExpectedBlock block{n, Printed("%5d  PolLeg power P_%d(z/r)", n, n), "", {}};
    for (int j = n % 2; j <= n; j += 2) {
      AppendPowerTerms(
          block, j, [n](int jj, int k) { return LegendreOfPCosACoefficient(n, jj, k); },
          [n](int jj, int k) { return LegendreOfPCosATolerance(n, jj, k); });
    }
    SetCount(block);
    file.blocks.push_back(std::move(block));
  }
  return file;
}

ExpectedFile ExpectedBinomialPowers() {
  ExpectedFile file = NoBlocks(BinomialPowersFile);
  for (int m = 1; m <= 50; ++m) {
    ExpectedBlock block = PowerBlock(m, "  power");
    for (int j = 0; j <= m; ++j) {
      AppendPowerTerms(
          block, j, [m](int jj, int k) { return BinomialPowerCoefficient(m, jj, k); },
          [m](int jj, int k) { return BinomialPowerTolerance(m, jj, k); });
    }
    SetCount(block);
    file.blocks.push_back(std::move(block));
  }
  return file;
}

ExpectedFile ExpectedZonalSeries() {
  ExpectedFile file = NoBlocks(ZonalSeriesFile);
  for (int n = 2; n <= 13; ++n) {
    ExpectedBlock block{n, Printed("%5d  power of zonal harmonic", n), "", {}};
    int k = 0;
    for (const ZonalTerm& t : ZonalTerms(n)) {
      block.terms.push_back({Printed("%5d%10d%5d%5d%10d%5d", ++k, t.p, t.e, t.i, t.u, t.v), "",
                             ZonalCoefficient(n, t.e, t.i, t.u, t.v), ZonalTolerance(n, t.e, t.i, t.u, t.v)});
    }
    SetCount(block);
    file.blocks.push_back(std::move(block));
  }
  return file;
}

ExpectedFile ExpectedIntegratedSeries() {
  ExpectedFile file = NoBlocks(IntegratedSeriesFile);
  for (int n = 2; n <= 11; ++n) {
    std::vector<ZonalTerm> terms = ZonalTerms(n);
    ExpectedBlock block{n, Printed("%5d", n), Printed("%5d", static_cast<int>(terms.size())), {}};
    int k = 0;
    for (const ZonalTerm& t : terms) {
      int rate = t.u + t.v;
      mpq_class c = ZonalCoefficient(n, t.e, t.i, t.u, t.v);
      if (rate != 0) c /= rate;
      block.terms.push_back({Printed("%5d%6d%4d%4d%6d%4d", ++k, t.p, t.e, t.i, t.u, t.v), rate != 0 ? " S" : " Z", c,
                             IntegratedTolerance(n, t.e, t.i, t.u, t.v)});
    }
    file.blocks.push_back(std::move(block));
  }
  return file;
}
