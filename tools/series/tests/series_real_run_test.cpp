// The JSON of a real run's six files read back with an independent JSON
// reader and compared term by term with the result files themselves: lines,
// integers, printed text and value, and the exact rational from the closed
// form that the term's integers name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "exact/exact_series.h"
#include "exact_text/series_file.h"

namespace {

// A variable that is unset and one that is set to nothing both come back as an empty string, which
// the test treats as not set. The null check is needed because a std::string cannot be built from
// a null pointer.
std::string RunFolder() {
  const char* folder = std::getenv("SEMINAR_SERIES_RUN");
  return folder == nullptr ? "" : folder;
}

// The coefficient the mathematics gives the term of block n with these integers.
mpq_class ClosedForm(const std::string& name, int n, const nlohmann::json& x) {
  if (name == "lect0201.res") return LegendreCoefficient(n, x[0].get<int>());
  if (name == "lect0201.rez") return CosinePowerCoefficient(x[0].get<int>(), x[1].get<int>());
  if (name == "lect0201.rep") return LegendreOfPCosACoefficient(n, x[0].get<int>(), x[1].get<int>());
  if (name == "lect0301.res") return BinomialPowerCoefficient(n, x[0].get<int>(), x[1].get<int>());
  // The two zonal files are left, and their terms carry e, i, u, v in places 2 to 5. The first two
  // integers do not affect the coefficient.
  mpq_class c = ZonalCoefficient(n, x[2].get<int>(), x[3].get<int>(), x[4].get<int>(), x[5].get<int>());
  int rate = x[4].get<int>() + x[5].get<int>();
  // Only the integrated file divides by u + v, and a rate of 0 keeps the coefficient. For u = 2, v
  // = 1 a zonal 3/8 becomes 1/8, still exact because c is a rational.
  if (name == "lect0302.rez" && rate != 0) c /= rate;
  return c;
}

class SeriesJsonOfRealRun : public testing::TestWithParam<const char*> {};

TEST_P(SeriesJsonOfRealRun, EveryTermEqualsTheFilesTerm) {
  const std::string name = GetParam();
  ASSERT_FALSE(RunFolder().empty()) << "SEMINAR_SERIES_RUN is not set";
  SeriesFile file;
  SeriesFault fault;
  ASSERT_EQ(ReadSeriesFile(RunFolder() + "/" + name, SeriesIntegerFields(name), file, fault), SeriesReadStatus::Read)
      << SeriesFaultLine(fault);
  std::string stem = name;
  stem[8] = '_';
  std::ifstream in(RunFolder() + "/series/" + stem + ".json");
  nlohmann::json json = nlohmann::json::parse(in);  // throws, and fails the test, on invalid JSON
  EXPECT_EQ(json["file"], name);
  ASSERT_EQ(json["blocks"].size(), file.blocks.size());
  std::size_t terms = 0;
  std::size_t inexact = 0;
  for (std::size_t b = 0; b < file.blocks.size(); ++b) {
    const SeriesBlock& block = file.blocks[b];
    const nlohmann::json& jb = json["blocks"][b];
    EXPECT_EQ(jb["n"].get<int>(), block.degree);
    EXPECT_EQ(jb["line"].get<int>(), block.headerLine);
    EXPECT_EQ(jb["header"].get<std::string>(), block.header);
    ASSERT_EQ(jb["terms"].size(), block.terms.size()) << "block " << block.degree;
    for (std::size_t t = 0; t < block.terms.size(); ++t, ++terms) {
      const SeriesTerm& term = block.terms[t];
      const nlohmann::json& jt = jb["terms"][t];
      SCOPED_TRACE(name + " line " + std::to_string(term.line));
      EXPECT_EQ(jt["line"].get<int>(), term.line);
      ASSERT_EQ(jt["integers"].size(), static_cast<std::size_t>(term.integerCount));
      for (int f = 0; f < term.integerCount; ++f) EXPECT_EQ(jt["integers"][f].get<int>(), term.integers[f]);
      EXPECT_EQ(jt["coefficient_text"].get<std::string>(), term.coefficientText);
      EXPECT_EQ(jt["coefficient"].get<double>(), std::strtod(term.coefficientText.c_str(), nullptr));
      mpq_class exact(jt["exact"]["numerator"].get<std::string>() + "/" +
                      jt["exact"]["denominator"].get<std::string>());
      EXPECT_EQ(exact, ClosedForm(name, block.degree, jt["integers"]));
      EXPECT_TRUE(jt["agrees"].get<bool>());
      // at most 18 digits carry information; the exact ones among them
      const int printed = jt["printed_digits"].get<int>();
      const int exactDigits = jt["exact_digits"].get<int>();
      EXPECT_GE(printed, 1);
      EXPECT_LE(printed, 18);
      EXPECT_GE(exactDigits, 0);
      EXPECT_LE(exactDigits, printed);
      inexact += exactDigits < printed ? 1 : 0;
      if (name == "lect0301.rez" || name == "lect0302.rez") {
        EXPECT_EQ(jt["rate_zero"].get<bool>(), term.integers[4] + term.integers[5] == 0);
      }
      if (name == "lect0302.rez") {
        EXPECT_EQ(jt["flag"].get<std::string>(), term.tail.substr(0, 1));
      }
    }
  }
  // the counts of the guide's table of files
  const std::map<std::string, std::size_t> counts = {{"lect0201.res", 754},  {"lect0201.rez", 675},
                                                     {"lect0201.rep", 6199}, {"lect0301.res", 12050},
                                                     {"lect0301.rez", 8623}, {"lect0302.rez", 4143}};
  EXPECT_EQ(terms, counts.at(name));
  // lect0201.rep holds products of numbers read from 16 decimals, written with 18
  if (name == "lect0201.rep") {
    EXPECT_GT(inexact, 0u);
  }
}

// lect0201.rep line 6271, p^48 cos 48A of P_48: the printed -7.878056713564243600 against the exact
// -7.8785305696...; 2^-47 enters it through lect0201.rez with four significant digits, so four are exact.
TEST(SeriesJsonOfRealRunLine, ACoefficientBuiltFromFourDigitsHasFourExact) {
  ASSERT_FALSE(RunFolder().empty()) << "SEMINAR_SERIES_RUN is not set";
  std::ifstream in(RunFolder() + "/series/lect0201_rep.json");
  nlohmann::json json = nlohmann::json::parse(in);
  const nlohmann::json* found = nullptr;
  for (const nlohmann::json& block : json["blocks"]) {
    for (const nlohmann::json& term : block["terms"]) {
      if (term["line"].get<int>() == 6271) found = &term;
    }
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ((*found)["integers"], nlohmann::json::array({48, 48}));
  EXPECT_TRUE((*found)["agrees"].get<bool>());
  EXPECT_EQ((*found)["printed_digits"].get<int>(), 18);
  EXPECT_EQ((*found)["exact_digits"].get<int>(), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, SeriesJsonOfRealRun,
                         testing::Values("lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res", "lect0301.rez",
                                         "lect0302.rez"));

}  // namespace
