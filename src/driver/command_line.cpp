// Reading the command line and answering --help, --version and a misuse
// without touching the directory; a run goes to the pipeline's entry.
#include "driver/command_line.h"

#include "driver/pipeline.h"

// Describes the seminar's command line as data for the shared argument parser and sends the
// outcome one of two ways. SeminarProgram parses first, and only a command line that asks for a
// run reaches RunSeminar; the others are answered and their exit status returned.
const char UsageText[] =
    "usage: seminar [--seed N]\n"
    "       seminar --help | --version\n"
    "\n"
    "Works through the seminar on the main problem of artificial-satellite theory\n"
    "in the current directory: writes lect0201.res, lect0201.rez, lect0201.rep,\n"
    "lect0301.res, lect0301.rez, lect0302.rez and the protocol probmain.txt.\n"
    "Runs in one directory take turns: a second run waits for the first.\n"
    "\n"
    "  --seed N    seed the sample angles with N (decimal, 0 to 4294967295)\n"
    "              instead of the time of day h:m:s and hundredths c, which\n"
    "              give the seed (s*256 + c)*65536 + h*256 + m\n"
    "  -h, --help  show this text and exit\n"
    "  --version   show the program's version and exit\n";

namespace {

// The position of a rule is its option index, so --seed must stay where SeedOption points.
const OptionRule SeminarOptions[] = {
    {"--seed", ValueKind::Unsigned32, "needs a number N from 0 to 4294967295", "seed",
     "N is a decimal number from 0 to 4294967295"},
};

}  // namespace

// One option, no plain arguments, and the usage after a misuse line; the 1 must follow the length
// of SeminarOptions.
const ProgramSyntax SeminarSyntax = {"seminar", UsageText, SeminarOptions, 1, 0, true};

ParsedArguments ParseCommandLine(int argc, const char* const* argv) {
  return ParseArguments(SeminarSyntax, argc, argv);
}

int SeminarProgram(int argc, const char* const* argv) {
  ParsedArguments command = ParseCommandLine(argc, argv);
  if (command.action != ArgumentsAction::Run) return AnswerArguments(SeminarSyntax, command);
  PipelineOptions options;
  // Tests the text and not the number, since "--seed 0" and no --seed both leave 0 in number.
  if (command.value[SeedOption] != nullptr) options.seed = command.number[SeedOption];
  return RunSeminar(options);
}
