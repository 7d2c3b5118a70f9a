// The command-line convention of the seminar and of every companion program:
// -h/--help and --version standing alone, options that take one value or none,
// plain arguments, and the one line on standard error that names a misuse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Exit status of a refused command line (EX_USAGE of the BSD conventions).
inline constexpr int MisuseExitStatus = 64;

// The version that --version shows after the program's name.
inline constexpr char ProgramVersion[] = "1.0";

// What the value of an option may be.
enum class ValueKind : std::uint8_t {
  Text,        // any text but the empty one
  Unsigned32,  // decimal digits only, 0 to 4294967295: no sign, prefix, blank or exponent
  Flag,        // no value: the option stands alone, and its value is its own name
};

// An option written as two arguments, "--name VALUE" (a Flag as one, "--name").
// A missing value is refused as "PROGRAM: 'NAME' <needs>", a bad one as
// "PROGRAM: bad <noun> 'VALUE': <bad>"; a Flag needs neither text.
struct OptionRule {
  const char* name;
  ValueKind kind;
  const char* needs;
  const char* noun;
  const char* bad;
};

inline constexpr int MaxOptions = 12;
inline constexpr int MaxPlainArguments = 2;

// The command line that a program takes.
struct ProgramSyntax {
  const char* name;           // the first word of its version line and of its misuse line
  const char* usage;          // the text that --help shows
  const OptionRule* options;  // optionCount rules, at most MaxOptions
  int optionCount;
  int plainArguments;     // how many arguments that are no option it takes, at most MaxPlainArguments
  bool usageAfterMisuse;  // the usage follows the misuse line on standard error
  // How the misuse line shows the argument it quotes: a companion gives its
  // escape of untrusted bytes, so that no argument can break the line or
  // drive the terminal; none (the seminar's): the argument as it is.
  std::string (*shown)(std::string_view argument) = nullptr;
};

enum class ArgumentsAction : std::uint8_t { Run, Help, Version, Misuse };

// Why a command line was refused.
enum class MisuseKind : std::uint8_t {
  None,
  UnknownArgument,  // the first argument, and no option, plain argument, --help or --version
  ExtraArgument,    // an argument after others that the command line cannot take besides them
  MissingValue,     // an option that ends the command line
  BadValue,         // a value that its option's kind refuses
};

struct ParsedArguments {
  ArgumentsAction action = ArgumentsAction::Run;
  const char* value[MaxOptions] = {};         // per option of the syntax; nullptr when not given
  std::uint32_t number[MaxOptions] = {};      // an Unsigned32 value as its number
  const char* plain[MaxPlainArguments] = {};  // the plain arguments, in their order
  int plainCount = 0;
  MisuseKind misuse = MisuseKind::None;
  const char* argument = nullptr;  // the argument that a misuse names
  int option = -1;                 // the option of a MissingValue or BadValue
};

// Decimal digits only, value 0 to 4294967295.
bool ParseUnsigned32(const char* text, std::uint32_t& value);

// Reads argv[1 .. argc-1] by the rules:
// - "-h", "--help" and "--version" are the whole command line or a misuse;
// - an option takes the next argument as its value, verbatim, once (a Flag
//   takes none, once);
// - an argument that is not empty and does not begin with '-' is a plain one;
// - the first argument that cannot be taken is named, as unknown when it is
//   argv[1] and as unexpected when it follows others.
ParsedArguments ParseArguments(const ProgramSyntax& syntax, int argc, const char* const* argv);

// The answer to a command line that asks for no run, and its exit status:
// the usage on standard output (0), "NAME 1.0" on standard output (0), or
// the misuse line, followed by the usage when the syntax says so, on
// standard error (MisuseExitStatus).
int AnswerArguments(const ProgramSyntax& syntax, const ParsedArguments& parsed);
