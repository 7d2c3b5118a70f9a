// The zonal build: the series product with its split rule and its limit, the
// reading of the term files into the lists and the degree index, the range
// checks of the factor blocks, and the series of degrees 2 to 13 checked
// against (r0/r)^(n-1) P_n(z/r) computed directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/exact_series.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "terms/term_list.h"
#include "textio/channel.h"
#include "runtime/constants.h"
#include "zonal/element_series.h"
#include "zonal/zonal_stage.h"
#include "zonal_test_inputs.h"

namespace {

using zonal_inputs::BlockHeader;
using zonal_inputs::TermLine;

// The five integers and the coefficient of a term.
struct Term {
  // Plain ints let the case tables be written without casts; MakeTerm narrows them to the
  // eight-bit fields of a series term.
  int p, e, i, u, v;
  Real80 coefficient;
};

// The values must lie within -128..127, because the casts to eight bits would change larger ones
// without a warning.
ElementTerm MakeTerm(const Term& t) {
  return ElementTerm{static_cast<std::int8_t>(t.p),
                     static_cast<std::int8_t>(t.e),
                     static_cast<std::int8_t>(t.i),
                     static_cast<std::int8_t>(t.u),
                     static_cast<std::int8_t>(t.v),
                     t.coefficient,
                     0};
}

// The count goes back to zero first, so terms[k] ends at series position k + 1 whatever an earlier
// case left there. The series blocks must be allocated before the call.
void FillSeries(ElementSeries& series, const std::vector<Term>& terms) {
  series.count = 0;
  for (const Term& t : terms) PushElementTerm(series, MakeTerm(t));
}

// The coefficients are compared for exact equality, with no tolerance. An expected value must
// therefore be exact in binary, or be computed with the same rounding as the tested code.
void ExpectTerm(const ElementTerm& got, const Term& want, const std::string& where) {
  EXPECT_EQ(got.p, want.p) << where;
  EXPECT_EQ(got.e, want.e) << where;
  EXPECT_EQ(got.i, want.i) << where;
  EXPECT_EQ(got.u, want.u) << where;
  EXPECT_EQ(got.v, want.v) << where;
  EXPECT_EQ(got.coefficient, want.coefficient) << where;
}

// The tests of this fixture work on the shared lists, series and degree index, so each one starts
// with allocated blocks and a cleared index. Without the clearing, entries that an earlier test
// set could decide the result of a test that writes only some of them.
class ZonalBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    AllocateZonalBlocks();
    ClearDegreeIndex();
  }
  void TearDown() override { ReleaseZonalBlocks(); }
};

// ---------------------------------------------------------------- product

struct ProductCase {
  const char* name;
  std::vector<Term> a;  // Legendre factor: i, u only
  std::vector<Term> b;  // radius factor: p, e, v only
  std::vector<Term> product;
};

// A product term takes i and u from the first factor, p, e and v from the second, and the product
// of the coefficients. If u and v are both nonzero, cos a cos b = (cos(a - b) + cos(a + b)) / 2
// gives two terms. With 0.75, u = 2 and 3.0, v = 3 the full product 2.25 becomes 1.125 at v = -3,
// then 1.125 at v = 3. The expected lists also fix the order.
TEST_F(ZonalBlocks, MultiplySeriesCases) {
  const ProductCase cases[] = {
      {"only u present: one term, full product",
       {{0, 0, 2, 2, 0, 0.75L}},
       {{-1, 0, 0, 0, 0, 3.0L}},
       {{-1, 0, 2, 2, 0, 2.25L}}},
      {"only v present: one term, full product",
       {{0, 0, 0, 0, 0, -0.5L}},
       {{-1, 1, 0, 0, 1, 3.0L}},
       {{-1, 1, 0, 0, 1, -1.5L}}},
      {"both present: two halves, negated v first",
       {{0, 0, 2, 2, 0, 0.75L}},
       {{-2, 3, 0, 0, 3, 3.0L}},
       {{-2, 3, 2, 2, -3, 1.125L}, {-2, 3, 2, 2, 3, 1.125L}}},
      {"negative v splits into +v first",
       {{0, 0, 1, 1, 0, 1.0L}},
       {{-1, 1, 0, 0, -1, 1.0L}},
       {{-1, 1, 1, 1, 1, 0.5L}, {-1, 1, 1, 1, -1, 0.5L}}},
      {"empty Legendre factor", {}, {{-1, 0, 0, 0, 0, 1.0L}}, {}},
      {"empty radius factor", {{0, 0, 0, 0, 0, 1.0L}}, {}, {}},
      {"loop order: Legendre factor outer, like terms kept apart",
       {{0, 0, 0, 0, 0, 2.0L}, {0, 0, 1, 1, 0, 4.0L}},
       {{-1, 0, 0, 0, 0, 1.0L}, {-1, 1, 0, 0, 1, 0.5L}},
       {{-1, 0, 0, 0, 0, 2.0L},
        {-1, 1, 0, 0, 1, 1.0L},
        {-1, 0, 1, 1, 0, 4.0L},
        {-1, 1, 1, 1, -1, 1.0L},
        {-1, 1, 1, 1, 1, 1.0L}}},
  };
  for (const ProductCase& c : cases) {
    FillSeries(FactorA, c.a);
    FillSeries(FactorB, c.b);
    ZonalSeries.count = 77;  // the product starts from empty
    MultiplySeries();
    // The size check ends the test on a mismatch, since the loop below would otherwise look up
    // positions the product did not fill.
    ASSERT_EQ(ZonalSeries.count, c.product.size()) << c.name;
    for (std::size_t k = 0; k < c.product.size(); ++k) {
      // Series positions count from 1, the expected vector from 0.
      ExpectTerm(SeriesAt(ZonalSeries, static_cast<int>(k) + 1), c.product[k],
                 std::string(c.name) + " #" + std::to_string(k + 1));
    }
  }
}

