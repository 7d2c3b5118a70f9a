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
TrigTerm ReadTermLine(TextChannel& channel);

inline TrigTerm ReadTermLine(TextChannel& channel) {
  LineNumbers numbers;
  ReadLineNumbers(channel, 2, true, numbers);
  TrigTerm term;
  term.power = Low8Signed(numbers.integer[0]);
  term.multiple = Low8Signed(numbers.integer[1]);
  term.coefficient = numbers.real;
  return term;
}

// Up to TermBatch term lines at once from a replayed parse
// (textio/parse_memory.h); count 0 when the next line must be read from the
// file. The coefficients stay on the tape until the channel reads on.
inline constexpr int TermBatch = 64;
struct TermLineBatch {
  int count;
  std::int8_t power[TermBatch];
  std::int8_t multiple[TermBatch];
  const TapeReal* coefficient[TermBatch];
};

inline void RecallTermLines(TextChannel& channel, int most, TermLineBatch& batch) {
  if (most > TermBatch) most = TermBatch;
  std::int32_t values[2];
  int taken = 0;
  while (taken < most && RecallLineInPlace(channel, 2, values, batch.coefficient[taken])) {
    batch.power[taken] = Low8Signed(values[0]);
    batch.multiple[taken] = Low8Signed(values[1]);
    ++taken;
  }
  batch.count = taken;
}
