// The kernels' orders of rounding pinned case by case: both orders of the
// Legendre step, a term of the zonal series, a term of a radius power and the
// generating function. Each case's value is that of MPFR with every operation
// rounded to 64 bits in the kernel's stated order (tests/support/rounded_orders.h);
// each table also holds cases on which every other order gives another value,
// so that a kernel written in any of them fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "legendre/generating_function.h"
#include "legendre/legendre_recurrence.h"
#include "orbit/radius_power_terms.h"
#include "orbit/variant_point.h"
#include "support/rounded_orders.h"

namespace {

using rounded::Order;

// The hexadecimal text shows every bit of the significand.
std::string Bits(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

template <typename Inputs>
struct PinnedCase {
  Inputs inputs;
  long double expected;  // the stated order in MPFR, as a hexadecimal literal
};

// Every case: the table's value is the stated order's in MPFR, and the kernel
// gives it bit for bit. Every other order misses the table on some case.
template <typename Inputs>
void ExpectPinned(const std::vector<PinnedCase<Inputs>>& cases, long double (*kernel)(const Inputs&),
                  const Order<Inputs>& stated, const std::vector<Order<Inputs>>& others) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const PinnedCase<Inputs>& c = cases[i];
    EXPECT_EQ(Bits(stated.value(c.inputs)), Bits(c.expected)) << "case " << i << ": " << stated.name << " in MPFR";
    EXPECT_EQ(Bits(kernel(c.inputs)), Bits(c.expected)) << "case " << i << ": the kernel against " << stated.name;
  }
  for (const Order<Inputs>& other : others) {
    bool toldApart = false;
    for (const PinnedCase<Inputs>& c : cases) toldApart = toldApart || other.value(c.inputs) != c.expected;
    EXPECT_TRUE(toldApart) << "no case tells " << other.name << " from " << stated.name;
  }
}

using rounded::StepInputs;

long double QuotientsKernel(const StepInputs& s) { return LegendreStepByQuotients(s.n, s.z, s.previous, s.older); }
long double ReciprocalKernel(const StepInputs& s) { return LegendreStepByReciprocal(s.n, s.z, s.previous, s.older); }

TEST(LegendreStepByQuotients, BitForBitInItsOrderAndInNoOther) {
  const std::vector<PinnedCase<StepInputs>> cases = {
      {{3, 0.95L, -0.29L, -0.29L}, -0x8.81b4e81b4e81b4dp-5L},  {{5, -0.85L, 0.6L, -0.29L}, -0xa.f9db22d0e560419p-4L},
      {{10, 0.95L, 0.81L, 0.81L}, 0xb.ba92a305532617cp-4L},    {{13, -0.85L, -0.29L, 0.81L}, -0x8.c1c5b5f4f8e9283p-5L},
      {{25, 0.95L, -0.29L, -0.29L}, -0x8.5edd052934acb01p-5L}, {{100, -0.3L, 0.37L, -0.29L}, 0x8.7991bc558644524p-7L},
  };
  ExpectPinned<StepInputs>(cases, QuotientsKernel, {"(2n-1)/n and (n-1)/n", rounded::StepByQuotients},
                           {{"the reciprocal 1/n", rounded::StepByReciprocal},
                            {"a (z P_{n-1})", rounded::QuotientsTimesZPrevious},
                            {"(a P_{n-1}) z", rounded::QuotientsPreviousFirst},
                            {"the division by n last", rounded::StepDividedLast},
                            {"2 - 1/n and 1 - 1/n", rounded::StepByComplements}});
}

TEST(LegendreStepByReciprocal, BitForBitInItsOrderAndInNoOther) {
  const std::vector<PinnedCase<StepInputs>> cases = {
      {{3, -0.3L, 0.81L, 0.37L}, -0xa.6d3a06d3a06d3a2p-4L},  {{5, 0.95L, 0.6L, 0.37L}, 0xb.ae147ae147ae14ap-4L},
      {{10, 0.95L, 0.81L, -1.0L}, 0x9.72bd3c36113404fp-2L},  {{25, 0.95L, 0.81L, 0.37L}, 0x9.39628cbd1244a62p-3L},
      {{100, -0.3L, 0.37L, -0.29L}, 0x8.7991bc55864452p-7L}, {{255, 0.95L, 0.6L, 0.37L}, 0xc.4eb51b81e84eb52p-4L},
  };
  ExpectPinned<StepInputs>(cases, ReciprocalKernel, {"the reciprocal 1/n", rounded::StepByReciprocal},
                           {{"(2n-1)/n and (n-1)/n", rounded::StepByQuotients},
                            {"a (z P_{n-1})", rounded::ReciprocalTimesZPrevious},
                            {"(a P_{n-1}) z", rounded::ReciprocalPreviousFirst},
                            {"the division by n last", rounded::StepDividedLast},
                            {"2 - 1/n and 1 - 1/n", rounded::StepByComplements}});
}

