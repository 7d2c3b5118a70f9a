// The figures that the guide (docs/protocol.md and the README's paragraph on
// seminar-verify) states from seminar-verify's report, held to the report of a
// run with the guide's seed: the bounds of the protocol's sums, where the
// printed text is held to a bound, and the tolerances of the coefficients.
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

// A figure of the report (%.3g) as the guide's prose writes it: 7.52e+04 as
// "7.52 · 10^4", 1.52e-06 as "1.52 · 10^−6", 295 as it stands.
std::string AsProseWrites(const std::string& figure) {
  std::size_t e = figure.find('e');
  if (e == std::string::npos) return figure;
  int exponent = std::stoi(figure.substr(e + 1));
  return figure.substr(0, e) + " · 10^" + (exponent < 0 ? "\u2212" : "") +
         std::to_string(exponent < 0 ? -exponent : exponent);
}

TEST(VerifyGuide, ProtocolChapterStatesTheBoundsOfTheSums) {
  NEED_GUIDE_REPORT();
  // The sums of sections 6, 7, 8 and 10, the only places where a bound remains.
  const std::pair<const char*, const char*> sections[] = {
      {"6", "probmain.txt series against recurrence"},
      {"7", "probmain.txt radius powers in the eccentric anomaly"},
      {"8", "probmain.txt radius powers in the true anomaly"},
      {"10", "probmain.txt variant checks of the zonal series"},
  };
  std::vector<StatedFigure> figures;
  for (const auto& [section, title] : sections) {
    std::string line = ReportLine(title);
    std::string median = Between(line, "their bounds ", " (median)"), largest = Between(line, "(median) to ", " units");
    figures.push_back({"docs/protocol.md", std::string("section ") + section + " " + AsProseWrites(median) +
                                               (std::string(section) == "6" ? " (median)" : "") + " to " +
                                               AsProseWrites(largest)});
  }
  ExpectStated(figures);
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
  for (const Row& row : rows) {
    std::string read = row.readCheck ? tolerances(ReportLine(row.readCheck)) + " " : "";
    figures.push_back({"README.md", std::string("| ") + row.file + " | " + tolerances(ReportLine(row.exactCheck)) +
                                        " | " + read + "|"});
  }
  ExpectStated(figures);
}

}  // namespace