// The limit of 3500 product terms: aCount Legendre terms, all without u except
// those from splitFrom on, times the radius factor b.
struct LimitCase {
  const char* name;
  int aCount;
  // Terms from this position on get u = 1 and so split against a b term with v. A value above
  // aCount, such as 9999, means that no term splits.
  int splitFrom;
  std::vector<Term> b;
  Term last;        // the term at position 3500
  Term beforeLast;  // the term at position 3499
};

// In the first case terms 1 to 3499 fill as many places, and term 3500 has room only for its first
// half, 0.5 * 3500 with v = -1. In the second, 1751 * 2 = 3502 products overrun by two, so the
// last kept is 2.0 * 1750. In the third, 1750 pairs fill the series before the splitting term 1751
// comes, and nothing of it is stored.
TEST_F(ZonalBlocks, ProductLimit) {
  const LimitCase cases[] = {
      {"one short of the limit before a split pair: only the difference term",
       3500,
       3500,
       {{-1, 1, 0, 0, 1, 1.0L}},
       {-1, 1, 1, 1, -1, 0.5L * 3500},
       {-1, 1, 0, 0, 1, 3499.0L}},
      {"plain terms past the limit are dropped",
       1751,
       9999,
       {{-1, 0, 0, 0, 0, 1.0L}, {-1, 1, 0, 0, 1, 2.0L}},
       {-1, 1, 0, 0, 1, 2.0L * 1750},
       {-1, 0, 0, 0, 0, 1750.0L}},
      {"at the limit before a split pair: neither half",
       1751,
       1751,
       {{-1, 0, 0, 0, 0, 1.0L}, {-1, 1, 0, 0, 1, 1.0L}},
       {-1, 1, 0, 0, 1, 1750.0L},
       {-1, 0, 0, 0, 0, 1750.0L}},
  };
  for (const LimitCase& c : cases) {
    std::vector<Term> a;
    for (int k = 1; k <= c.aCount; ++k) {
      const int u = k >= c.splitFrom ? 1 : 0;
      // The coefficient is the term's own position, so the last two products show which
      // first-factor term they came from.
      a.push_back({0, 0, u, u, 0, static_cast<Real80>(k)});
    }
    FillSeries(FactorA, a);
    FillSeries(FactorB, c.b);
    MultiplySeries();
    ASSERT_EQ(ZonalSeries.count, SeriesCapacity) << c.name;
    ExpectTerm(SeriesAt(ZonalSeries, SeriesCapacity), c.last, c.name);
    ExpectTerm(SeriesAt(ZonalSeries, SeriesCapacity - 1), c.beforeLast, c.name);
  }
}

// ---------------------------------------------------------------- factors

void FillList(TermList& list, int count) {
  // Each position gets a recognisable term: the coefficient is the position itself, while the
  // remainders keep power below 50 and multiple below 7, well inside eight bits. Position 11 holds
  // power 11, multiple 4 and coefficient 11.
  for (int k = 1; k <= count; ++k) {
    TrigTerm& t = TermAt(list, k);
    t.power = static_cast<std::int8_t>(k % 50);
    t.multiple = static_cast<std::int8_t>(k % 7);
    t.coefficient = static_cast<Real80>(k);
  }
  list.count = static_cast<std::uint16_t>(count);
}

