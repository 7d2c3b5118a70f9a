// The command-line convention shared by every program here, on the syntax of
// a companion: one plain argument, an option that takes a text and a flag.
#include <gtest/gtest.h>

#include <vector>

#include "arguments/program_arguments.h"

namespace {

// Checks ParseArguments against a small syntax of its own, from argument lists to the action,
// values, plain words and misuse it returns. Parse supplies the program's name and the count, and
// the tests look up options by their position in this table: value[0] belongs to --errors,
// value[1] to --json. Reordering the rows therefore shifts the indices used below. The tests share
// nothing but these constant tables, so they can run in any order.
const OptionRule Options[] = {{"--errors", ValueKind::Text, "needs a FILE", "file name", "FILE names a file"},
                              {"--json", ValueKind::Flag, "", "", ""}};
const ProgramSyntax Companion = {"companion", "usage: companion [DIRECTORY] [--errors FILE] [--json]\n", Options, 2, 1,
                                 false};

// Taking the vector by value lets the name go in at index 0 without changing the caller's list. No
// null pointer closes the array, so the count alone bounds it: {"--json", "out"} is passed with a
// count of 3.
ParsedArguments Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "companion");
  return ParseArguments(Companion, static_cast<int>(arguments.size()), arguments.data());
}

TEST(ProgramArguments, PlainArgumentAndTextOptionInEitherOrder) {
  for (const std::vector<const char*>& arguments : {std::vector<const char*>{"out", "--errors", "table.txt"},
                                                    std::vector<const char*>{"--errors", "table.txt", "out"}}) {
    ParsedArguments parsed = Parse(arguments);
    EXPECT_EQ(parsed.action, ArgumentsAction::Run);
    ASSERT_EQ(parsed.plainCount, 1);
    EXPECT_STREQ(parsed.plain[0], "out");
    ASSERT_NE(parsed.value[0], nullptr);
    EXPECT_STREQ(parsed.value[0], "table.txt");
  }
  ParsedArguments none = Parse({});
  EXPECT_EQ(none.action, ArgumentsAction::Run);
  EXPECT_EQ(none.plainCount, 0);
  EXPECT_EQ(none.value[0], nullptr);
  EXPECT_EQ(none.value[1], nullptr);
}

TEST(ProgramArguments, AFlagTakesNoValue) {
  // The argument after a flag is read for itself: here the plain one, there an option.
  ParsedArguments before = Parse({"--json", "out"});
  EXPECT_EQ(before.action, ArgumentsAction::Run);
  // A flag carries no text, so the test asks only for a non-null value as the sign that it was
  // given.
  EXPECT_NE(before.value[1], nullptr);
  ASSERT_EQ(before.plainCount, 1);
  EXPECT_STREQ(before.plain[0], "out");
  ParsedArguments between = Parse({"--errors", "t", "--json"});
  EXPECT_EQ(between.action, ArgumentsAction::Run);
  EXPECT_STREQ(between.value[0], "t");
  EXPECT_NE(between.value[1], nullptr);
  // A value is verbatim, even the name of the flag.
  ParsedArguments verbatim = Parse({"--errors", "--json"});
  EXPECT_EQ(verbatim.action, ArgumentsAction::Run);
  EXPECT_STREQ(verbatim.value[0], "--json");
  EXPECT_EQ(verbatim.value[1], nullptr);
}

TEST(ProgramArguments, AValueIsTakenVerbatimEvenWithADash) {
  ParsedArguments parsed = Parse({"--errors", "-table"});
  EXPECT_EQ(parsed.action, ArgumentsAction::Run);
  EXPECT_STREQ(parsed.value[0], "-table");
}

TEST(ProgramArguments, MisusesNameTheirArgument) {
  struct Case {
    std::vector<const char*> arguments;
    MisuseKind misuse;
    const char* named;
  };
  // The kind depends on what came before: "-x" alone is unknown, but after "a" it is extra. For an
  // option given twice the name is reported, here --errors, and not its second value "u".
  const Case cases[] = {
      {{"a", "b"}, MisuseKind::ExtraArgument, "b"},
      {{"-x"}, MisuseKind::UnknownArgument, "-x"},
      {{"a", "-x"}, MisuseKind::ExtraArgument, "-x"},
      {{""}, MisuseKind::UnknownArgument, ""},
      {{"--errors"}, MisuseKind::MissingValue, "--errors"},
      {{"--errors", ""}, MisuseKind::BadValue, ""},
      {{"--errors", "t", "--errors", "u"}, MisuseKind::ExtraArgument, "--errors"},
      {{"--json", "--json"}, MisuseKind::ExtraArgument, "--json"},
      {{"a", "--help"}, MisuseKind::ExtraArgument, "--help"},
      {{"--version", "a"}, MisuseKind::ExtraArgument, "a"},
  };
  for (const Case& c : cases) {
    ParsedArguments parsed = Parse(c.arguments);
    SCOPED_TRACE(c.named);
    EXPECT_EQ(parsed.action, ArgumentsAction::Misuse);
    EXPECT_EQ(parsed.misuse, c.misuse);
    ASSERT_NE(parsed.argument, nullptr);
    EXPECT_STREQ(parsed.argument, c.named);
  }
}

// Each of these words is the whole argument list; with company, as in {"--version", "a"}, the
// table of misuses expects a refusal.
TEST(ProgramArguments, HelpAndVersionStandAlone) {
  EXPECT_EQ(Parse({"-h"}).action, ArgumentsAction::Help);
  EXPECT_EQ(Parse({"--help"}).action, ArgumentsAction::Help);
  EXPECT_EQ(Parse({"--version"}).action, ArgumentsAction::Version);
}

}  // namespace
