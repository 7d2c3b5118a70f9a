// WriteTermLine and ReadTermLine: the term lines shared by "lect0201.rez",
// "lect0301.res" and "lect0201.rep".
#include "terms/term_lines.h"

#include "textio/reading.h"

void WriteTermLine(TextChannel& channel, const TrigTerm& term) {
  WriteInteger(channel, term.power, 5);
  WriteInteger(channel, term.multiple, 5);
  WriteReal(channel, term.coefficient, 45, 20);
  WriteText(channel, "  p^");
  WriteInteger(channel, term.power, 1);
  WriteText(channel, " * cos(");
  WriteInteger(channel, term.multiple, 1);
  WriteText(channel, "*A)");
  WriteLineEnd(channel);
}

TrigTerm ReadTermLine(TextChannel& channel) {
  TrigTerm term;
  term.power = Low8Signed(ReadInteger(channel));
  term.multiple = Low8Signed(ReadInteger(channel));
  term.coefficient = ReadReal(channel);
  SkipLine(channel);
  return term;
}
