// The figures that the guide (docs/protocol.md and the README's paragraph on
// seminar-verify) states from seminar-verify's report, held to the report of a
// run with the guide's seed: the tolerances of the directly computed values and
// of the coefficients, and the counts of coefficients computed exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/guide_text.h"
#include "verify_test_support.h"

namespace {

constexpr const char* kGuideSeed = "441914425";

// seminar-verify's report on a run with the guide's seed, its lines.
const std::vector<std::string>& GuideReport() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> report;
#ifdef SEMINAR_BINARY
    ScratchFolder folder("seminar-verify-guide");
    ProgramCall seminar;
    seminar.program = SEMINAR_BINARY;
    seminar.arguments = {"--seed", kGuideSeed};
    seminar.directory = folder.path();
    if (RunProgram(seminar).status == 0) report = OutputLines(RunVerify({folder.path()}).output);
#endif
    return report;
  }();
  return lines;
}

// The report's line of the check whose title begins with `title`.
std::string ReportLine(const std::string& title) {
  for (const std::string& line : GuideReport())
    if (line.rfind("PASS  " + title, 0) == 0 || line.rfind("FAIL  " + title, 0) == 0) return line;
  ADD_FAILURE() << "the report has no check " << title;
  return "";
}

// The text between `before` and `after` in a line.
std::string Between(const std::string& line, const std::string& before, const std::string& after) {
  std::size_t start = line.find(before);
  if (start == std::string::npos) return "";
  start += before.size();
  return line.substr(start, line.find(after, start) - start);
}

// A figure of the report (%.3g) as the README's table writes it: 1.85e+03 as
// 1850, 5.54e+13 as 5.54e13.
std::string AsTableWrites(const std::string& figure) {
  std::size_t e = figure.find("e+");
  if (e == std::string::npos) return figure;
  int exponent = std::stoi(figure.substr(e + 2));
  if (exponent > 3) return figure.substr(0, e) + "e" + std::to_string(exponent);
  return std::to_string(static_cast<long long>(std::stod(figure)));
}

#define NEED_GUIDE_REPORT() \
  if (GuideReport().empty()) GTEST_SKIP() << "the seminar is not part of this build"

TEST(VerifyGuide, ProtocolChapterStatesTheValuesTolerances) {
  NEED_GUIDE_REPORT();
  // Sections 2 to 5: the smallest median and the largest tolerance of the four checks.
  std::string lowest, highest;
  for (const char* title : {"probmain.txt table at z", "probmain.txt generating function from the table",
                            "probmain.txt endpoint values", "probmain.txt generating function by recurrence"}) {
    std::string line = ReportLine(title);
    std::string median = Between(line, "values within ", " (median)"),
                largest = Between(line, "(median) to ", " units");
    if (lowest.empty() || std::stod(median) < std::stod(lowest)) lowest = median;
    if (highest.empty() || std::stod(largest) > std::stod(highest)) highest = largest;
  }
  std::string radius = ReportLine("probmain.txt radius powers in the eccentric anomaly");
  ExpectStated({
      {"docs/protocol.md", "In the guide's run that is " + lowest + " to " + highest +
                               " units of the last printed digit in sections 2 to 5, and " +
                               Between(radius, "values within ", " units") + " units in section 7"},
  });
}

TEST(VerifyGuide, ReadmeTableStatesTheCoefficientsTolerances) {
  NEED_GUIDE_REPORT();
  struct Row {
    const char* file;
    const char* exactCheck;
    const char* readCheck;  // nullptr: a file built from no printed numbers
  };
  const Row rows[] = {
      {"lect0201.res", "lect0201.res coefficients of P_n", nullptr},
      {"lect0201.rez", "lect0201.rez coefficients", nullptr},
      {"lect0201.rep", "lect0201.rep coefficients of P_n", "lect0201.rep coefficients as the 80-bit products"},
      {"lect0301.res", "lect0301.res coefficients", nullptr},
      {"lect0301.rez", "lect0301.rez coefficients of (r0/r)", "lect0301.rez coefficients as the 80-bit products"},
      {"lect0302.rez", "lect0302.rez coefficients of the integrated", "lect0302.rez terms carried over"},
  };
  auto tolerances = [](const std::string& line) {
    return AsTableWrites(Between(line, "tolerances median ", ", largest")) + " / " +
           AsTableWrites(Between(line, ", largest ", " units"));
  };
  std::vector<StatedFigure> figures;
  std::vector<std::string> exactly;
  for (const Row& row : rows) {
    std::string read = row.readCheck ? tolerances(ReportLine(row.readCheck)) + " " : "";
    figures.push_back({"README.md", std::string("| ") + row.file + " | " + tolerances(ReportLine(row.exactCheck)) +
                                        " | " + read + "|"});
    if (row.readCheck) exactly.push_back(Between(ReportLine(row.readCheck), "checked, ", " of them computed exactly"));
  }
  figures.push_back({"README.md", "(" + exactly[0] + " lines of lect0201.rep, " + exactly[1] + " of lect0301.rez, " +
                                      exactly[2] + " of lect0302.rez)"});
  ExpectStated(figures);
}

}  // namespace
