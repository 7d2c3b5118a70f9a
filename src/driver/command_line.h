// The program's command line: no argument for the seminar's run, --seed N for
// a run with a chosen seed, --help and --version; anything else is a misuse.
#pragma once

#include <cstdint>

enum class CommandAction : std::uint8_t { Run, Help, Version, Misuse };

// Why a command line was refused; the line on standard error names the argument.
enum class MisuseKind : std::uint8_t { None, UnknownArgument, ExtraArgument, MissingSeed, BadSeed };

struct CommandLine {
  CommandAction action = CommandAction::Run;
  bool hasSeed = false;
  std::uint32_t seed = 0;
  MisuseKind misuse = MisuseKind::None;
  const char* argument = nullptr;  // the argument that the misuse names
};

// Exit status of a refused command line (EX_USAGE of the BSD conventions).
inline constexpr int MisuseExitStatus = 64;

inline constexpr char VersionLine[] = "seminar 1.0\n";

// A seed is written in decimal digits only and lies in 0 .. 4294967295:
// no sign, no base prefix, no blanks, nothing after the digits.
bool ParseSeed(const char* text, std::uint32_t& seed);

CommandLine ParseCommandLine(int argc, const char* const* argv);

extern const char UsageText[];

// The program: a run of the pipeline, the usage, the version, or the
// refusal of a misuse; returns the exit status.
int SeminarProgram(int argc, const char* const* argv);
