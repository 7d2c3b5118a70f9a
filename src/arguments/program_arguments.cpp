// Reading a command line by the convention of the seminar's programs, and the
// usage, version and misuse lines that answer one asking for no run.
#include "arguments/program_arguments.h"

#include <cstdio>
#include <cstring>

// Command lines are parsed in one pass from left to right that stops at the first refusal, and the
// outcome is answered separately. The parse writes no output: it fills a ParsedArguments whose
// value and number slots share their index with the syntax's options. Its texts are pointers into
// argv, not copies, so argv must outlive the result. Answering then turns that result into text on
// a stream and an exit status.
bool ParseUnsigned32(const char* text, std::uint32_t& value) {
  if (text[0] == 0) return false;
  std::uint64_t sum = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return false;
    sum = sum * 10 + static_cast<std::uint64_t>(*c - '0');
    // Checked at every digit, so that no long string wraps the sum.
    if (sum > 4294967295u) return false;
  }
  value = static_cast<std::uint32_t>(sum);
  return true;
}

namespace {

bool Is(const char* argument, const char* word) { return std::strcmp(argument, word) == 0; }

// The index found here also selects the slot in value and number, so optionCount must not exceed
// MaxOptions.
int OptionIndex(const ProgramSyntax& syntax, const char* argument) {
  for (int o = 0; o < syntax.optionCount; ++o) {
    if (Is(argument, syntax.options[o].name)) return o;
  }
  return -1;
}

// A lone "-" is refused as well as the empty argument.
bool IsPlain(const char* argument) { return argument[0] != 0 && argument[0] != '-'; }

bool ValueFits(ValueKind kind, const char* value, std::uint32_t& number) {
  switch (kind) {
    case ValueKind::Text: return value[0] != 0;
    case ValueKind::Unsigned32: return ParseUnsigned32(value, number);
    case ValueKind::Flag: break;
  }
  return false;
}

// Starts from a fresh result, so options and plain arguments taken before the refusal are dropped.
ParsedArguments Misuse(MisuseKind kind, const char* argument, int option = -1) {
  ParsedArguments parsed;
  parsed.action = ArgumentsAction::Misuse;
  parsed.misuse = kind;
  parsed.argument = argument;
  parsed.option = option;
  return parsed;
}

// An argument that the command line cannot take where it stands.
ParsedArguments Refused(int position, const char* argument) {
  return Misuse(position == 1 ? MisuseKind::UnknownArgument : MisuseKind::ExtraArgument, argument);
}

}  // namespace

ParsedArguments ParseArguments(const ProgramSyntax& syntax, int argc, const char* const* argv) {
  ParsedArguments parsed;
  for (int a = 1; a < argc; ++a) {
    const char* argument = argv[a];
    bool help = Is(argument, "--help") || Is(argument, "-h");
    if (help || Is(argument, "--version")) {
      // "--seed 5 --help" names --help here, while "--help x" passes this test and names x on the
      // next line.
      if (a > 1) return Misuse(MisuseKind::ExtraArgument, argument);
      if (argc > 2) return Misuse(MisuseKind::ExtraArgument, argv[2]);
      parsed.action = help ? ArgumentsAction::Help : ArgumentsAction::Version;
      return parsed;
    }
    int option = OptionIndex(syntax, argument);
    if (option >= 0) {
      if (parsed.value[option] != nullptr) return Misuse(MisuseKind::ExtraArgument, argument);
      if (syntax.options[option].kind == ValueKind::Flag) {
        // The flag's own name makes the slot non-null, which is how a second occurrence is caught
        // above.
        parsed.value[option] = argument;
        continue;
      }
      if (a + 1 >= argc) return Misuse(MisuseKind::MissingValue, argument, option);
      // Stepping past the value keeps it from being examined as an argument: in "--seed --help"
      // the word --help is the value, and an Unsigned32 option refuses it as a bad one.
      const char* value = argv[++a];
      if (!ValueFits(syntax.options[option].kind, value, parsed.number[option])) {
        return Misuse(MisuseKind::BadValue, value, option);
      }
      parsed.value[option] = value;
      continue;
    }
    // The count test also keeps the store below inside plain, as long as plainArguments is at most
    // MaxPlainArguments.
    if (!IsPlain(argument) || parsed.plainCount >= syntax.plainArguments) return Refused(a, argument);
    parsed.plain[parsed.plainCount++] = argument;
  }
  return parsed;
}

namespace {

// The one line that names what was refused.
void WriteMisuse(std::FILE* stream, const ProgramSyntax& syntax, const ParsedArguments& parsed) {
  // Declared outside the if because shown may point into its buffer until the line is written.
  std::string escaped;
  const char* shown = parsed.argument != nullptr ? parsed.argument : "";
  if (syntax.shown != nullptr) {
    escaped = syntax.shown(shown);
    shown = escaped.c_str();
  }
  std::fputs(syntax.name, stream);
  std::fputs(": ", stream);
  switch (parsed.misuse) {
    case MisuseKind::UnknownArgument: std::fprintf(stream, "unknown argument '%s'", shown); break;
    case MisuseKind::ExtraArgument: std::fprintf(stream, "unexpected argument '%s'", shown); break;
    // Only MissingValue and BadValue carry an option index; for the other kinds it stays -1 and
    // must not be used as a subscript.
    case MisuseKind::MissingValue: std::fprintf(stream, "'%s' %s", shown, syntax.options[parsed.option].needs); break;
    case MisuseKind::BadValue:
      std::fprintf(stream, "bad %s '%s': %s", syntax.options[parsed.option].noun, shown,
                   syntax.options[parsed.option].bad);
      break;
    case MisuseKind::None: break;
  }
  std::fputs("\n", stream);
}

}  // namespace

int AnswerArguments(const ProgramSyntax& syntax, const ParsedArguments& parsed) {
  switch (parsed.action) {
    case ArgumentsAction::Help: std::fputs(syntax.usage, stdout); return 0;
    case ArgumentsAction::Version: std::printf("%s %s\n", syntax.name, ProgramVersion); return 0;
    case ArgumentsAction::Misuse:
      WriteMisuse(stderr, syntax, parsed);
      if (syntax.usageAfterMisuse) std::fputs(syntax.usage, stderr);
      return MisuseExitStatus;
    // A run writes nothing and yields 0, the same status as help, so callers must tell them apart
    // by the action.
    case ArgumentsAction::Run: break;
  }
  return 0;
}
