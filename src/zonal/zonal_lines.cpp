// WriteZonalTermLine and ReadZonalTermLine: the term lines of "lect0301.rez",
// written by the zonal build and read by the variant checks and the integration.
#include "zonal/zonal_lines.h"

void WriteZonalTermLine(TextChannel& channel, int k, const ElementTerm& term) {
  WriteInteger(channel, k, 5);
  WriteInteger(channel, term.p, 10);
  WriteInteger(channel, term.e, 5);
  WriteInteger(channel, term.i, 5);
  WriteInteger(channel, term.u, 10);
  WriteInteger(channel, term.v, 5);
  WriteReal(channel, term.coefficient, 30, 16);
  WriteLineEnd(channel);
}
