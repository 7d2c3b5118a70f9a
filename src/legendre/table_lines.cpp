// WriteTableLine and ReadTableLine: the coefficient lines of "lect0201.res",
// read back by the table checks and by the substitution z -> p cos A.
#include "legendre/table_lines.h"

#include "textio/reading.h"

void WriteTableLine(TextChannel& channel, int power, Real80 coefficient) {
  WriteInteger(channel, power, 5);
  WriteText(channel, "  ");
  WriteReal(channel, coefficient, 45, 16);
  WriteText(channel, "  *z^");
  WriteInteger(channel, power, 1);
  WriteLineEnd(channel);
}

TableLine ReadTableLine(TextChannel& channel) {
  LineNumbers numbers;
  ReadLineNumbers(channel, 1, true, numbers);
  return TableLine{Low8Unsigned(numbers.integer[0]), numbers.real};
}
