// One term per text line in the zonal series "lect0301.rez": I(5) position k,
// I(10) p, I(5) e, I(5) i, I(10) u, I(5) v, F(30,16) coefficient.
#pragma once

#include "textio/channel.h"
#include "textio/reading.h"
#include "zonal/element_series.h"

void WriteZonalTermLine(TextChannel& channel, int k, const ElementTerm& term);

// Reads the position (passed over), the five exponents and multiples (low 8
// bits, signed) and the coefficient at the start of a line, then skips the
// rest of the line; the kind is 'C'. A reader that keeps the low 8 bits
// unsigned takes them from the same bits.
inline ElementTerm ReadZonalTermLine(TextChannel& channel) {
  LineNumbers numbers;
  ReadLineNumbers(channel, 6, true, numbers);
  ElementTerm term;
  term.p = Low8Signed(numbers.integer[1]);
  term.e = Low8Signed(numbers.integer[2]);
  term.i = Low8Signed(numbers.integer[3]);
  term.u = Low8Signed(numbers.integer[4]);
  term.v = Low8Signed(numbers.integer[5]);
  term.coefficient = numbers.real;
  term.kind = 'C';
  return term;
}

// The term lines of a block in runs (textio/reading.h, LineRun): at least
// one and at most `most` lines, kept parse or file alike; a line read from
// the file is held in the room. The fields of line
// n of the run as ReadZonalTermLine gives them.
inline LineRun ReadZonalTermLines(TextChannel& channel, int most, LineRoom& room) {
  return ReadLineRun<6>(channel, most, room);
}
inline std::int8_t ZonalFieldAt(const LineRun& lines, int n, int field) {
  return Low8Signed(LineInteger(lines, n, field));
}
inline std::int8_t ExponentOfPAt(const LineRun& lines, int n) { return ZonalFieldAt(lines, n, 1); }
inline std::int8_t ExponentOfEAt(const LineRun& lines, int n) { return ZonalFieldAt(lines, n, 2); }
inline std::int8_t ExponentOfIAt(const LineRun& lines, int n) { return ZonalFieldAt(lines, n, 3); }
inline std::int8_t MultipleOfUAt(const LineRun& lines, int n) { return ZonalFieldAt(lines, n, 4); }
inline std::int8_t MultipleOfVAt(const LineRun& lines, int n) { return ZonalFieldAt(lines, n, 5); }
inline Real80 ZonalCoefficientAt(const LineRun& lines, int n) { return LineReal(lines, n); }