// An index entry holds the number of terms ahead of its block, so a block runs from its entry + 1
// to the next entry. Degree n takes block n of row 1 but block n - 1 of row 2, as the radius
// factor has one power less than the degree.
TEST_F(ZonalBlocks, BuildFactorsTakesBothBlocksInListOrder) {
  FillList(ListA, 20);
  FillList(ListB, 30);
  DegreeEntry(1, 5) = 4;  // P_5 at positions 5..9
  DegreeEntry(1, 6) = 9;
  DegreeEntry(2, 4) = 10;  // (1 + e cos v)^4 at positions 11..13
  DegreeEntry(2, 5) = 13;
  BuildFactors(5);
  ASSERT_EQ(FactorA.count, 5);
  ASSERT_EQ(FactorB.count, 3);
  for (int k = 1; k <= 5; ++k) {
    // Term k of the factor comes from list position k + 4. Its power becomes i and its multiple
    // becomes u, while p, e and v stay 0.
    ExpectTerm(SeriesAt(FactorA, k), {0, 0, (k + 4) % 50, (k + 4) % 7, 0, static_cast<Real80>(k + 4)}, "A");
  }
  for (int k = 1; k <= 3; ++k) {
    // Here the power becomes e and the multiple v, and p is 1 - n, which is -4 for degree 5. The
    // first term comes from position 11.
    ExpectTerm(SeriesAt(FactorB, k), {-4, (k + 10) % 50, 0, 0, (k + 10) % 7, static_cast<Real80>(k + 10)}, "B");
  }
}

// Entries n, n + 1 of row 1 and n - 1, n of row 2 for degree 3, the terms stored.
struct FactorRangeCase {
  const char* name;
  // The Legendre block covers positions a3 + 1 to a4, the radius block b2 + 1 to b3.
  std::uint16_t a3, a4, b2, b3;
  int storedA, storedB;
  // Zero stands for a build that ends without a fatal error; only then are the two counts below
  // compared.
  int fatal;
  int countA, countB;
};

// Each failing case breaks one limit. Entries 1000 and 4501 span 3501 terms, one too many for a
// series. Entries 2 and 4 need position 4 where three terms are stored. Entries 4990 and 5010 span
// only 20 terms but leave the list. With 65535 the first position, 65535 + 1, wraps to 0 in 16
// bits. An empty block passes even when its first position, 6001, lies outside the list.
TEST_F(ZonalBlocks, BuildFactorsRangeChecks) {
  const FactorRangeCase cases[] = {
      {"first above last: empty, whatever the entries", 6000, 0, 5, 2, 10, 10, 0, 0, 0},
      {"a block of exactly 3500 terms fits", 0, 3500, 1, 2, 5000, 5000, 0, 3500, 1},
      {"a block ending at the 5000th position fits", 1500, 5000, 4999, 5000, 5000, 5000, 0, 3500, 1},
      {"a Legendre block of 3501 terms", 0, 3501, 1, 2, 5000, 5000, 201, 0, 0},
      {"a radius block of 3501 terms", 0, 1, 1000, 4501, 5000, 5000, 201, 0, 0},
      {"a Legendre block past the stored terms", 2, 4, 0, 1, 3, 10, 201, 0, 0},
      {"a radius block past the stored terms", 0, 1, 5, 6, 10, 5, 201, 0, 0},
      {"positions counted past the 5000th", 4990, 5010, 0, 1, 5000, 5000, 201, 0, 0},
      {"a first position wrapped to 0 by the 16-bit sum", 65535, 3, 0, 1, 10, 10, 201, 0, 0},
  };
  for (const FactorRangeCase& c : cases) {
    FillList(ListA, c.storedA);
    FillList(ListB, c.storedB);
    DegreeEntry(1, 3) = c.a3;
    DegreeEntry(1, 4) = c.a4;
    DegreeEntry(2, 2) = c.b2;
    DegreeEntry(2, 3) = c.b3;
    // The nonzero counts show that an empty block really sets its factor to empty, and does not
    // just leave an old zero in place.
    FactorA.count = 9;
    FactorB.count = 9;
    // The lambda captures nothing: the case reaches BuildFactors through the shared lists and
    // index set above.
    EXPECT_EQ(FatalNumberOf([] { BuildFactors(3); }), c.fatal) << c.name;
    if (c.fatal == 0) {
      EXPECT_EQ(FactorA.count, c.countA) << c.name;
      EXPECT_EQ(FactorB.count, c.countB) << c.name;
    }
  }
}

