// Term lists: append by letter, move B into A, merge-add into B and the
// product of two terms, as one table of cases; the capacity of a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "terms/merge_add.h"
#include "terms/power_expansions.h"
#include "terms/term_list.h"
#include "textio/fatal.h"

namespace {

using Terms = std::vector<TrigTerm>;

// Each value stands for one call on the shared lists; the switch in the table test makes that
// call, so a new operation needs a value, a builder and a case there.
enum class Op { Merge, Append, Move, Multiply };

// Only Append reads the letter and only Multiply reads the factor; the builders below zero
// whatever their operation does not use.
struct Step {
  Op op;
  char letter;  // Append
  TrigTerm term;
  TrigTerm factor;  // Multiply: term x factor
};

// A case gives the contents of all three lists before and after its steps, so a step that disturbs
// a list it should leave alone fails too.
struct ListCase {
  const char* name;
  Terms startA, startB, startC;
  std::vector<Step> steps;
  Terms endA, endB, endC;
};

Step Merge(TrigTerm t) { return Step{Op::Merge, 0, t, {}}; }
Step Append(char letter, TrigTerm t) { return Step{Op::Append, letter, t, {}}; }
Step Move() { return Step{Op::Move, 0, {}, {}}; }
Step Multiply(TrigTerm x, TrigTerm y) { return Step{Op::Multiply, 0, x, y}; }

// Resetting the count drops what the previous case left behind. All cases of the table run within
// one fixture set-up, so without the reset the terms would pile up from case to case.
void Fill(TermList& list, const Terms& terms) {
  list.count = 0;
  for (const TrigTerm& t : terms) PushTerm(list, t);
}

// The coefficient is narrowed to double because this text only goes into failure messages;
// ExpectList compares the unrounded values.
std::string Show(const TrigTerm& t) {
  return "(" + std::to_string(t.power) + "," + std::to_string(t.multiple) + "," +
         std::to_string(static_cast<double>(t.coefficient)) + ")";
}

// A wrong count ends this helper before any position is read, so the loop cannot run past the held
// terms. The assertion returns from the helper only: the caller still checks its remaining lists.
void ExpectList(const char* caseName, const char* listName, TermList& list, const Terms& expected) {
  ASSERT_EQ(list.count, expected.size()) << caseName << ": count of " << listName;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // TermAt counts positions from 1 while the vector counts from 0, hence the + 1.
    const TrigTerm& held = TermAt(list, static_cast<int>(i) + 1);
    // Coefficients are compared exactly, without a tolerance. That works because the tables use
    // values with short binary forms: 0.5 + 0.25 is exactly 0.75. A new case with a value such as
    // 0.1 could fail by rounding alone.
    EXPECT_TRUE(held.power == expected[i].power && held.multiple == expected[i].multiple &&
                held.coefficient == expected[i].coefficient)
        << caseName << ": " << listName << " position " << i + 1 << " holds " << Show(held) << ", expected "
        << Show(expected[i]);
  }
}

// The lists are globals, so each test allocates them first and releases them afterwards; no terms
// carry over from one test to the next.
class TermLists : public ::testing::Test {
 protected:
  void SetUp() override { AllocatePowerLists(); }
  void TearDown() override { ReleaseAllTermLists(); }
};

