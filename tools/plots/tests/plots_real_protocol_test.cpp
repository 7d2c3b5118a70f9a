// A protocol of a real run of the seminar, named by the environment variable
// SEMINAR_PROTOCOL: every section complete, the pipeline's counts per check,
// and the first and last point of each series against the protocol's own lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "protocol_parser.h"
#include "plots_test_support.h"

namespace {

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::vector<long double> NumbersOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<long double> numbers;
  long double x = 0;
  while (in >> x) numbers.push_back(x);
  return numbers;
}

// Position of the first line from `from` on that equals (or, with prefix, starts with) text.
std::size_t Find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0,
                 bool prefix = false) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (prefix ? lines[i].rfind(text, 0) == 0 : lines[i] == text) return i;
  }
  ADD_FAILURE() << "no line \"" << text << "\"";
  return lines.size() - 1;
}

class PlotsRealProtocol : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("SEMINAR_PROTOCOL");
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "SEMINAR_PROTOCOL names no protocol";
    text = ReadFileText(path);
    ASSERT_FALSE(text.empty()) << path;
    lines = CrLfLines(text);
    r = Parsed(text);
  }
  // The degree (or power) and the last number of protocol line i.
  void ExpectPoint(std::size_t i, int degree, long double last) {
    std::vector<long double> numbers = NumbersOf(lines[i]);
    ASSERT_GE(numbers.size(), 2u) << lines[i];
    EXPECT_EQ(static_cast<int>(numbers.front()), degree) << lines[i];
    EXPECT_EQ(numbers.back(), last) << lines[i];
  }
  std::string text;
  std::vector<std::string> lines;
  std::unique_ptr<ProtocolRecord> r;
};

TEST_F(PlotsRealProtocol, EverySectionIsComplete) {
  EXPECT_EQ(DescribeIncompleteSections(*r), "");
  EXPECT_EQ(CompleteCheckCount(*r), 8);
}

TEST_F(PlotsRealProtocol, CountsPerCheck) {
  EXPECT_EQ(r->tableCount, 52);
  EXPECT_EQ(r->generatingTableCount, 52);
  EXPECT_EQ(r->endpointCount, 254);
  EXPECT_EQ(r->generatingRecurrenceCount, 254);
  ASSERT_EQ(r->sampleCount, 5);
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(r->samples[s].count, 49) << "sample " << s;
  EXPECT_EQ(r->eccentricCount + r->trueCount, 72);
  EXPECT_EQ(r->eccentricCount, 36);
  EXPECT_EQ(r->variantCount, 36);
}

TEST_F(PlotsRealProtocol, FirstAndLastPointsAreTheProtocolsLines) {
  std::size_t table = Find(lines, " accurate formulae Pn(+1)=+1, Pn(-1)=(-1)^n");
  std::size_t analytic = Find(lines, " with analytic expression");
  ExpectPoint(table + 2, r->table[1].degree, r->table[1].minusSum);
  ExpectPoint(analytic - 2, r->table[52].degree, r->table[52].minusSum);
  EXPECT_EQ(r->table[52].degree, 53);

  std::size_t alpha = Find(lines, " producting function", analytic) + 1;
  std::size_t right = Find(lines, " with right calculations", alpha);
  ExpectPoint(alpha + 1, r->generatingTable[1].degree, r->generatingTable[1].difference);
  ExpectPoint(right - 2, r->generatingTable[52].degree, r->generatingTable[52].difference);

  std::size_t endpoint = Find(lines, " accurate formulae Pn(+1)=+1 , Pn(-1)=(-1)^n", right);
  std::size_t secondRight = Find(lines, " with right calculations", endpoint);
  ExpectPoint(endpoint + 1, r->endpoint[1].degree, r->endpoint[1].minusValue);
  ExpectPoint(secondRight - 2, r->endpoint[254].degree, r->endpoint[254].minusValue);
  EXPECT_EQ(r->endpoint[254].degree, 255);

  std::size_t compare = Find(lines, " to compare two values", secondRight);
  ExpectPoint(secondRight + 2, r->generatingRecurrence[1].degree,
              r->generatingRecurrence[1].difference);
  ExpectPoint(compare - 1, r->generatingRecurrence[254].degree,
              r->generatingRecurrence[254].difference);

  std::size_t argument = Find(lines, "  argument of perigei =", compare, true);
  std::size_t operations = Find(lines, " analytical operations", argument);
  const SeriesSample& last = r->samples[5];
  ExpectPoint(argument + 1, r->samples[1].lines[1].degree, r->samples[1].lines[1].difference);
  ExpectPoint(operations - 2, last.lines[49].degree, last.lines[49].difference);

  std::size_t radius = Find(lines, "  k   n", operations, true);
  std::size_t zonal = Find(lines, " some zonal harmonics as functions of the elements", radius);
  const RadiusCheck& firstCheck = r->eccentric[1];
  const RadiusCheck& lastCheck = r->trueAnomaly[36];
  if (firstCheck.count > 0) {
    ExpectPoint(radius + 1, firstCheck.lines[1].power, firstCheck.lines[1].difference);
  }
  if (lastCheck.count > 0) {
    ExpectPoint(zonal - 1, lastCheck.lines[lastCheck.count].power,
                lastCheck.lines[lastCheck.count].difference);
  }

  std::size_t variant = Find(lines, "    n        nt", zonal, true);
  std::size_t integration = Find(lines, "for analytic integration", variant);
  const VariantCheck& firstVariant = r->variants[1];
  const VariantCheck& lastVariant = r->variants[36];
  if (firstVariant.count > 0) {
    ExpectPoint(variant + 1, firstVariant.lines[1].power, firstVariant.lines[1].difference);
  }
  if (lastVariant.count > 0) {
    ExpectPoint(integration - 1, lastVariant.lines[lastVariant.count].power,
                lastVariant.lines[lastVariant.count].difference);
  }
}

}  // namespace