// ---------------------------------------------------------------- reading

constexpr std::uint16_t Untouched = 999;

std::string DataFile(const char* name) { return std::string(SEMINAR_TEST_DATA) + "/zonal/" + name; }

struct ReadCase {
  const char* file;
  // Element 0 is a filler that is not compared, so that a header number can be used directly as
  // the subscript.
  std::uint16_t entries[15];  // entries 1..14 of the row after reading
  int stored;
  // This may be shorter than the stored count, as only the terms given here are compared.
  std::vector<Term> firstTerms;  // i = power, u = multiple of the first stored terms
};

// An entry is the number of term lines read before its block, and the closing entry after the last
// block is the total. Two blocks of three terms with headers 2 and 3 thus give 0, 3 and 6 in
// entries 2, 3 and 4. Entries that a file does not set must keep the marker value.
TEST_F(ZonalBlocks, ReadTermFileFillsIndexAndList) {
  constexpr std::uint16_t U = Untouched;
  const ReadCase cases[] = {
      // Blocks 2 and 3 of the Legendre file: 3 + 3 terms, closing entry 4.
      {"short.rep",
       {0, U, 0, 3, 6, U, U, U, U, U, U, U, U, U, U},
       6,
       {{0, 0, 0, 0, 0, -0.5L}, {0, 0, 2, 0, 0, 0.75L}, {0, 0, 2, 2, 0, 0.75L}, {0, 0, 1, 1, 0, -1.5L}}},
      // Nothing but blanks and line ends: only entry 1, set to 0.
      {"empty.txt", {0, 0, U, U, U, U, U, U, U, U, U, U, U, U, U}, 0, {}},
      // Block 2 holds no term: entries 2 and 3 are equal.
      {"zero_block.res",
       {0, 0, 2, 2, 6, U, U, U, U, U, U, U, U, U, U},
       6,
       {{0, 0, 0, 0, 0, 1.0L}, {0, 0, 1, 1, 0, 1.0L}, {0, 0, 0, 0, 0, 1.0L}, {0, 0, 1, 1, 0, 3.0L}}},
      // Header 0 records nothing, header 258 is header 2 (low 8 bits), header
      // 20 records nothing and ends the reading; no closing entry 21.
      {"odd_headers.rep",
       {0, U, 1, U, U, U, U, U, U, U, U, U, U, U, U},
       4,
       {{0, 0, 5, 1, 0, 2.5L}, {0, 0, 0, 0, 0, -0.5L}, {0, 0, 4, 2, 0, 1.25L}, {0, 0, 7, 7, 0, 0.125L}}},
      // The last block read is 13: the closing entry 14 ends it; degree 14 is not read.
      {"to_degree_13.res",
       {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
       13,
       {{0, 0, 0, 0, 0, 1.0L}, {0, 0, 0, 0, 0, 2.0L}}},
  };
  for (const ReadCase& c : cases) {
    // Both rows are marked, so a write to the wrong row shows as well as a write to the wrong
    // entry.
    for (int row = 1; row <= 2; ++row) {
      for (int h = 1; h <= DegreeIndexHeaders; ++h) DegreeEntry(row, h) = Untouched;
    }
    // A leftover count must not survive: the file without blocks has to bring it down to 0.
    ListB.count = 4321;
    ReadTermFile(2, DataFile(c.file).c_str(), ListB);
    for (int h = 1; h <= DegreeIndexHeaders; ++h) {
      EXPECT_EQ(DegreeEntry(2, h), c.entries[h]) << c.file << " entry " << h;
      EXPECT_EQ(DegreeEntry(1, h), Untouched) << c.file << " other row, entry " << h;
    }
    EXPECT_EQ(ListB.count, c.stored) << c.file;
    for (std::size_t k = 0; k < c.firstTerms.size(); ++k) {
      const TrigTerm& t = TermAt(ListB, static_cast<int>(k) + 1);
      EXPECT_EQ(t.power, c.firstTerms[k].i) << c.file << " #" << k + 1;
      EXPECT_EQ(t.multiple, c.firstTerms[k].u) << c.file << " #" << k + 1;
      EXPECT_EQ(t.coefficient, c.firstTerms[k].coefficient) << c.file << " #" << k + 1;
    }
  }
}

TEST_F(ZonalBlocks, ReadTermFileCountsButDropsLinesPastCapacity) {
  ScratchDirectory scratch;
  std::string text = BlockHeader(1, "  power", 4999);
  for (int k = 1; k <= 4999; ++k) text += TermLine(0, 0, 1.0L);
  text += BlockHeader(2, "  power", 3) + TermLine(2, 2, 7.0L) + TermLine(1, 1, 8.0L) + TermLine(1, 1, 9.0L);
  WriteWholeFile("big.res", text);
  ReadTermFile(2, "big.res", ListB);
  EXPECT_EQ(DegreeEntry(2, 1), 0);
  EXPECT_EQ(DegreeEntry(2, 2), 4999);
  EXPECT_EQ(DegreeEntry(2, 3), 5002);
  EXPECT_EQ(ListB.count, 5000);
  // The filler terms all have coefficient 1.0, so a 7.0 here proves that the last place went to
  // the first line of block 2 and was not overwritten by a later one.
  EXPECT_EQ(TermAt(ListB, 5000).coefficient, 7.0L);
}

// The scratch directory holds no such file. The test stands outside the fixture and so allocates
// and releases the blocks itself.
TEST(ZonalReading, MissingFileEndsWithError2) {
  ScratchDirectory scratch;
  AllocateZonalBlocks();
  EXPECT_EQ(FatalNumberOf([] { ReadTermFile(1, "lect0201.rep", ListA); }), 2);
  ReleaseZonalBlocks();
}

// ---------------------------------------------------------------- stage on crafted files

// The stage's blocks are given back also after a fatal error.
StageRun RunZonalStageOn(const std::string& legendre, const std::string& powers) {
  // The result is held in a variable so that the release can follow the run and still come before
  // the return.
  StageRun run = RunStageOn({{"lect0201.rep", legendre}, {"lect0301.res", powers}}, "lect0301.rez", ZonalStage);
  ReleaseZonalBlocks();
  return run;
}

// The exponent is one less than the degree: n = 2 and count = 7 give "(r_0/r)**1*P_(2)(z/r)
// 7  terms". The line end is left to the caller, since screen and log lines are also compared
// after splitting.
std::string SummaryLine(int n, int count) {
  char text[80];
  std::snprintf(text, sizeof text, "(r_0/r)**%d*P_(%d)(z/r)%10d  terms", n - 1, n, count);
  return text;
}

// A degree without products still writes its two header lines, here with their line ends, so
// blocks can be joined directly.
std::string EmptyBlock(int n) {
  char text[80];
  std::snprintf(text, sizeof text, "%5d  power of zonal harmonic\r\n    0  number of terms\r\n", n);
  return text;
}

const std::string DegreeTwoBlock = exact::ZonalDegreeTwoBlock;

// Degrees beyond the blocks of the short files are no error: the stage still reports and writes
// them with zero terms, up to degree 13.
TEST(ZonalStageOnShortFiles, MissingDegreesGiveEmptyProducts) {
  const StageRun run = RunZonalStageOn(ReadWholeFile(DataFile("short.rep")), ReadWholeFile(DataFile("short.res")));
  ASSERT_EQ(run.fatal, 0);
  const std::vector<std::string> screen = SplitCrLfLines(run.screen);
  ASSERT_EQ(screen.size(), 13u);
  EXPECT_EQ(screen[0], "some zonal harmonics as functions of the elements");
  EXPECT_EQ(screen[1], SummaryLine(2, 7));
  EXPECT_EQ(screen[2], SummaryLine(3, 18));
  for (int n = 4; n <= 13; ++n) EXPECT_EQ(screen[n - 1], SummaryLine(n, 0));
  std::string expected = DegreeTwoBlock;
  const std::size_t three = run.file.find("    3  power of zonal harmonic");
  ASSERT_NE(three, std::string::npos);
  EXPECT_EQ(run.file.substr(0, three), expected);
  std::string tail;
  // From degree 4 on, the file must be exactly these ten empty blocks, with nothing after the
  // last.
  for (int n = 4; n <= 13; ++n) tail += EmptyBlock(n);
  const std::size_t four = run.file.find("    4  power of zonal harmonic");
  EXPECT_EQ(run.file.substr(four), tail);
  // The log tables of degrees 4 and 5 are headers without terms.
  EXPECT_NE(run.log.find(SummaryLine(5, 0) +
                         "\r\n    5  power of zonal harmonic\r\n    0  number of terms\r\n"
                         "    n         p    e    i         u    v                             A\r\n" +
                         SummaryLine(6, 0) + "\r\n"),
            std::string::npos);
}

// Comparing the whole file also shows that nothing is written besides the twelve empty blocks.
TEST(ZonalStageOnShortFiles, FilesWithoutBlocksGiveEmptyProducts) {
  const std::string blank = ReadWholeFile(DataFile("empty.txt"));
  const StageRun run = RunZonalStageOn(blank, blank);
  ASSERT_EQ(run.fatal, 0);
  std::string all;
  for (int n = 2; n <= 13; ++n) all += EmptyBlock(n);
  EXPECT_EQ(run.file, all);
  const std::vector<std::string> screen = SplitCrLfLines(run.screen);
  ASSERT_EQ(screen.size(), 13u);
  for (int n = 2; n <= 13; ++n) EXPECT_EQ(screen[n - 1], SummaryLine(n, 0));
}

struct FatalFileCase {
  const char* name;
  std::string legendre;
  std::string powers;
};

// Both faults strike at degree 3, after degree 2 is finished. The expected file, screen and log
// therefore hold all of degree 2 and nothing of degree 3, which shows that the range check comes
// before any output for its degree.
TEST(ZonalStageOnShortFiles, OversizeOrUnstoredBlockEndsWith201) {
  const std::string shortRep = ReadWholeFile(DataFile("short.rep"));
  const std::string shortRes = ReadWholeFile(DataFile("short.res"));
  // Degree 3 of the Legendre file with 3501 terms.
  std::string oversize = shortRep.substr(0, shortRep.find("    3  PolLeg"));
  // The text kept so far ends just before header 3, so degree 2 can still be built. The new block
  // has one term more than a series holds.
  oversize += BlockHeader(3, "  PolLeg power P_3(z/r)", 3501);
  for (int k = 1; k <= 3501; ++k) oversize += TermLine(1, 1, 0.25L);
  // 4995 lines under header 0 push block 2 of the powers past the 5000th position.
  std::string unstored = BlockHeader(0, "  power", 4995);
  // Header 0 enters nothing in the index, but its lines still take up list positions. Only five
  // places remain for the real blocks; degree 2 needs just block 1 of the powers and still fits.
  for (int k = 1; k <= 4995; ++k) unstored += TermLine(0, 0, 9.0L);
  unstored += shortRes + BlockHeader(3, "  power", 0);
  const FatalFileCase cases[] = {
      {"a Legendre block larger than a series", oversize, shortRes},
      {"a radius block past the stored terms", shortRep, unstored},
  };
  for (const FatalFileCase& c : cases) {
    const StageRun run = RunZonalStageOn(c.legendre, c.powers);
    EXPECT_EQ(run.fatal, 201) << c.name;
    EXPECT_EQ(run.file, DegreeTwoBlock) << c.name;
    EXPECT_EQ(run.screen, "some zonal harmonics as functions of the elements\r\n" + SummaryLine(2, 7) + "\r\n")
        << c.name;
    // The log ends with the last line of the degree-2 table.
    const std::string lastLine = "    7        -1    1    2         2    1            0.3750000000000000\r\n";
    EXPECT_EQ(run.log.substr(run.log.size() - lastLine.size()), lastLine) << c.name;
    // The null pointers show that the release after the fatal error reached both a term list and a
    // series.
    EXPECT_EQ(ListA.block, nullptr) << c.name;
    EXPECT_EQ(ZonalSeries.block, nullptr) << c.name;
  }
}

// ---------------------------------------------------------------- the pipeline's own inputs

class ZonalPipeline : public zonal_inputs::StagePipeline {};

// The sizes start with degree 2, so degree n is at index n - 2.
const auto& ProductSizes = exact::ZonalSeriesTermCounts;

// The log must repeat the screen's summary lines in the same order, although it has tables between
// some of them; its title differs by a leading blank.
TEST_F(ZonalPipeline, SummaryLinesOnScreenAndLog) {
  const std::vector<std::string> screen = SplitCrLfLines(outputs->zonalScreen);
  ASSERT_EQ(screen.size(), 13u);
  EXPECT_EQ(screen[0], "some zonal harmonics as functions of the elements");
  for (int n = 2; n <= 13; ++n) EXPECT_EQ(screen[n - 1], SummaryLine(n, ProductSizes[n - 2]));
  EXPECT_EQ(screen[1], "(r_0/r)**1*P_(2)(z/r)         7  terms");
  EXPECT_EQ(screen[10], "(r_0/r)**10*P_(11)(z/r)      1386  terms");
  EXPECT_EQ(screen[12], "(r_0/r)**12*P_(13)(z/r)      2548  terms");

  const std::vector<std::string> log = SplitCrLfLines(outputs->log);
  std::vector<std::string> summaries;
  for (const std::string& line : log) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.rfind("(r_0/r)**", 0) == 0) summaries.push_back(line);
  }
  ASSERT_EQ(summaries.size(), 12u);
  for (int n = 2; n <= 13; ++n) EXPECT_EQ(summaries[n - 2], screen[n - 1]);
  EXPECT_EQ(log[0], " some zonal harmonics as functions of the elements");
}

