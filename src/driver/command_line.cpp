// Reading the command line and answering --help, --version and a misuse
// without touching the directory; a run goes to the pipeline's entry.
#include "driver/command_line.h"

#include <cstdio>
#include <cstring>

#include "driver/pipeline.h"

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

bool ParseSeed(const char* text, std::uint32_t& seed) {
  if (text[0] == 0) return false;
  std::uint64_t value = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(*c - '0');
    if (value > 4294967295u) return false;
  }
  seed = static_cast<std::uint32_t>(value);
  return true;
}

namespace {

bool Is(const char* argument, const char* word) { return std::strcmp(argument, word) == 0; }

CommandLine Misuse(MisuseKind kind, const char* argument) {
  CommandLine command;
  command.action = CommandAction::Misuse;
  command.misuse = kind;
  command.argument = argument;
  return command;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  if (argc <= 1) return command;
  const char* first = argv[1];
  int used = 2;
  if (Is(first, "--help") || Is(first, "-h")) {
    command.action = CommandAction::Help;
  } else if (Is(first, "--version")) {
    command.action = CommandAction::Version;
  } else if (Is(first, "--seed")) {
    if (argc < 3) return Misuse(MisuseKind::MissingSeed, first);
    if (!ParseSeed(argv[2], command.seed)) return Misuse(MisuseKind::BadSeed, argv[2]);
    command.hasSeed = true;
    used = 3;
  } else {
    return Misuse(MisuseKind::UnknownArgument, first);
  }
  if (argc > used) return Misuse(MisuseKind::ExtraArgument, argv[used]);
  return command;
}

namespace {

// The one line that names what was refused.
void WriteMisuse(std::FILE* stream, const CommandLine& command) {
  const char* before = "";
  const char* after = "";
  switch (command.misuse) {
    case MisuseKind::UnknownArgument:
      before = "seminar: unknown argument '";
      after = "'";
      break;
    case MisuseKind::ExtraArgument:
      before = "seminar: unexpected argument '";
      after = "'";
      break;
    case MisuseKind::MissingSeed:
      before = "seminar: '";
      after = "' needs a number N from 0 to 4294967295";
      break;
    case MisuseKind::BadSeed:
      before = "seminar: bad seed '";
      after = "': N is a decimal number from 0 to 4294967295";
      break;
    case MisuseKind::None:
      return;
  }
  std::fputs(before, stream);
  std::fputs(command.argument != nullptr ? command.argument : "", stream);
  std::fputs(after, stream);
  std::fputs("\n", stream);
}

}  // namespace

int SeminarProgram(int argc, const char* const* argv) {
  CommandLine command = ParseCommandLine(argc, argv);
  switch (command.action) {
    case CommandAction::Help:
      std::fputs(UsageText, stdout);
      return 0;
    case CommandAction::Version:
      std::fputs(VersionLine, stdout);
      return 0;
    case CommandAction::Misuse:
      WriteMisuse(stderr, command);
      std::fputs(UsageText, stderr);
      return MisuseExitStatus;
    case CommandAction::Run:
      break;
  }
  PipelineOptions options;
  if (command.hasSeed) options.seed = command.seed;
  return RunSeminar(options);
}
