// One term per text line in the files of expansions: I(5) power, I(5) multiple,
// F(45,20) coefficient, then "  p^j * cos(k*A)" for the human reader.
#pragma once

#include "terms/term_list.h"
#include "textio/channel.h"
#include "textio/reading.h"

void WriteTermLine(TextChannel& channel, const TrigTerm& term);

// Reads power and multiple (low 8 bits, signed) and the coefficient at the
// start of a line, then skips the rest of the line. A reader that keeps the
// low 8 bits unsigned takes them from the same bits.
inline TrigTerm ReadTermLine(TextChannel& channel) {
  LineNumbers numbers;
  ReadLineNumbers(channel, 2, true, numbers);
  TrigTerm term;
  term.power = Low8Signed(numbers.integer[0]);
  term.multiple = Low8Signed(numbers.integer[1]);
  term.coefficient = numbers.real;
  return term;
}

// The term lines of a block in runs (textio/reading.h, LineRun): at least
// one and at most `most` lines, kept parse or file alike; a line read from
// the file is held in the room. Power, multiple
// (low 8 bits, signed) and coefficient of line n of the run, as ReadTermLine
// gives them.
inline LineRun ReadTermLines(TextChannel& channel, int most, LineRoom& room) {
  return ReadLineRun<2>(channel, most, room);
}
inline std::int8_t PowerAt(const LineRun& lines, int n) { return Low8Signed(LineInteger(lines, n, 0)); }
inline std::int8_t MultipleAt(const LineRun& lines, int n) { return Low8Signed(LineInteger(lines, n, 1)); }
inline Real80 CoefficientAt(const LineRun& lines, int n) { return LineReal(lines, n); }
