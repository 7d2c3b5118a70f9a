// The command: the arguments, the six files and the protocol read, the checks run and
// reported one line each (with the faults of a failing check below it), the
// closing count, and on request the table of coefficient errors.
#include "verify_program.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "arguments/program_arguments.h"
#include "chained_checks.h"
#include "results/errors_table_format.h"
#include "support/exit_status.h"
#include "expected_files.h"
#include "file_checks.h"
#include "support/message_text.h"
#include "support/program_messages.h"
#include "protocol_checks.h"
#include "replayed_files.h"
#include "results/result_files.h"
#include "results/result_text.h"
#include "support/written_file.h"
#include "zonal_function_check.h"

namespace {

constexpr const char* ProtocolFileName = "probmain.txt";

// Fault lines shown under a failing check; the rest are counted.
constexpr std::size_t ShownFaults = 8;

constexpr char VerifyUsageText[] =
    "usage: seminar-verify [DIRECTORY] [--errors FILE] [--seed N]\n"
    "       seminar-verify --help | --version\n"
    "\n"
    "Checks the six result files and the protocol of a run of the seminar in\n"
    "DIRECTORY (default: the current directory) against exact mathematics and\n"
    "against the program's own arithmetic on the numbers it printed: every block,\n"
    "term, coefficient and protocol line; one line per check, then the count of\n"
    "passed and failed ones.\n"
    "\n"
    "  --errors FILE  write the table of every coefficient's error over its\n"
    "                 tolerance, which seminar-plots --errors FILE draws\n"
    "  --seed N       the seed of the run (0 to 4294967295), instead of the one\n"
    "                 found from the sample angles the protocol prints\n"
    "  -h, --help     show this text and exit\n"
    "  --version      show the program's version and exit\n"
    "\n"
    "Exit status: 0 every check passed; 1 a check failed; 2 a file missing or\n"
    "unreadable or larger than any run writes, or FILE not written; 64 a wrong\n"
    "command line.\n";

constexpr OptionRule VerifyOptions[] = {
    {"--errors", ValueKind::Text, "needs a FILE, the table of coefficient errors", "file name",
     "FILE names the table of coefficient errors"},
    {"--seed", ValueKind::Unsigned32, "needs a seed N", "seed", "N is a decimal number from 0 to 4294967295"},
};
// The positions of the rows of VerifyOptions, by which the parsed values are looked up; they must
// change with the order of the rows.
constexpr int ErrorsOption = 0;
constexpr int SeedOption = 1;

constexpr ProgramSyntax VerifySyntax = {"seminar-verify", VerifyUsageText, VerifyOptions, 2, 1, false, ShownInMessage};

void Report(const CheckResult& check) {
  std::cout << (check.passed ? "PASS  " : "FAIL  ") << check.title << ": " << check.figure << "\n";
  if (check.passed) return;
  std::size_t shown = 0;
  for (const Fault& fault : check.faults) {
    if (shown++ == ShownFaults) break;
    std::cout << "      " << check.file << " line " << fault.line << ": " << fault.text << "\n";
  }
  // Faults that were counted but not kept are included: 10 kept and 5 unkept give 8 lines and then
  // 7 more.
  std::size_t faults = check.faults.size() + check.unkeptFaults;
  if (faults > ShownFaults) {
    std::cout << "      ... and " << faults - ShownFaults << " more\n";
  }
}

bool WriteErrorsTable(const std::string& path, const std::vector<ErrorRow>& rows, std::string& reason) {
  std::string table = std::string(ErrorsTableHeader) + '\n';
  for (const ErrorRow& row : rows) table += ErrorsTableRow(row.file, row.degree, row.ratio);
  return WriteWholeFileAnew(path, table, &reason);
}

}  // namespace

