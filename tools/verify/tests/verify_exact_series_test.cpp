// The closed forms against known polynomials and the identities every series
// must satisfy at A = 0, and the expected files against the sizes and first
// blocks that the seminar's file formats define.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/exact_series.h"
#include "verify/expected_files.h"

namespace {

// Two-argument mpq_class stores the fraction as given, and GMP compares rationals correctly only
// in lowest terms. Q(-30, 8) therefore has to be reduced to -15/4 before it can equal a computed
// coefficient; den must not be 0.
mpq_class Q(long num, long den = 1) {
  mpq_class q(num, den);
  q.canonicalize();
  return q;
}

TEST(ExactSeries, LegendreCoefficientsOfKnownPolynomials) {
  // P_2 = (3z^2 - 1)/2, P_3 = (5z^3 - 3z)/2, P_4 = (35z^4 - 30z^2 + 3)/8, P_5 = (63z^5 - 70z^3 + 15z)/8.
  struct Case {
    int n, i;
    long num, den;
  };
  // The last two rows ask for terms that P_n does not have: a power of the wrong parity (z^1 in
  // P_4) and one above the degree (z^6 in P_5). Both must come back as 0, because the sums further
  // down run over such indices too.
  const Case cases[] = {{2, 0, -1, 2}, {2, 2, 3, 2},  {3, 1, -3, 2},  {3, 3, 5, 2},  {4, 0, 3, 8}, {4, 2, -30, 8},
                        {4, 4, 35, 8}, {5, 1, 15, 8}, {5, 3, -70, 8}, {5, 5, 63, 8}, {4, 1, 0, 1}, {5, 6, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(LegendreCoefficient(c.n, c.i), Q(c.num, c.den)) << c.n << " " << c.i;
}

TEST(ExactSeries, LargestLegendreCoefficientShowsTheDigitsOfTheTable) {
  // The z^37 coefficient of P_53 is written as 2484716031497041960 (18 digits kept).
  mpq_class tens = LegendreCoefficient(53, 37) / 10 + mpq_class(1, 2);
  // The value is positive, so the truncating division after adding 1/2 rounds half up. Dividing
  // the 19-digit coefficient by 10 first leaves 18 digits, and the factor 10 below puts the final
  // 0 back.
  mpz_class rounded = tens.get_num() / tens.get_den();
  EXPECT_EQ(rounded * 10, mpz_class("2484716031497041960"));
}

TEST(ExactSeries, EverySeriesTakesItsValueAtAZero) {
  for (int n = 2; n <= 53; ++n) {
    mpq_class one, alternating;
    for (int i = 0; i <= n; ++i) {
      one += LegendreCoefficient(n, i);
      // Powers of one parity only occur in P_n, so the alternating sum is (-1)^n times the plain
      // one; a stray coefficient of the other parity would upset at least one of the two sums.
      alternating += (i % 2 == 0 ? 1 : -1) * LegendreCoefficient(n, i);
    }
    EXPECT_EQ(one, 1) << "P_" << n << "(1)";
    EXPECT_EQ(alternating, n % 2 == 0 ? 1 : -1) << "P_" << n << "(-1)";
  }
  for (int m = 1; m <= 50; ++m) {
    mpq_class cosine, binomial, legendre;
    for (int j = 0; j <= m; ++j) {
      for (int k = 0; k <= j; ++k) {
        binomial += BinomialPowerCoefficient(m, j, k);
        // At A = 0 every cos(kA) is 1, so adding up the coefficients evaluates the series. Only
        // the terms with j = m belong to cos^m, while the other two series also run over the lower
        // powers of p, taken as 1.
        if (j == m) cosine += CosinePowerCoefficient(j, k);
        if (m >= 2) legendre += LegendreOfPCosACoefficient(m, j, k);
      }
    }
    EXPECT_EQ(cosine, 1) << "cos^" << m << " 0";
    EXPECT_EQ(binomial, mpq_class(mpz_class(1) << m)) << "(1 + 1)^" << m;
    if (m >= 2) {
      EXPECT_EQ(legendre, 1) << "P_" << m << "(1 cos 0)";
    }
  }
}

TEST(ExactSeries, ZonalBlocksSumToHarmonicAtPericentreOverPole) {
  // r0/p = 1, e = 1, -sin i = 1, u~ = v = 0: (r0/r)^(n-1) P_n(1) = 2^(n-1).
  ExpectedFile zonal = ExpectedZonalSeries();
  for (const ExpectedBlock& block : zonal.blocks) {
    // For degree 2 the seven terms give -0.5 - 0.5 + 3 * 0.75 + 2 * 0.375 = 2 = 2^(2-1). Only the
    // coefficients enter the sum, so a wrong index in a line's prefix goes unnoticed here.
    mpq_class sum;
    for (const ExpectedTerm& term : block.terms) sum += term.exact;
    EXPECT_EQ(sum, mpq_class(mpz_class(1) << (block.degree - 1))) << "degree " << block.degree;
  }
}

std::size_t TermCount(const ExpectedFile& file) {
  std::size_t terms = 0;
  for (const ExpectedBlock& block : file.blocks) terms += block.terms.size();
  return terms;
}

TEST(ExpectedFiles, BlocksAndTermsOfEachFile) {
  struct Case {
    ExpectedFile file;
    std::size_t blocks, terms;
    int first, last;
  };
  // The counts follow from parity: P_n has floor(n/2) + 1 terms, which adds up to 754 over n =
  // 2..53, and cos^j has as many, 675 over j = 1..50.
  const Case cases[] = {{ExpectedLegendreTable(), 52, 754, 2, 53},    {ExpectedCosinePowers(), 50, 675, 1, 50},
                        {ExpectedLegendreOfPCosA(), 49, 6199, 2, 50}, {ExpectedBinomialPowers(), 50, 12050, 1, 50},
                        {ExpectedZonalSeries(), 12, 8623, 2, 13},     {ExpectedIntegratedSeries(), 10, 4143, 2, 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.file.blocks.size(), c.blocks) << c.file.name;
    EXPECT_EQ(TermCount(c.file), c.terms) << c.file.name;
    EXPECT_EQ(c.file.blocks.front().degree, c.first) << c.file.name;
    EXPECT_EQ(c.file.blocks.back().degree, c.last) << c.file.name;
  }
}

TEST(ExpectedFiles, ZonalTermCountsPerDegree) {
  // Entry b belongs to degree b + 2. The twelve counts add up to the 8623 terms of the zonal file,
  // the first ten to the 4143 of the integrated one.
  const std::size_t counts[] = {7, 18, 48, 90, 174, 280, 460, 675, 1005, 1386, 1932, 2548};
  ExpectedFile zonal = ExpectedZonalSeries();
  for (std::size_t b = 0; b < zonal.blocks.size(); ++b) EXPECT_EQ(zonal.blocks[b].terms.size(), counts[b]);
}

// A block written out with each coefficient as its exact decimal text.
std::vector<std::string> BlockLines(const ExpectedBlock& block, int decimals, int width) {
  // Header and count take indices 0 and 1, so term t of a block stands at index t + 2.
  std::vector<std::string> lines{block.header, block.count};
  for (const ExpectedTerm& term : block.terms) {
    mpf_class f(term.exact, 256);
    char text[128];
    // The F in the format is GMP's type for an mpf_t. The field is padded with blanks on the left
    // to the full width, which keeps the columns in place between prefix and suffix.
    gmp_snprintf(text, sizeof text, "%*.*Ff", width, decimals, f.get_mpf_t());
    lines.push_back(term.prefix + text + term.suffix);
  }
  return lines;
}

TEST(ExpectedFiles, FirstBlocksReadAsTheFormatsShowThem) {
  // Blocks start at degree 2, so index 2 is P_4: 3/8, -30/8 and 35/8 end within 16 decimals and no
  // rounding blurs the comparison.
  EXPECT_EQ(BlockLines(ExpectedLegendreTable().blocks[2], 16, 45),
            (std::vector<std::string>{"    4   P(4)(z)", "    3  terms ",
                                      "    0                             0.3750000000000000  *z^0",
                                      "    2                            -3.7500000000000000  *z^2",
                                      "    4                             4.3750000000000000  *z^4"}));
  EXPECT_EQ(BlockLines(ExpectedZonalSeries().blocks[0], 16, 30),
            (std::vector<std::string>{"    2  power of zonal harmonic", "    7  number of terms",
                                      "    1        -1    0    0         0    0           -0.5000000000000000",
                                      "    2        -1    1    0         0    1           -0.5000000000000000",
                                      "    3        -1    0    2         0    0            0.7500000000000000",
                                      "    4        -1    1    2         0    1            0.7500000000000000",
                                      "    5        -1    0    2         2    0            0.7500000000000000",
                                      "    6        -1    1    2         2   -1            0.3750000000000000",
                                      "    7        -1    1    2         2    1            0.3750000000000000"}));
  EXPECT_EQ(BlockLines(ExpectedIntegratedSeries().blocks[0], 16, 30),
            (std::vector<std::string>{"    2", "    7", "    1    -1   0   0     0   0           -0.5000000000000000 Z",
                                      "    2    -1   1   0     0   1           -0.5000000000000000 S",
                                      "    3    -1   0   2     0   0            0.7500000000000000 Z",
                                      "    4    -1   1   2     0   1            0.7500000000000000 S",
                                      "    5    -1   0   2     2   0            0.3750000000000000 S",
                                      "    6    -1   1   2     2  -1            0.3750000000000000 S",
                                      "    7    -1   1   2     2   1            0.1250000000000000 S"}));
  // Past the two leading lines, term 5 of the cube is the last one, after (j, k) = (0,0), (1,1),
  // (2,0), (2,2), (3,1). Its value comes from cos^3 A = 3/4 cos A + 1/4 cos 3A.
  EXPECT_EQ(BlockLines(ExpectedBinomialPowers().blocks[2], 18, 45)[2 + 5],
            "    3    3                         0.250000000000000000  p^3 * cos(3*A)");
}

}  // namespace
