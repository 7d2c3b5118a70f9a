// WriteTermLine and ReadTermLine: the term lines shared by "lect0201.rez",
// "lect0301.res" and "lect0201.rep".
#include "terms/term_lines.h"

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
