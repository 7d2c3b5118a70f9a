// The zonal harmonic build: the Legendre polynomials of p cos A (as -sin i,
// u~) and the powers of 1 + p cos A (as e, v) are read into ListA and ListB,
// then for each degree the two factors are multiplied and written out.
#include "zonal/zonal_stage.h"

#include "terms/term_lines.h"
#include "textio/block_header.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/reading.h"
#include "zonal/element_series.h"
#include "zonal/zonal_lines.h"

namespace {

constexpr std::uint8_t FirstDegree = 2;
constexpr std::uint8_t LastDegree = 13;
constexpr std::uint8_t LastLogTableDegree = 5;

// Header 1..14 gets the running position; any other header records nothing.
void RecordEntry(int row, int header, std::uint16_t position) {
  if (header >= 1 && header <= DegreeIndexHeaders) DegreeEntry(row, header) = position;
}

void WriteBlockHeader(TextChannel& channel, std::uint8_t n) {
  WriteHeaderLine(channel, n, "  power of zonal harmonic");
  WriteHeaderLine(channel, ZonalSeries.count, "  number of terms");
}

void WriteSeriesTerms(TextChannel& channel) {
  for (int k = 1; k <= ZonalSeries.count; ++k) WriteZonalTermLine(channel, k, SeriesAt(ZonalSeries, k));
}

void WriteSummaryLine(TextChannel& channel, std::uint8_t n) {
  WriteText(channel, "(r_0/r)**");
  WriteInteger(channel, n - 1, 1);
  WriteText(channel, "*P_(");
  WriteInteger(channel, n, 1);
  WriteText(channel, ")(z/r)");
  WriteInteger(channel, ZonalSeries.count, 10);
  WriteText(channel, "  terms");
  WriteLineEnd(channel);
}

}  // namespace

void ReadTermFile(int row, const char* name, TermList& list) {
  TextChannel reader;  // closed by its destructor if a FatalError unwinds
  OpenForReading(reader, name);
  std::uint16_t c = 0;
  std::uint8_t h = 0;
  std::uint16_t stored = 0;
  while (!AtEndOfData(reader) && h < LastDegree) {
    BlockHeader header = ReadBlockHeader(reader);
    h = Low8Unsigned(header.number);
    const std::uint16_t m = Low16Unsigned(header.count);
    RecordEntry(row, h, c);
    for (int t = 0; t < m; ++t) {
      ++c;
      if (c <= TermCapacity) {
        TrigTerm& slot = TermAt(list, c);  // the position is checked before the line is read
        slot = ReadTermLine(reader);
        if (c > stored) stored = c;
      } else {
        PassOverLine(reader);
      }
    }
  }
  // The closing entry ends the last block read (entry 1 when there was none).
  RecordEntry(row, h + 1, c);
  list.count = stored;
  CloseChannel(reader);
}

void WriteZonalLogTable(std::uint8_t n) {
  WriteBlockHeader(LogFile, n);
  WriteChar(LogFile, 'n', 5);
  WriteChar(LogFile, 'p', 10);
  WriteChar(LogFile, 'e', 5);
  WriteChar(LogFile, 'i', 5);
  WriteChar(LogFile, 'u', 10);
  WriteChar(LogFile, 'v', 5);
  WriteChar(LogFile, 'A', 30);
  WriteLineEnd(LogFile);
  WriteSeriesTerms(LogFile);
}

void WriteZonalSeries(TextChannel& zonal, std::uint8_t n) {
  WriteSummaryLine(Screen, n);
  WriteSummaryLine(LogFile, n);
  if (n >= FirstDegree && n <= LastLogTableDegree) WriteZonalLogTable(n);
  WriteBlockHeader(zonal, n);
  WriteSeriesTerms(zonal);
}

void ZonalStage(TextChannel& zonal) {
  WriteText(Screen, "some zonal harmonics as functions of the elements");
  WriteLineEnd(Screen);
  WriteText(LogFile, " some zonal harmonics as functions of the elements");
  WriteLineEnd(LogFile);
  AllocateZonalBlocks();
  // Entries not set by the files read as 0, as at the start of the program.
  ClearDegreeIndex();
  ReadTermFile(1, "lect0201.rep", ListA);
  ReadTermFile(2, "lect0301.res", ListB);
  for (std::uint8_t n = FirstDegree; n <= LastDegree; ++n) {
    BuildFactors(n);
    MultiplySeries();
    WriteZonalSeries(zonal, n);
  }
  ReleaseZonalBlocks();
}
