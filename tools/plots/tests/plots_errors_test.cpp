// Reading the table of coefficient errors: the hand-made table of tests/data,
// and one case per way a line can break the table's format.
#include <gtest/gtest.h>

#include <string>

#include "plots/errors_table.h"
#include "plots_test_support.h"

namespace {

// The ASSERT checks end the test before any row is indexed, since rows[5] on a shorter vector
// would be undefined behaviour. The ratios are compared exactly, so parsing "1.5e-2" must give the
// same double as the literal 0.015.
TEST(PlotsErrorsTable, FixtureGivesEveryRowInTableOrder) {
  ErrorsTable table;
  ParseErrorsTable(ErrorsFixture(), table);
  ASSERT_TRUE(table.complete) << DescribeErrorsProblem(table);
  EXPECT_EQ(DescribeErrorsProblem(table), "");
  ASSERT_EQ(table.rows.size(), 6u);
  EXPECT_EQ(ResultFiles[table.rows[0].file].name, "lect0301.rez");
  EXPECT_EQ(table.rows[0].degree, 2);
  EXPECT_EQ(table.rows[0].errorOverTolerance, 0.5);
  EXPECT_EQ(ResultFiles[table.rows[2].file].name, "lect0201.res");
  EXPECT_EQ(table.rows[2].degree, 53);
  EXPECT_EQ(table.rows[2].errorOverTolerance, 0.0312);
  EXPECT_EQ(table.rows[5].errorOverTolerance, 0.015);  // "1.5e-2"
}

TEST(PlotsErrorsTable, HeaderAloneIsAnEmptyCompleteTable) {
  ErrorsTable table;
  ParseErrorsTable("# file degree error_over_tolerance\n", table);
  EXPECT_TRUE(table.complete);
  EXPECT_TRUE(table.rows.empty());
}

// The writer's rows (seminar-verify's, through the shared format) read back
// as written: every result file, a degree of three digits, a ratio that "%.4g"
// writes with an exponent.
TEST(PlotsErrorsTable, WritersRowsReadBackForEveryResultFile) {
  // Only the header gets a line end here; each ErrorsTableRow has to bring its own, or the rows
  // would run together and fail to parse.
  std::string text = std::string(ErrorsTableHeader) + "\n";
  for (const ResultFileInfo& file : ResultFiles) text += ErrorsTableRow(file.name, 253, 1.5e-7);
  ErrorsTable table;
  ParseErrorsTable(text, table);
  ASSERT_TRUE(table.complete) << DescribeErrorsProblem(table);
  ASSERT_EQ(table.rows.size(), ResultFileCount);
  for (std::size_t f = 0; f < ResultFileCount; ++f) {
    EXPECT_EQ(table.rows[f].file, static_cast<int>(f));
    EXPECT_EQ(table.rows[f].degree, 253);
    EXPECT_EQ(table.rows[f].errorOverTolerance, 1.5e-7);
  }
}

struct MalformedCase {
  const char* name;
  const char* text;
  int badLine;
  const char* problem;
};

class PlotsErrorsMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(PlotsErrorsMalformed, NamesLineKeepsRows) {
  const MalformedCase& c = GetParam();
  ErrorsTable table;
  ParseErrorsTable(c.text, table);
  EXPECT_TRUE(table.given);
  EXPECT_FALSE(table.complete);
  EXPECT_EQ(table.badLine, c.badLine);
  EXPECT_NE(table.problem.find(c.problem), std::string::npos) << table.problem;
  EXPECT_EQ(DescribeErrorsProblem(table).rfind("line " + std::to_string(c.badLine) + " ", 0), 0u);
  EXPECT_EQ(static_cast<int>(table.rows.size()), c.badLine > 2 ? c.badLine - 2 : 0);
}

#define HEADER "# file degree error_over_tolerance\n"

INSTANTIATE_TEST_SUITE_P(
    Lines, PlotsErrorsMalformed,
    testing::Values(
        MalformedCase{"Empty", "", 1, "empty"},
        MalformedCase{"OtherHeader", "# file degree error\nlect0201.res 2 0.1\n", 1, "header"},
        MalformedCase{"CrLfLineEnds", HEADER "lect0201.res 2 0.1\r\n", 2, "carriage return"},
        MalformedCase{"UnknownFile", HEADER "lect0201.res 2 0.1\nlect0401.res 2 0.1\n", 3,
                      "names no result file"},
        MalformedCase{"FractionalDegree", HEADER "lect0201.rep 2.5 0.1\n", 2, "no whole degree"},
        MalformedCase{"NegativeDegree", HEADER "lect0201.rep -2 0.1\n", 2, "no whole degree"},
        MalformedCase{"NegativeError", HEADER "lect0302.rez 2 -0.1\n", 2, "non-negative decimal"},
        MalformedCase{"InfiniteError", HEADER "lect0302.rez 2 inf\n", 2, "non-negative decimal"},
        MalformedCase{"HexadecimalError", HEADER "lect0302.rez 2 0x1p0\n", 2,
                      "non-negative decimal"},
        MalformedCase{"ErrorTooLarge", HEADER "lect0302.rez 2 1e999\n", 2, "non-negative decimal"},
        MalformedCase{"FieldMissing", HEADER "lect0301.res 7\n", 2, "is no line"},
        MalformedCase{"FieldExtra", HEADER "lect0301.res 7 0.1 0.2\n", 2, "is no line"},
        MalformedCase{"CutLastLine", HEADER "lect0301.res 7 0.1\nlect0301.res 8 0.", 3, "cut off"}),
    [](const testing::TestParamInfo<MalformedCase>& param) {
      // GoogleTest builds the test's name from this, so case names must be unique and hold only
      // letters and digits.
      return std::string(param.param.name);
    });

}  // namespace
