// Preparation of the zonal series for integration over the true anomaly v:
// with the argument of perigee fixed, u advances with v, so the term
// cos(u u~ + v v) integrates to sin(u u~ + v v) / (u + v) when u + v != 0.
#include "integration/integration_stage.h"

#include "textio/block_header.h"
#include "textio/channel.h"
#include "textio/reading.h"
#include "zonal/zonal_lines.h"

namespace {

constexpr std::uint8_t FirstEchoedOrder = 2;
constexpr std::uint8_t LastEchoedOrder = 4;

// I(5) k, I(6) p, I(4) e, I(4) i, I(6) u, I(4) v, F(30,16) coefficient, C(kind,2).
void WriteIntegratedTermLine(TextChannel& channel, std::uint16_t k, const ElementTerm& term) {
  WriteInteger(channel, k, 5);
  WriteInteger(channel, term.p, 6);
  WriteInteger(channel, term.e, 4);
  WriteInteger(channel, term.i, 4);
  WriteInteger(channel, term.u, 6);
  WriteInteger(channel, term.v, 4);
  WriteReal(channel, term.coefficient, 30, 16);
  WriteChar(channel, term.kind, 2);
  WriteLineEnd(channel);
}

void WriteOrderLine(TextChannel& channel, std::uint8_t o, std::uint16_t n) {
  WriteText(channel, "order");
  WriteInteger(channel, o, 5);
  WriteText(channel, "  terms");
  WriteInteger(channel, n, 10);
  WriteLineEnd(channel);
}

void WriteClosingLines(TextChannel& channel, std::uint16_t total) {
  WriteText(channel, "          maximum order  is");
  WriteInteger(channel, MaxIntegrationOrder, 10);
  WriteLineEnd(channel);
  WriteText(channel, "all number of the terms  is");
  WriteInteger(channel, total, 10);
  WriteLineEnd(channel);
}

}  // namespace

ElementTerm ClassifyTerm(ElementTerm term) {
  const int rate = term.u + term.v;
  if (rate == 0) {
    term.kind = 'Z';
  } else {
    term.coefficient = term.coefficient / static_cast<Real80>(rate);
    term.kind = 'S';
  }
  return term;
}

void WriteIntegratedTerm(TextChannel& integrated, std::uint8_t o, std::uint16_t k, const ElementTerm& term) {
  WriteIntegratedTermLine(integrated, k, term);
  if (o >= FirstEchoedOrder && o <= LastEchoedOrder) {
    WriteIntegratedTermLine(Screen, k, term);
    WriteIntegratedTermLine(LogFile, k, term);
  }
}

void IntegrationStage(TextChannel& integrated) {
  WriteText(LogFile, "for analytic integration");
  WriteLineEnd(LogFile);
  TextChannel reader;  // closed by its destructor if a FatalError unwinds
  OpenForReading(reader, "lect0301.rez");
  std::uint8_t o = 0;
  std::uint16_t total = 0;
  while (!AtEndOfData(reader) && o < MaxIntegrationOrder) {
    // Each header line is written as soon as it is read.
    o = Low8Unsigned(ReadHeaderLine(reader));
    WriteHeaderLine(integrated, o, "");
    const std::uint16_t n = Low16Unsigned(ReadHeaderLine(reader));
    WriteHeaderLine(integrated, n, "");
    WriteOrderLine(Screen, o, n);
    WriteOrderLine(LogFile, o, n);
    for (int k = 1; k <= n; ++k) {
      // The position read is passed over; the written one counts anew.
      WriteIntegratedTerm(integrated, o, static_cast<std::uint16_t>(k), ClassifyTerm(ReadZonalTermLine(reader)));
      ++total;
    }
  }
  CloseChannel(reader);
  WriteClosingLines(Screen, total);
  WriteClosingLines(LogFile, total);
}
