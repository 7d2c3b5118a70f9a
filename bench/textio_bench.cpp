// Micro-benchmarks of the number formats and the reading rules on the
// tokens that the result files hold.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "textio/channel.h"
#include "textio/format.h"
#include "textio/reading.h"

namespace {

const Real80 kValues[] = {0.333333333333333333L, -1.875L, 2484716031497041960.0L, 1.0L / 7.0L,
                          -0.00048828125L, 123.456789L, 7.105427357601001859e-15L, 0.75L};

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

// A file of term lines as the power files hold them, read through a channel.
std::string MakeTermFile(int lines) {
  std::string text;
  char line[128];
  for (int i = 0; i < lines; ++i) {
    std::string c = FormatReal(static_cast<Real80>(i) / 7.0L, 45, 20);
    std::snprintf(line, sizeof line, "%5d%5d%s  p^%d * cos(%d*A)\r\n", i % 50, i % 13, c.c_str(), i % 50, i % 13);
    text += line;
  }
  return text;
}

TextChannel BenchReader;

void ReadTermLines(benchmark::State& state) {
  char path[] = "/tmp/seminar-bench-XXXXXX";
  int fd = mkstemp(path);
  std::string text = MakeTermFile(12050);
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) state.SkipWithError("write");
  close(fd);
  for (auto _ : state) {
    OpenForReading(BenchReader, path);
    Real80 sum = 0.0L;
    while (!AtEndOfData(BenchReader)) {
      sum += static_cast<Real80>(ReadInteger(BenchReader));
      sum += static_cast<Real80>(ReadInteger(BenchReader));
      sum += ReadReal(BenchReader);
      SkipLine(BenchReader);
    }
    CloseChannel(BenchReader);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 12050);
  unlink(path);
}
BENCHMARK(ReadTermLines)->Unit(benchmark::kMicrosecond);

void ReadIntegers(benchmark::State& state) {
  char path[] = "/tmp/seminar-bench-XXXXXX";
  int fd = mkstemp(path);
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i % 1000 - 500) + "    ";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) state.SkipWithError("write");
  close(fd);
  for (auto _ : state) {
    OpenForReading(BenchReader, path);
    long sum = 0;
    for (int i = 0; i < 100000; ++i) sum += ReadInteger(BenchReader);
    CloseChannel(BenchReader);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  unlink(path);
}
BENCHMARK(ReadIntegers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