// The blocks of "lect0301.rez" as text, by degree.
std::vector<std::string> ZonalBlocksOf(const std::string& file, std::string* rest) {
  std::vector<std::string> blocks;
  std::size_t at = 0;
  // Each pass takes a degree line, a count line and as many term lines as the count says, then
  // moves to the byte after them. What is left after degree 13 goes to the caller, who can require
  // it to be empty.
  for (int n = 2; n <= 13; ++n) {
    int degree = 0, count = 0;
    std::sscanf(file.c_str() + at, "%d", &degree);
    EXPECT_EQ(degree, n);
    std::size_t lineEnd = file.find("\r\n", at) + 2;
    std::sscanf(file.c_str() + lineEnd, "%d", &count);
    std::size_t end = lineEnd;
    // The loop runs count + 1 times because the count line has to be passed too: a count of 7
    // skips eight line ends, which with the degree line makes a block of nine lines.
    for (int k = 0; k <= count; ++k) end = file.find("\r\n", end) + 2;
    blocks.push_back(file.substr(at, end - at));
    at = end;
  }
  *rest = file.substr(at);
  return blocks;
}

// The log tables are not compared with fixed text but rebuilt from the blocks of the result file,
// so file and log have to agree in every byte of degrees 2 to 5.
TEST_F(ZonalPipeline, DegreeTwoBlockAndLogTablesForDegreesTwoToFive) {
  std::string rest;
  const std::vector<std::string> blocks = ZonalBlocksOf(outputs->zonalFile, &rest);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(blocks[0], DegreeTwoBlock);
  for (int n = 2; n <= 13; ++n) {
    EXPECT_EQ(SplitCrLfLines(blocks[n - 2]).size(), ProductSizes[n - 2] + 2u) << n;
  }

  const std::string letters = "    n         p    e    i         u    v                             A\r\n";
  const std::string& log = outputs->log;
  for (int n = 2; n <= 5; ++n) {
    // The block with the letters line after its count line, right after the summary line.
    const std::string& block = blocks[n - 2];
    // The inner search finds the end of the degree line, the outer one the end of the count line;
    // the letters line belongs right after it.
    const std::size_t countEnd = block.find("\r\n", block.find("\r\n") + 2) + 2;
    // The next degree's summary line is part of the searched text, which proves that the table
    // ends with its last term and that nothing comes between.
    const std::string table = SummaryLine(n, ProductSizes[n - 2]) + "\r\n" + block.substr(0, countEnd) + letters +
                              block.substr(countEnd) + SummaryLine(n + 1, ProductSizes[n - 1]) + "\r\n";
    EXPECT_NE(log.find(table), std::string::npos) << n;
  }
  EXPECT_NE(log.find(" some zonal harmonics as functions of the elements\r\n"
                     "(r_0/r)**1*P_(2)(z/r)         7  terms\r\n"
                     "    2  power of zonal harmonic\r\n"
                     "    7  number of terms\r\n" +
                     letters + "    1        -1    0    0         0    0           -0.5000000000000000\r\n"),
            std::string::npos);
  // Counting the header text over the whole log rules out a table for degree 6 or later, which the
  // searches above would not notice.
  int tables = 0;
  for (std::size_t at = log.find("power of zonal harmonic"); at != std::string::npos;
       at = log.find("power of zonal harmonic", at + 1)) {
    ++tables;
  }
  EXPECT_EQ(tables, 4);
  // Degree 6 and later: the summary lines follow one another.
  EXPECT_NE(log.find(SummaryLine(6, 174) + "\r\n" + SummaryLine(7, 280) + "\r\n"), std::string::npos);
  EXPECT_EQ(outputs->zonalScreen.find("power of zonal harmonic"), std::string::npos);
}