using rounded::ZonalInputs;

long double ZonalKernel(const ZonalInputs& t) { return ZonalTermValue(t.coefficient, t.power, t.cosine); }

TEST(ZonalTermValue, BitForBitInItsOrderAndInNoOther) {
  const std::vector<PinnedCase<ZonalInputs>> cases = {
      {{-0.1875L, 0.917L, 0.1L}, -0x8.cd9e83e425aee63p-9L},    {{-0.1875L, 0.917L, 0.71L}, -0xf.a02c9081c2e33fp-7L},
      {{-0.1875L, 0.123L, 0.866L}, -0xa.39c94f69ca9ef51p-9L},  {{-0.1875L, 0.99L, 0.866L}, -0xa.49bf9c62a1b5c7dp-6L},
      {{-0.1875L, 0.0421L, -0.97L}, 0xf.ae70c1333b96af2p-11L}, {{-0.1875L, 0.0421L, 0.71L}, -0xb.7a67a52ac753e71p-11L},
  };
  ExpectPinned<ZonalInputs>(
      cases, ZonalKernel, {"(A power) cosine", rounded::ZonalTerm},
      {{"A (power cosine)", rounded::ZonalPowerTimesCosine}, {"(A cosine) power", rounded::ZonalCosineFirst}});
}

using rounded::RadiusInputs;

long double RadiusKernel(const RadiusInputs& t) {
  return RadiusPowerTermValue(t.coefficient, t.qk, t.powerOfP, t.cosine);
}

TEST(RadiusPowerTermValue, BitForBitInItsOrderAndInNoOther) {
  const std::vector<PinnedCase<RadiusInputs>> cases = {
      {{-0.1875L, 1.1L, 0.123L, 0.1L}, -0xa.641b328b6d86ec3p-12L},
      {{1.640625L, 1.1L, 0.917L, 0.1L}, 0xa.9762b6ae7d566cfp-6L},
      {{1.640625L, 1.3L, 0.0421L, -0.97L}, -0xb.2604295a6c5d208p-7L},
      {{1.640625L, 3.7L, 0.0421L, -0.97L}, -0xf.dd7c1376d549733p-6L},
      {{0.3L, 0.98L, 0.99L, 0.866L}, 0x8.10dbdadcafeec5bp-5L},
      {{-0.0047L, 3.7L, 0.123L, 0.866L}, -0xf.2ca7c555b0f3bfap-13L},
  };
  ExpectPinned<RadiusInputs>(cases, RadiusKernel, {"((c q^k) p^j) cos", rounded::RadiusTerm},
                             {{"(c (q^k p^j)) cos", rounded::RadiusScaleTimesPower},
                              {"((c p^j) q^k) cos", rounded::RadiusPowerFirst},
                              {"((c q^k) cos) p^j", rounded::RadiusCosineBeforePower},
                              {"(c q^k) (p^j cos)", rounded::RadiusPairs},
                              {"c (q^k (p^j cos))", rounded::RadiusTermFromTheRight}});
}

using rounded::GeneratingInputs;

long double GeneratingKernel(const GeneratingInputs& g) { return GeneratingFunction(g.alpha, g.z); }

// The first two cases are the points of the protocol's two checks.
TEST(GeneratingFunction, BitForBitInItsOrderAndInNoOther) {
  const std::vector<PinnedCase<GeneratingInputs>> cases = {
      {{0.7L, 0.5L}, 0x9.002e15dcd20b63fp-3L},   {{0.9L, 0.95L}, 0xc.a62c1d6d2da948fp-2L},
      {{0.7L, 0.999L}, 0xd.3b1748a9594a88cp-2L}, {{0.7L, 0.3L}, 0xf.77c0ae44d0d827fp-4L},
      {{0.05L, -0.8L}, 0xf.60d2ef3109c372p-4L},  {{0.99L, 0.6L}, 0x8.fd1fa3f47e8fd2p-3L},
  };
  ExpectPinned<GeneratingInputs>(cases, GeneratingKernel, {"1/sqrt((1 - 2 alpha z) + alpha^2)", rounded::Generating},
                                 {{"(1 + alpha^2) - 2 alpha z", rounded::GeneratingSquareFirst},
                                  {"1 - (2 alpha z - alpha^2)", rounded::GeneratingDifferenceFirst},
                                  {"1 + alpha (alpha - 2 z)", rounded::GeneratingFactored},
                                  {"sqrt(1/q)", rounded::GeneratingRootOfReciprocal},
                                  {"(1 - alpha)^2 + 2 alpha (1 - z)", rounded::GeneratingNearOne}});
}

}  // namespace