TEST_F(TermLists, OperationsAsATableOfCases) {
  // The braces of a term hold power, multiple and coefficient in that order. A case lists its
  // name, the start of A, B and C, the steps, then the end of A, B and C.
  const std::vector<ListCase> cases = {
      {"merge into an empty B appends", {}, {}, {}, {Merge({2, 0, 0.25L})}, {}, {{2, 0, 0.25L}}, {}},
      {"an equal pair adds its coefficient, the count stays",
       {},
       {{2, 0, 0.5L}, {2, 2, 0.5L}},
       {},
       {Merge({2, 0, 0.25L})},
       {},
       {{2, 0, 0.75L}, {2, 2, 0.5L}},
       {}},
      {"a new pair goes to the end",
       {},
       {{2, 0, 0.5L}, {2, 2, 0.5L}},
       {},
       {Merge({3, 1, 0.25L})},
       {},
       {{2, 0, 0.5L}, {2, 2, 0.5L}, {3, 1, 0.25L}},
       {}},
      {"a sum of zero stays as a term", {}, {{1, 1, 1.0L}}, {}, {Merge({1, 1, -1.0L})}, {}, {{1, 1, 0.0L}}, {}},
      {"a zero coefficient is appended like any other",
       {},
       {{1, 1, 1.0L}},
       {},
       {Merge({2, 2, 0.0L})},
       {},
       {{1, 1, 1.0L}, {2, 2, 0.0L}},
       {}},
      {"pairs match on both fields: (2,0) is not (0,2)",
       {},
       {{2, 0, 0.5L}},
       {},
       {Merge({0, 2, 0.25L})},
       {},
       {{2, 0, 0.5L}, {0, 2, 0.25L}},
       {}},
      {"a pair keeps the position of its first arrival",
       {},
       {{4, 4, 1.0L}, {0, 0, 1.0L}, {2, 2, 1.0L}},
       {},
       {Merge({0, 0, 2.0L}), Merge({4, 4, 0.5L}), Merge({1, 1, 1.0L})},
       {},
       {{4, 4, 1.5L}, {0, 0, 3.0L}, {2, 2, 1.0L}, {1, 1, 1.0L}},
       {}},
      {"negative fields compare as 8-bit values",
       {},
       {{-1, -2, 1.0L}, {1, 2, 1.0L}},
       {},
       {Merge({-1, -2, 1.0L})},
       {},
       {{-1, -2, 2.0L}, {1, 2, 1.0L}},
       {}},
      {"A, B and C select their lists",
       {},
       {},
       {},
       {Append('A', {1, 1, 1.0L}), Append('B', {2, 0, 2.0L}), Append('C', {3, 1, 3.0L}), Append('B', {2, 0, 4.0L})},
       {{1, 1, 1.0L}},
       {{2, 0, 2.0L}, {2, 0, 4.0L}},
       {{3, 1, 3.0L}}},
      {"any other letter changes nothing",
       {{1, 1, 1.0L}},
       {{2, 2, 2.0L}},
       {{3, 3, 3.0L}},
       {Append('a', {9, 9, 9.0L}), Append('b', {9, 9, 9.0L}), Append('D', {9, 9, 9.0L}), Append(' ', {9, 9, 9.0L}),
        Append('\0', {9, 9, 9.0L})},
       {{1, 1, 1.0L}},
       {{2, 2, 2.0L}},
       {{3, 3, 3.0L}}},
      {"MoveBToA with an empty B leaves both counts at 0", {{1, 1, 1.0L}}, {}, {}, {Move()}, {}, {}, {}},
      {"MoveBToA copies B in order and empties it",
       {{9, 9, 9.0L}, {8, 8, 8.0L}, {7, 7, 7.0L}},
       {{1, 1, 1.0L}, {2, 0, 2.0L}},
       {},
       {Move()},
       {{1, 1, 1.0L}, {2, 0, 2.0L}},
       {},
       {}},
      {"a merge after MoveBToA starts from an empty B",
       {},
       {{1, 1, 1.0L}},
       {},
       {Move(), Merge({1, 1, 1.0L})},
       {{1, 1, 1.0L}},
       {{1, 1, 1.0L}},
       {}},
      {"product: multiples |a-b| and a+b, each with half the product",
       {},
       {},
       {},
       {Multiply({2, 2, 0.5L}, {1, 1, 1.0L})},
       {},
       {{3, 1, 0.25L}, {3, 3, 0.25L}},
       {}},
      {"product with a larger second multiple takes the absolute difference",
       {},
       {},
       {},
       {Multiply({1, 1, 3.0L}, {2, 4, 0.5L})},
       {},
       {{3, 3, 0.75L}, {3, 5, 0.75L}},
       {}},
      {"product of two multiples 0: both halves land on one term",
       {},
       {},
       {},
       {Multiply({0, 0, 1.0L}, {0, 0, 1.0L})},
       {},
       {{0, 0, 1.0L}},
       {}},
      {"product of equal multiples: cos^2 = 1/2 + 1/2 cos 2A",
       {},
       {{2, 0, 1.0L}},
       {},
       {Multiply({1, 1, 1.0L}, {1, 1, 1.0L})},
       {},
       {{2, 0, 1.5L}, {2, 2, 0.5L}},
       {}},
  };
  for (const ListCase& c : cases) {
    Fill(ListA, c.startA);
    Fill(ListB, c.startB);
    Fill(ListC, c.startC);
    for (const Step& s : c.steps) {
      // Merge and Multiply both deliver into B. For (2,2,0.5) times (1,1,1.0) the powers add to 3,
      // the multiples become 1 and 3, and each term gets half of 0.5, that is 0.25.
      switch (s.op) {
        case Op::Merge: MergeIntoB(s.term); break;
        case Op::Append: AppendTerm(s.letter, s.term); break;
        case Op::Move: MoveBToA(); break;
        case Op::Multiply: MultiplyTerms(s.term, s.factor); break;
      }
    }
    ExpectList(c.name, "ListA", ListA, c.endA);
    ExpectList(c.name, "ListB", ListB, c.endB);
    ExpectList(c.name, "ListC", ListC, c.endC);
  }
}