// One term line of "lect0301.rez".
struct ZonalLine {
  // k is the running number at the start of the line, from 1 to 7 in degree 2; the sum over a
  // block does not use it.
  int k, p, e, i, u, v;
  Real80 coefficient;
};

// Blocks are returned in file order without their degree, so block n - 2 is degree n only while
// the file starts at 2 and leaves none out.
std::vector<std::vector<ZonalLine>> ParseZonalFile(const std::string& file) {
  std::vector<std::vector<ZonalLine>> blocks;
  const std::vector<std::string> lines = SplitCrLfLines(file);
  std::size_t at = 0;
  while (at < lines.size()) {
    int count = 0;
    std::sscanf(lines[at + 1].c_str(), "%d", &count);
    std::vector<ZonalLine> block;
    for (int t = 0; t < count; ++t) {
      ZonalLine z{};
      // All seven fields must convert. The %Lf needs a long double as its target, so the printed
      // digits are not first rounded to double.
      EXPECT_EQ(std::sscanf(lines[at + 2 + t].c_str(), "%d %d %d %d %d %d %Lf", &z.k, &z.p, &z.e, &z.i, &z.u, &z.v,
                            &z.coefficient),
                7);
      block.push_back(z);
    }
    blocks.push_back(block);
    // This steps over the two header lines and the terms: nine lines for a block of seven.
    at += 2 + count;
  }
  return blocks;
}

