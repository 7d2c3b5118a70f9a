// Micro-benchmarks of the number formats and the reading rules on the
// tokens that the result files hold.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "textio/channel.h"
#include "textio/format.h"
#include "textio/parse_memory.h"
#include "textio/reading.h"

namespace {

const Real80 kValues[] = {0.333333333333333333L, -1.875L,     2484716031497041960.0L,    1.0L / 7.0L,
                          -0.00048828125L,       123.456789L, 7.105427357601001859e-15L, 0.75L};

void FormatF4520(benchmark::State& state) {
  char text[256];
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatRealInto(kValues[i++ & 7], 45, 20, text));
  }
}
BENCHMARK(FormatF4520);

void FormatF3016(benchmark::State& state) {
  char text[256];
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatRealInto(kValues[i++ & 7], 30, 16, text));
  }
}
BENCHMARK(FormatF3016);

void FormatE12(benchmark::State& state) {
  char text[256];
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatRealInto(kValues[i++ & 7], 12, NoDecimals, text));
  }
}
BENCHMARK(FormatE12);

// Tokens as the files write them: F(45,20) keeps 18 decimals, F(30,16) 16.
void ParseTokenOfTheFiles(benchmark::State& state, const char* token) {
  int length = static_cast<int>(std::strlen(token));
  Real80 value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(token);
    benchmark::DoNotOptimize(ParseRealToken(token, length, value));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK_CAPTURE(ParseTokenOfTheFiles, digits17, "-0.5000000000000000");
BENCHMARK_CAPTURE(ParseTokenOfTheFiles, digits19, "0.333333333333333333");
BENCHMARK_CAPTURE(ParseTokenOfTheFiles, digits20, "50.000000000000000000");
BENCHMARK_CAPTURE(ParseTokenOfTheFiles, digits22, "1225.000000000000000000");
BENCHMARK_CAPTURE(ParseTokenOfTheFiles, digits33, "126410606437752.000000000000000000");

// A file in /tmp holding the given text, removed at the end of the benchmark.
struct BenchFile {
  char path[32] = "/tmp/seminar-bench-XXXXXX";
  explicit BenchFile(const std::string& text) {
    int fd = mkstemp(path);
    bool written = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) close(fd);
    if (!written) path[0] = '\0';
  }
  ~BenchFile() {
    if (path[0] != '\0') unlink(path);
  }
};

TextChannel BenchReader;

// Reads the file as the checks read their term lines: `fields` integers in
// one call, the coefficient, the rest of the line; `lines` per pass.
void ReadTermFile(benchmark::State& state, const std::string& text, int fields, int lines) {
  BenchFile file(text);
  if (file.path[0] == '\0') state.SkipWithError("cannot write the file");
  for (auto _ : state) {
    OpenForReading(BenchReader, file.path);
    Real80 sum = 0.0L;
    while (!AtEndOfData(BenchReader)) {
      std::int32_t values[6];
      ReadIntegers(BenchReader, values, fields);
      sum += static_cast<Real80>(values[0] + values[fields - 1]);
      sum += ReadReal(BenchReader);
      SkipLine(BenchReader);
    }
    CloseChannel(BenchReader);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

constexpr int PowerFileLines = 12050;

std::string PowerFileText() {
  std::string text;
  char line[128];
  for (int i = 0; i < PowerFileLines; ++i) {
    std::string c = FormatReal(static_cast<Real80>(i) / 7.0L, 45, 20);
    std::snprintf(line, sizeof line, "%5d%5d%s  p^%d * cos(%d*A)\r\n", i % 50, i % 13, c.c_str(), i % 50, i % 13);
    text += line;
  }
  return text;
}

// Term lines as the power files hold them, read as the radius-power check
// reads "lect0301.res": power and multiple, the coefficient in F(45,20).
void ReadTermLines(benchmark::State& state) { ReadTermFile(state, PowerFileText(), 2, PowerFileLines); }
BENCHMARK(ReadTermLines)->Unit(benchmark::kMicrosecond);

// The same file read again and again through the line readers: the bytes
// compared with those kept and the first parse replayed, or (afresh) the
// kept parse forgotten before each opening.
void ReadTermLinesAgain(benchmark::State& state, bool afresh) {
  BenchFile file(PowerFileText());
  if (file.path[0] == '\0') state.SkipWithError("cannot write the file");
  ForgetAllParsedFiles();
  for (auto _ : state) {
    if (afresh) ForgetAllParsedFiles();
    OpenForReading(BenchReader, file.path);
    Real80 sum = 0.0L;
    LineNumbers numbers;
    while (!AtEndOfData(BenchReader)) {
      ReadLineNumbers(BenchReader, 2, true, numbers);
      sum += numbers.real;
    }
    CloseChannel(BenchReader);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * PowerFileLines);
}
BENCHMARK_CAPTURE(ReadTermLinesAgain, replayed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadTermLinesAgain, afresh, true)->Unit(benchmark::kMicrosecond);

// The term lines of the zonal series as the variant check reads them: six
// integers, a coefficient in F(30,16), the line end.
void ReadSeriesTermLines(benchmark::State& state) {
  constexpr int Lines = 8600;
  std::string text;
  char line[128];
  for (int i = 0; i < Lines; ++i) {
    std::string c = FormatReal(static_cast<Real80>(i % 97 - 48) / 64.0L, 30, 16);
    std::snprintf(line, sizeof line, "%5d%10d%5d%5d%10d%5d%s\r\n", i % 3000 + 1, i % 13 - 6, i % 7, i % 12, i % 14 - 7,
                  i % 5 - 2, c.c_str());
    text += line;
  }
  ReadTermFile(state, text, 6, Lines);
}
BENCHMARK(ReadSeriesTermLines)->Unit(benchmark::kMicrosecond);

void ReadIntegers(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i % 1000 - 500) + "    ";
  BenchFile file(text);
  if (file.path[0] == '\0') state.SkipWithError("cannot write the file");
  for (auto _ : state) {
    OpenForReading(BenchReader, file.path);
    long sum = 0;
    for (int i = 0; i < 100000; ++i) sum += ReadInteger(BenchReader);
    CloseChannel(BenchReader);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(ReadIntegers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
