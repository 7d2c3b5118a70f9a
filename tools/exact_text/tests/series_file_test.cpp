// The reader of a result file's blocks of terms: the terms of a small file in
// each layout, and the line named for each kind of damage.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exact_text/series_file.h"

namespace {

// Feeds small files, written byte for byte to a scratch folder, through ReadSeriesFile and checks
// what comes back. One sound text of six lines serves as the base: it is read whole in the first
// test, and the damage cases are made from it by cutting its end or replacing a piece. Each damage
// case pairs its bytes with the line that the fault must name. The remaining tests cover the
// layout lookup and a path that does not exist.
std::string WriteScratch(const std::string& name, const std::string& bytes) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "seminar_results_tests";
  std::filesystem::create_directories(dir);
  std::string path = (dir / name).string();
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the caller reads it. Binary mode keeps each CR LF as written on every platform.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Two blocks of lect0302.rez's layout: P_2's part of degree 2 as the guide quotes it.
const char ZonalBlocks[] =
    "    2\r\n"
    "    2\r\n"
    "    1    -1   0   0     0   0           -0.5000000000000000 Z\r\n"
    "    2    -1   1   0     0   1           -0.5000000000000000 S\r\n"
    "    3\r\n"
    "    0\r\n";

TEST(SeriesFile, ReadsBlocksTermsAndTails) {
  SeriesFile file;
  SeriesFault fault;
  ASSERT_EQ(ReadSeriesFile(WriteScratch("blocks.rez", ZonalBlocks), 6, file, fault), SeriesReadStatus::Read);
  ASSERT_EQ(file.blocks.size(), 2u);
  EXPECT_EQ(file.blocks[0].degree, 2);
  EXPECT_EQ(file.blocks[1].degree, 3);
  EXPECT_EQ(file.blocks[1].headerLine, 5);
  EXPECT_TRUE(file.blocks[1].terms.empty());
  const SeriesTerm& second = file.blocks[0].terms[1];
  EXPECT_EQ(second.line, 4);
  EXPECT_EQ(second.integers[1], -1);
  EXPECT_EQ(second.integers[2], 1);
  EXPECT_EQ(second.integers[5], 1);
  // The sixteen decimals reduce to exactly -1/2, so the comparison needs no tolerance.
  EXPECT_EQ(second.coefficient, mpq_class(-1, 2));
  EXPECT_EQ(second.coefficientText, "-0.5000000000000000");
  EXPECT_EQ(second.tail, "S");
}

TEST(SeriesFile, KnowsTheLayoutOfEachResultFile) {
  EXPECT_EQ(SeriesIntegerFields("lect0201.res"), 1);
  EXPECT_EQ(SeriesIntegerFields("lect0201.rep"), 2);
  EXPECT_EQ(SeriesIntegerFields("lect0301.rez"), 6);
  EXPECT_EQ(SeriesIntegerFields("probmain.txt"), 0);
}

struct DamageCase {
  const char* name;
  std::string bytes;
  int line;  // the line the fault names
};

class SeriesFileDamage : public testing::TestWithParam<DamageCase> {};

// The case name is also the scratch file's name, so names must differ between cases and suit both
// a file name and a test name.
TEST_P(SeriesFileDamage, IsRefusedAtItsLine) {
  SeriesFile file;
  SeriesFault fault;
  EXPECT_EQ(ReadSeriesFile(WriteScratch(GetParam().name, GetParam().bytes), 6, file, fault), SeriesReadStatus::Damaged);
  EXPECT_EQ(fault.line, GetParam().line) << SeriesFaultLine(fault);
}

// Changes the first occurrence only. The piece must occur in the text, because replace throws when
// find has found nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesFileDamage,
    testing::Values(DamageCase{"NoLineEnd", std::string(ZonalBlocks, sizeof ZonalBlocks - 3), 6},
                    DamageCase{"TooFewTerms", Replaced(ZonalBlocks, "    3\r\n    0", "    3\r\n    2"), 6},
                    DamageCase{"LetterInCoefficient",
                               Replaced(ZonalBlocks, "-0.5000000000000000 S", "-0.50000x0000000000 S"), 4},
                    DamageCase{"HeaderWithoutNumber", Replaced(ZonalBlocks, "    3\r\n    0", "    x\r\n    0"), 5},
                    DamageCase{"NegativeCount", Replaced(ZonalBlocks, "    3\r\n    0", "    3\r\n   -1"), 6},
                    DamageCase{"HugeInteger", Replaced(ZonalBlocks, "    1    -1", "    1 -12345678901"), 3},
                    DamageCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(SeriesFile, MissingFileCannotBeRead) {
  SeriesFile file;
  SeriesFault fault;
  EXPECT_EQ(ReadSeriesFile("/nonexistent/lect0301.rez", 6, file, fault), SeriesReadStatus::CannotRead);
  EXPECT_EQ(SeriesFaultLine(fault), "/nonexistent/lect0301.rez: cannot read the file");
}

}  // namespace