// An exponent of 0 gives 1 for any x, so a term without e or i keeps its full coefficient.
Real80 IntegerPower(Real80 x, int k) {
  Real80 r = 1.0L;
  for (int j = 0; j < k; ++j) r *= x;
  return r;
}

// P_n(x) by (n + 1) P_(n+1) = (2n + 1) x P_n - n P_(n-1).
Real80 Legendre(int n, Real80 x) {
  Real80 older = 1.0L, previous = x;
  if (n == 0) return older;
  // The pair older and previous holds P_(k-1) and P_k on entry. For n = 2 and x = 0.5 the single
  // pass gives (3 * 0.5 * 0.5 - 1) / 2 = -0.125. For n = 1 the loop does not run and x is
  // returned.
  for (int k = 1; k < n; ++k) {
    const Real80 next = ((2 * k + 1) * x * previous - k * older) / (k + 1);
    older = previous;
    previous = next;
  }
  return previous;
}

// This checks the series as mathematics, independently of how it was built: at six random orbits
// the terms of each block are summed and compared with the closed form. The allowed difference
// grows with the terms, as each printed coefficient brings its own rounding.
TEST_F(ZonalPipeline, EveryBlockSumsToTheZonalHarmonic) {
  const std::vector<std::vector<ZonalLine>> blocks = ParseZonalFile(outputs->zonalFile);
  ASSERT_EQ(blocks.size(), 12u);
  // The fixed seed makes the samples repeatable, so a failure can be run again with the same
  // orbits.
  std::mt19937 generator(20240617u);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int sample = 0; sample < 6; ++sample) {
    const Real80 p = 6600.0L + 3000.0L * unit(generator);  // km
    // With e below 0.4 the divisor 1 + e cos v stays above 0.6, so r is positive and finite.
    const Real80 e = 0.4L * unit(generator);
    const Real80 incl = 180.0L * unit(generator) * DegToRad;
    const Real80 u = 360.0L * unit(generator) * DegToRad;
    const Real80 v = 360.0L * unit(generator) * DegToRad;
    const Real80 r = p / (1.0L + e * std::cos(v));
    const Real80 zr = std::sin(incl) * std::sin(u);
    // The series uses the angle u + 90 degrees, whose cosine is -sin u. Multiplied by -sin(incl)
    // this gives sin(incl) sin(u), which is z/r, and so explains the minus sign in the factor
    // below.
    const Real80 uTilde = u + HalfPi;
    for (int n = 2; n <= 13; ++n) {
      const Real80 direct = IntegerPower(EarthRadius / r, n - 1) * Legendre(n, zr);
      // The bound starts a little above zero to leave room for the rounding of the computation
      // itself.
      Real80 sum = 0.0L, bound = 1e-17L;
      for (const ZonalLine& t : blocks[n - 2]) {
        // The factor below uses EarthRadius / p to the power n - 1 for every term, which is right
        // only if each line carries the exponent 1 - n of p.
        ASSERT_EQ(t.p, 1 - n);
        const Real80 factor = IntegerPower(EarthRadius / p, n - 1) * IntegerPower(e, t.e) *
                              IntegerPower(-std::sin(incl), t.i) * std::cos(t.u * uTilde + t.v * v);
        sum += t.coefficient * factor;
        // The printed coefficient is rounded at 16 decimals or 18 digits.
        bound += (0.5e-16L + 1e-17L * std::fabs(t.coefficient)) * std::fabs(factor);
      }
      EXPECT_LE(std::fabs(sum - direct), bound)
          << "degree " << n << ", sample " << sample << ": " << static_cast<double>(sum) << " against "
          << static_cast<double>(direct);
    }
  }
}

}  // namespace
