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
ElementTerm ReadZonalTermLine(TextChannel& channel);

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

// Up to ZonalTermBatch term lines at once from a replayed parse
// (textio/parse_memory.h); count 0 when the next line must be read from the
// file. The coefficients stay on the tape until the channel reads on.
inline constexpr int ZonalTermBatch = 64;
struct ZonalLineBatch {
  int count;
  std::int8_t p[ZonalTermBatch];
  std::int8_t e[ZonalTermBatch];
  std::int8_t i[ZonalTermBatch];
  std::int8_t u[ZonalTermBatch];
  std::int8_t v[ZonalTermBatch];
  const TapeReal* coefficient[ZonalTermBatch];
};

inline void RecallZonalTermLines(TextChannel& channel, int most, ZonalLineBatch& batch) {
  if (most > ZonalTermBatch) most = ZonalTermBatch;
  std::int32_t values[6];
  int taken = 0;
  while (taken < most && RecallLineInPlace(channel, 6, values, batch.coefficient[taken])) {
    batch.p[taken] = Low8Signed(values[1]);
    batch.e[taken] = Low8Signed(values[2]);
    batch.i[taken] = Low8Signed(values[3]);
    batch.u[taken] = Low8Signed(values[4]);
    batch.v[taken] = Low8Signed(values[5]);
    ++taken;
  }
  batch.count = taken;
}