int RunSeminarVerify(int argc, char** argv) {
  ParsedArguments parsed = ParseArguments(VerifySyntax, argc, argv);
  if (parsed.action != ArgumentsAction::Run) return AnswerArguments(VerifySyntax, parsed);
  std::string directory = parsed.plainCount == 1 ? parsed.plain[0] : ".";
  std::string errorsFile = parsed.value[ErrorsOption] != nullptr ? parsed.value[ErrorsOption] : "";
  std::optional<std::uint32_t> seed;
  if (parsed.value[SeedOption] != nullptr) seed = parsed.number[SeedOption];
  // In the order of ResultFiles.
  std::vector<ExpectedFile> expected;
  expected.push_back(ExpectedLegendreTable());
  expected.push_back(ExpectedCosinePowers());
  expected.push_back(ExpectedLegendreOfPCosA());
  expected.push_back(ExpectedBinomialPowers());
  expected.push_back(ExpectedZonalSeries());
  expected.push_back(ExpectedIntegratedSeries());

  // A file's text stays for the protocol's checks, which read the series as
  // the stages read them, only while its blocks and terms are sound: a damaged
  // file has failed already, and its text (up to the size bound) is let go, so
  // that memory stays near that of one file on any input.
  std::vector<ResultText> texts(ResultFileCount);
  std::vector<FileWalk> walks;
  std::vector<CheckResult> structures;
  bool missing = false;
  for (std::size_t f = 0; f < expected.size(); ++f) {
    std::string path = directory + "/" + std::string(ResultFiles[f].name);
    if (!ReadResultText(path, texts[f])) {
      Complain(VerifySyntax.name, texts[f].refusal);
      missing = true;
    } else if (!missing) {
      walks.push_back(WalkResultFile(texts[f], expected[f]));
      structures.push_back(StructureCheck(expected[f], walks[f]));
      if (!structures[f].passed) texts[f] = ResultText{};
    }
  }
  ResultText protocol;
  if (!ReadResultText(directory + "/" + ProtocolFileName, protocol)) {
    Complain(VerifySyntax.name, protocol.refusal);
    missing = true;
  }
  if (missing) return ExitStatus::FileFault;

  std::vector<ErrorRow> rows;
  std::vector<CheckResult> checks;
  for (std::size_t f = 0; f < expected.size(); ++f) {
    checks.push_back(std::move(structures[f]));
    checks.push_back(CoefficientCheck(expected[f], walks[f], &rows));
    if (f == 0)
      checks.push_back(ReplayedTextCheck(expected[f], walks[f], ReplayedLegendreTable(), "the 80-bit recurrence"));
    if (f == 1 || f == 3) {
      checks.push_back(ReplayedTextCheck(expected[f], walks[f], ReplayedPowers(f == 3), "the 80-bit products"));
    }
    if (f == 4) checks.push_back(ZonalFunctionCheck(walks[f]));
  }
  checks.push_back(LegendreOfPCosAFromPrinted(walks[0], walks[1], walks[2]));
  checks.push_back(ZonalFromPrinted(walks[2], walks[3], walks[4]));
  checks.push_back(CarriedOverCheck(walks[4], walks[5]));
  for (CheckResult& check : ProtocolChecks(protocol, texts, seed)) checks.push_back(std::move(check));

  int passed = 0;
  for (const CheckResult& check : checks) {
    Report(check);
    if (check.passed) ++passed;
  }
  int failed = static_cast<int>(checks.size()) - passed;
  std::string reason;
  bool written = errorsFile.empty() || WriteErrorsTable(errorsFile, rows, reason);
  std::cout << passed << " passed, " << failed << " failed\n";
  if (!written) {
    // The report's last line says why the status is 2, also when every check
    // passed; the message with its reason goes where every message goes.
    std::cout << "cannot write " << EscapedForMessage(errorsFile) << "\n" << std::flush;
    Complain(VerifySyntax.name, "cannot write the table of errors " + EscapedForMessage(errorsFile) + ": " + reason);
    return ExitStatus::FileFault;
  }
  return failed == 0 ? ExitStatus::Success : ExitStatus::CheckFailed;
}