// MultiplyAByC empties B first and runs over A outside, C inside: the
// order of first arrival follows.
TEST_F(TermLists, ProductOfTwoListsInOrderOfFirstArrival) {
  // With A outside, (1,1) times (0,0) gives multiple 1 twice, so two halves make (1,1,1.0); (1,1)
  // times (1,1) adds (2,0,0.5) and (2,2,0.5). Then (0,0) times (0,0) gives (0,0,1.0), and (0,0)
  // times (1,1) raises the first term to 2.0. With C outside, (0,0) would arrive second instead of
  // last.
  Fill(ListA, {{1, 1, 1.0L}, {0, 0, 1.0L}});
  // This old term must be gone from the result, which shows that the product does not add to what
  // B held.
  Fill(ListB, {{7, 7, 7.0L}});
  Fill(ListC, {{0, 0, 1.0L}, {1, 1, 1.0L}});
  MultiplyAByC();
  ExpectList("(p cos A + 1)(1 + p cos A)", "ListB", ListB, {{1, 1, 2.0L}, {2, 0, 0.5L}, {2, 2, 0.5L}, {0, 0, 1.0L}});
  // The product only reads its operands, so both keep their two terms.
  EXPECT_EQ(ListA.count, 2);
  EXPECT_EQ(ListC.count, 2);
}

// 5000 distinct pairs fill a list: a pair already there still merges, a new
// pair or any further append is the range error 201 and leaves the list whole.
TEST_F(TermLists, AListNeverGrowsPastItsCapacity) {
  Terms full;
  for (int i = 0; i < TermCapacity; ++i) {
    // Splitting i into quotient and remainder by 100 makes every pair distinct and keeps both
    // fields within 8 bits: the last index, 4999, gives (49,99).
    full.push_back(TrigTerm{static_cast<std::int8_t>(i / 100), static_cast<std::int8_t>(i % 100), 1.0L});
  }
  Fill(ListB, full);
  // This pair sits at the very last position, so the search has to cover the whole list before it
  // may decide that there is no room. The coefficient becomes 1 + 1 = 2.
  MergeIntoB(TrigTerm{49, 99, 1.0L});
  EXPECT_EQ(ListB.count, TermCapacity);
  EXPECT_EQ(TermAt(ListB, TermCapacity).coefficient, 2.0L);

  // Powers in the full list stop at 49, so (50,0) is new and would need a place of its own.
  EXPECT_EQ(FatalNumberOf([] { MergeIntoB(TrigTerm{50, 0, 1.0L}); }), RangeError);
  // Appending does not look for an equal pair: (0,0) is already in B, yet the call is refused
  // where a merge would have succeeded.
  EXPECT_EQ(FatalNumberOf([] { AppendTerm('B', TrigTerm{0, 0, 1.0L}); }), RangeError);
  EXPECT_EQ(ListB.count, TermCapacity);

  Fill(ListC, full);
  EXPECT_EQ(FatalNumberOf([] { AppendTerm('C', TrigTerm{0, 0, 1.0L}); }), RangeError);
  // The result 0 means that no fatal error was raised: a letter that selects no list is ignored
  // even though B and C are full.
  EXPECT_EQ(FatalNumberOf([] { AppendTerm('x', TrigTerm{0, 0, 1.0L}); }), 0);

  // A full B moves into A whole.
  MoveBToA();
  EXPECT_EQ(ListA.count, TermCapacity);
  // The last term has index 4999, and 4999 / 100 is 49, so the move reached the end of the list.
  EXPECT_EQ(TermAt(ListA, TermCapacity).power, 49);
  EXPECT_EQ(ListB.count, 0);
}

}  // namespace
