// The command: the arguments, the six files and the protocol read, the checks run and
// reported one line each (with the faults of a failing check below it), the
// closing count, and on request the table of coefficient errors.
#include "verify_program.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "expected_files.h"
#include "file_checks.h"
#include "protocol_checks.h"
#include "result_text.h"
#include "zonal_function_check.h"

namespace {

constexpr const char* ResultFileNames[] = {"lect0201.res", "lect0201.rez", "lect0201.rep",
                                           "lect0301.res", "lect0301.rez", "lect0302.rez"};

constexpr const char* ProtocolFileName = "probmain.txt";

// Fault lines shown under a failing check; the rest are counted.
constexpr std::size_t ShownFaults = 8;

struct Arguments {
  std::string directory = ".";
  std::string errorsFile;
  std::optional<std::uint32_t> seed;
  bool valid = true;
};

// A seed as the seminar takes it: decimal, 0 to 4294967295.
std::optional<std::uint32_t> SeedArgument(const std::string& text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  unsigned long long value = std::stoull(text);
  if (value > 0xFFFFFFFFull) return {};
  return static_cast<std::uint32_t>(value);
}

Arguments ReadArguments(int argc, char** argv) {
  Arguments arguments;
  bool directoryGiven = false;
  for (int a = 1; a < argc; ++a) {
    std::string argument = argv[a];
    if (argument == "--errors" && a + 1 < argc) {
      arguments.errorsFile = argv[++a];
    } else if (argument == "--seed" && a + 1 < argc && !arguments.seed) {
      arguments.seed = SeedArgument(argv[++a]);
      arguments.valid = arguments.valid && arguments.seed.has_value();
    } else if (!directoryGiven && !argument.empty() && argument[0] != '-') {
      arguments.directory = argument;
      directoryGiven = true;
    } else {
      arguments.valid = false;
    }
  }
  return arguments;
}

void Report(const CheckResult& check) {
  std::cout << (check.passed ? "PASS  " : "FAIL  ") << check.title << ": " << check.figure << "\n";
  if (check.passed) return;
  std::size_t shown = 0;
  for (const Fault& fault : check.faults) {
    if (shown++ == ShownFaults) break;
    std::cout << "      " << check.file << " line " << fault.line << ": " << fault.text << "\n";
  }
  if (check.faults.size() > ShownFaults) {
    std::cout << "      ... and " << check.faults.size() - ShownFaults << " more\n";
  }
}

bool WriteErrorsTable(const std::string& path, const std::vector<ErrorRow>& rows) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out << "# file degree error_over_tolerance\n";
  char ratio[32];
  for (const ErrorRow& row : rows) {
    std::snprintf(ratio, sizeof ratio, "%.4g", row.ratio);
    out << row.file << ' ' << row.degree << ' ' << ratio << '\n';
  }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int RunSeminarVerify(int argc, char** argv) {
  Arguments arguments = ReadArguments(argc, argv);
  if (!arguments.valid) {
    // 64: a wrong command line, as for the seminar and seminar-plots.
    std::cerr << "usage: seminar-verify [DIRECTORY] [--errors FILE] [--seed N]\n";
    return 64;
  }
  std::vector<ResultText> texts(std::size(ResultFileNames));
  bool missing = false;
  for (std::size_t f = 0; f < texts.size(); ++f) {
    std::string path = arguments.directory + "/" + ResultFileNames[f];
    if (!ReadResultText(path, texts[f])) {
      std::cout << "cannot read " << path << "\n";
      missing = true;
    }
  }
  ResultText protocol;
  std::string protocolPath = arguments.directory + "/" + ProtocolFileName;
  if (!ReadResultText(protocolPath, protocol)) {
    std::cout << "cannot read " << protocolPath << "\n";
    missing = true;
  }
  if (missing) return 2;

  // In the order of ResultFileNames.
  std::vector<ExpectedFile> expected;
  expected.push_back(ExpectedLegendreTable());
  expected.push_back(ExpectedCosinePowers());
  expected.push_back(ExpectedLegendreOfPCosA());
  expected.push_back(ExpectedBinomialPowers());
  expected.push_back(ExpectedZonalSeries());
  expected.push_back(ExpectedIntegratedSeries());

  std::vector<ErrorRow> rows;
  std::vector<FileWalk> walks;
  std::vector<CheckResult> checks;
  for (std::size_t f = 0; f < expected.size(); ++f) {
    walks.push_back(WalkResultFile(texts[f], expected[f]));
    checks.push_back(StructureCheck(expected[f], walks[f]));
    checks.push_back(CoefficientCheck(expected[f], walks[f], &rows));
    if (f == 4) checks.push_back(ZonalFunctionCheck(walks[f]));
  }
  checks.push_back(CarriedOverCheck(walks[4], walks[5]));
  for (CheckResult& check : ProtocolChecks(protocol, texts, arguments.seed)) checks.push_back(std::move(check));

  int passed = 0;
  for (const CheckResult& check : checks) {
    Report(check);
    if (check.passed) ++passed;
  }
  int failed = static_cast<int>(checks.size()) - passed;
  bool written = arguments.errorsFile.empty() || WriteErrorsTable(arguments.errorsFile, rows);
  if (!written) std::cout << "cannot write " << arguments.errorsFile << "\n";
  std::cout << passed << " passed, " << failed << " failed\n";
  if (!written) return 2;
  return failed == 0 ? 0 : 1;
}
