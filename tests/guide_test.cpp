// The guide (README.md and docs/*.md) held against a run of the program with the
// seed the guide names: every line it quotes from a file, the line ranges of the
// protocol's sections, the figures it states for that run and for the seeds 0 to 99.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/guide_text.h"
#include "driver/pipeline.h"
#include "orbit/short_scientific.h"
#include "textio/fatal.h"
#include "textio/format.h"
#include "runtime/random.h"
#include "support/exact_series.h"
#include "support/seeded_runs.h"
#include "support/test_support.h"

namespace {

// Runs the program with one fixed seed, takes its files and screen apart, computes the guide's
// figures again and hands each expected sentence to ExpectStated with the document that should
// hold it. GuideRun makes that run once and the tests share its lines. The parsers turn those
// lines into blocks, checks and samples, and the helpers after them write numbers the way the
// guide does. Other tests make runs of their own, for the seed 0, for the seeds 0 to 99 or with a
// file that cannot be created. A change to the program's output or to the guide's wording
// therefore has to be made on both sides.
constexpr std::uint32_t kGuideSeed = 441914425;
// ObservationsOverTheSeedsHoldAgain makes one full run for each of these seeds, so its time grows
// with this number. The sentences it expects say "0 to 99" and "100 runs" as fixed text, which has
// to follow a change here.
constexpr int kObservedSeeds = 100;             // the guide's observations are over the seeds 0 … 99
constexpr long double kEarthRadius = 6378.14L;  // r0 in km

// Every chapter of the guide, with the test that holds its quoted lines and stated
// figures to runs of the programs. A new chapter under docs/ gets a line here and
// a test of its own (EveryChapterIsHeldToARun fails until it has both).
struct Chapter {
  // A path as GuidePath takes it. Chapters other than the README need the form "docs/" plus the
  // file name, since EveryChapterIsHeldToARun compares these strings with names it builds that
  // way.
  const char* document;
  const char* heldBy;
};
// AllBlocks and the picture test walk this table, so a chapter listed here also has its fenced
// blocks checked: each must name a file of the run or sh. The table's order is the order of the
// blocks.
const Chapter kChapters[] = {
    {"README.md", "GuideAgainstRun (seminar_tests)"},
    {"docs/files.md", "GuideAgainstRun (seminar_tests)"},
    {"docs/protocol.md", "GuideAgainstRun (seminar_tests), VerifyGuide (seminar_verify_tests)"},
    {"docs/mathematics.md", "GuideAgainstRun (seminar_tests)"},
    {"docs/numbers.md", "GuideAgainstRun.NumbersChapterIsTheFormatsText (seminar_tests)"},
    {"docs/secular.md", "SecularChapter (seminar_secular_tests)"},
    {"docs/ephemeris.md", "EphemerisChapter (seminar_ephemeris_tests)"},
    {"docs/ephemeris-example.md", "EphemerisChapter (seminar_ephemeris_tests)"},
};

// ---- the guide's text ---------------------------------------------------------

std::vector<std::string> SplitLines(const std::string& text) {
  // Splits at '\n' only. A newline at the end adds no empty line ("a\nb\n" gives two lines), an
  // empty line in the middle is kept, and a '\r' would stay on its line; the run's CR LF files go
  // through SplitCrLfLines instead.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fenced block: its info string ("probmain.txt 897", "sh") and its lines.
struct QuotedBlock {
  std::string document;
  int documentLine = 0;  // the line of the opening fence, from 1
  // The first word after the opening fence, empty when the fence carries none. It decides how a
  // block is treated: a name from kRunFiles is compared with the run, "sh" marks commands.
  std::string source;
  int firstLine = 0;  // 0: the lines are excerpts in the file's order
  std::vector<std::string> lines;
};

// Collects the fenced blocks of one document in their order. Only a fence in the first column
// counts, and a block that is never closed takes all lines to the end of the document.
std::vector<QuotedBlock> BlocksOf(const char* document) {
  std::vector<QuotedBlock> blocks;
  std::vector<std::string> lines = SplitLines(ReadWholeFile(GuidePath(document)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) != 0) continue;
    QuotedBlock block;
    block.document = document;
    // The index i counts from 0 and editors count from 1; failure messages add the position within
    // the block to this number.
    block.documentLine = static_cast<int>(i) + 1;
    std::istringstream info(lines[i].substr(3));
    // "probmain.txt 897" fills both fields. With "sh" alone the second read finds nothing and
    // firstLine keeps its 0, which later means excerpts without a fixed position.
    info >> block.source >> block.firstLine;
    // Steps past the opening fence and stops on the closing one. The outer loop's own ++i then
    // passes the closing fence, so it is not taken for the start of another block.
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) block.lines.push_back(lines[i]);
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<QuotedBlock> AllBlocks() {
  std::vector<QuotedBlock> all;
  for (const Chapter& chapter : kChapters) {
    std::vector<QuotedBlock> blocks = BlocksOf(chapter.document);
    all.insert(all.end(), blocks.begin(), blocks.end());
  }
  return all;
}

// The index into kRunFiles, which is also the index into RunLines::file. The result -1 is an
// ordinary answer for "sh" and is how the callers tell commands from quotations.
int RunFileIndex(const std::string& name) {
  for (int i = 0; i < kRunFileCount; ++i)
    if (name == kRunFiles[i]) return i;
  return -1;
}

// ---- the run ------------------------------------------------------------------

struct RunLines {
  // The lines of each file without their line ends, at the file's index in kRunFiles. Line number
  // N of a file, as the guide counts, is element N − 1.
  std::vector<std::string> file[kRunFileCount];
  std::vector<std::string> screen;
};

// The program itself, started with --seed in a scratch directory.
const RunLines& GuideRun() {
  // A static local is initialised once, at the first call, so whichever test comes first pays for
  // the run and the others read the same lines. The returned reference stays valid for the rest of
  // the process.
  static RunLines run = [] {
    RunLines lines;
    ScratchDirectory scratch;
    ProgramOutcome outcome = RunProgramWith(scratch.path(), {"--seed", std::to_string(kGuideSeed)});
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to return
    // the lines. After a failed run the reading below still goes on.
    EXPECT_EQ(outcome.status, 0);
    // The files are opened by their bare names, so this has to happen while the scratch directory
    // is the current one and still exists, that is, before the lambda returns.
    for (int i = 0; i < kRunFileCount; ++i) lines.file[i] = SplitCrLfLines(ReadWholeFile(kRunFiles[i]));
    lines.screen = SplitCrLfLines(outcome.output);
    return lines;
  }();
  return run;
}

// The name must be one of kRunFiles: RunFileIndex answers -1 for anything else, and that is no
// valid index into the array of files.
const std::vector<std::string>& RunFile(const char* name) { return GuideRun().file[RunFileIndex(name)]; }

// The numbers at the start of a line, as far as they go.
std::vector<long double> LeadingNumbers(const std::string& line) {
  // strtold skips leading blanks and reports where it stopped, so the loop walks from number to
  // number until a conversion takes nothing. "  2  3  1.5 S" gives 2, 3 and 1.5. A heading or an
  // empty line gives an empty vector, which is how the parsers below tell data lines from text.
  std::vector<long double> numbers;
  const char* p = line.c_str();
  for (;;) {
    char* end = nullptr;
    long double x = std::strtold(p, &end);
    if (end == p) break;
    numbers.push_back(x);
    p = end;
  }
  return numbers;
}

// A block of a result file: its header number and its term lines.
struct ResultBlock {
  int header = 0;
  int firstLine = 0;  // of the header, from 1
  // The term lines only, without the header and the count line. Term t, counted from 0, therefore
  // stands on line firstLine + 2 + t of the file.
  std::vector<std::string> terms;
};

std::vector<ResultBlock> BlocksOfResultFile(const std::vector<std::string>& lines) {
  std::vector<ResultBlock> blocks;
  for (std::size_t i = 0; i + 1 < lines.size();) {
    ResultBlock block;
    block.header = std::atoi(lines[i].c_str());
    block.firstLine = static_cast<int>(i) + 1;
    std::size_t count = static_cast<std::size_t>(std::atoi(lines[i + 1].c_str()));
    // The end is held to the file's size, so a block whose count promises more lines than the file
    // has gets the lines that are there.
    block.terms.assign(lines.begin() + static_cast<long>(i) + 2,
                       lines.begin() + static_cast<long>(std::min(lines.size(), i + 2 + count)));
    blocks.push_back(block);
    // Moves on by the count the file states and not by the terms found, so a wrong count would
    // make the next header be read from the wrong line.
    i += 2 + count;
  }
  return blocks;
}

// The coefficient stands last on the term lines this is used for, whatever number of exponents
// comes before it. A line without a number counts as 0, which leaves a maximum of absolute values
// unchanged.
long double LastNumber(const std::string& line) {
  std::vector<long double> numbers = LeadingNumbers(line);
  return numbers.empty() ? 0 : numbers.back();
}

// One radius check of the protocol: the kind of anomaly, the orbit, the angle
// and its lines (k, n, direct value, difference).
struct RadiusLine {
  int k, n;
  long double value, difference;
};
// Filled step by step by RadiusChecksOf: the orbit and the angle stay 0 until their own lines are
// met, and the lines are appended in the protocol's order, so lines.back() is the last power that
// was compared.
struct RadiusCheck {
  char anomaly;  // 'E' or 'v'
  long double a = 0, e = 0, angle = 0;
  std::vector<RadiusLine> lines;
};

// Walks the protocol once, with `inside` telling whether the line belongs to a radius check. Each
// heading opens a new check and the lines after it fill checks.back(). Outside the two radius
// sections lines of numbers are passed over, so tables elsewhere that also have four columns do
// not get in.
std::vector<RadiusCheck> RadiusChecksOf(const std::vector<std::string>& protocol) {
  std::vector<RadiusCheck> checks;
  bool inside = false;
  for (const std::string& line : protocol) {
    // The blank before " to compare two values" in the series check keeps that heading from
    // matching here. This prefix also covers the second radius section, whose heading begins "to
    // compare ((r0/a".
    if (line.rfind("to compare (", 0) == 0) {
      checks.push_back(RadiusCheck{line.find("cos(E)") != std::string::npos ? 'E' : 'v', 0, 0, 0, {}});
      inside = true;
    } else if (line.rfind(" some zonal", 0) == 0) {
      // The zonal section follows the radius checks. Without this end, its lines and those of the
      // variant checks would be added to the last radius check.
      inside = false;
    } else if (inside && line.rfind("    a=", 0) == 0) {
      // The offset 6 is the length of the prefix just matched, four blanks and "a="; the two
      // branches below have prefixes of the same length.
      checks.back().a = std::strtold(line.c_str() + 6, nullptr);
    } else if (inside && line.rfind("    e=", 0) == 0) {
      checks.back().e = std::strtold(line.c_str() + 6, nullptr);
    } else if (inside && line.rfind("angle=", 0) == 0) {
      checks.back().angle = std::strtold(line.c_str() + 6, nullptr);
    } else if (inside) {
      std::vector<long double> x = LeadingNumbers(line);
      // Needs exactly four numbers, which leaves out headings and blank lines. The first two are
      // whole numbers in the text, so the casts lose nothing.
      if (x.size() == 4) checks.back().lines.push_back({static_cast<int>(x[0]), static_cast<int>(x[1]), x[2], x[3]});
    }
  }
  return checks;
}

// The lines (n, nt, value, difference) of the variant checks, with the orbit (a, e) of each.
struct VariantLine {
  int n;
  long double value, difference, a, e;
};

// The variant lines themselves do not name their orbit, so a and e are remembered from the last "
// a=" line and copied into each line that follows, until the next variant brings its own.
std::vector<VariantLine> VariantLinesOf(const std::vector<std::string>& protocol) {
  std::vector<VariantLine> lines;
  bool inside = false;
  long double a = 0, e = 0;
  for (const std::string& line : protocol) {
    if (line.rfind("  variant", 0) == 0) inside = true;
    if (line.rfind("for analytic", 0) == 0) inside = false;
    if (!inside) continue;
    if (line.rfind("  a=", 0) == 0) {
      a = std::strtold(line.c_str() + 4, nullptr);
      // The value of a follows the prefix directly, while e stands further along the same line and
      // has to be looked up by its key.
      e = std::strtold(line.c_str() + line.find("e=") + 2, nullptr);
      continue;
    }
    std::vector<long double> x = LeadingNumbers(line);
    // The second column, nt, is checked to be there but not kept: x[2] and x[3] are the value and
    // the difference. The line with the angles u and v starts with a letter's key and so yields no
    // numbers.
    if (x.size() == 4) lines.push_back({static_cast<int>(x[0]), x[2], x[3], a, e});
  }
  return lines;
}

// The samples of the series check: inclination, argument and the lines (n, m, value, difference).
struct Sample {
  int inclination = 0, argument = 0;
  // Each inner vector holds four numbers, so index 0 is the degree and index 3 the difference.
  std::vector<std::vector<long double>> lines;
};

// Begins at the one heading that matches as a whole line and ends at the first empty line after
// it. An inclination line opens a sample, and the argument line and the numbers belong to the
// sample opened last.
std::vector<Sample> SamplesOf(const std::vector<std::string>& protocol) {
  std::vector<Sample> samples;
  bool inside = false;
  for (const std::string& line : protocol) {
    if (line == " to compare two values") inside = true;
    if (!inside) continue;
    if (line.empty()) break;
    if (line.find("inclination =") != std::string::npos) {
      samples.push_back(Sample{std::atoi(line.c_str() + line.find('=') + 1), 0, {}});
    } else if (line.find("argument of perigei =") != std::string::npos) {
      // Writes into the last sample, so the inclination line has to come before the argument line
      // in the protocol.
      samples.back().argument = std::atoi(line.c_str() + line.find('=') + 1);
    } else if (!samples.empty()) {
      std::vector<long double> x = LeadingNumbers(line);
      if (x.size() == 4) samples.back().lines.push_back(x);
    }
  }
  return samples;
}

// The line (from 1) of a protocol that begins with the text, at or after a line.
int LineStartingWith(const std::vector<std::string>& lines, const std::string& start, int from = 1) {
  // Both `from` and the result count from 1, and 0 means not found. `from` must be at least 1,
  // because one less is used as an unsigned index. To find a second line with the same beginning,
  // pass the first result plus 1.
  for (std::size_t i = static_cast<std::size_t>(from - 1); i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i) + 1;
  return 0;
}

// ---- figures as the guide writes them -----------------------------------------

// x with a fixed number of decimals, rounded as the C library rounds.
std::string Decimals(long double x, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << x;
  return text.str();
}

// Used to find a table row by its degree: RightAligned(53, 5) is "   53". The max keeps the
// padding at zero when the number is wider than the column; a negative length would turn into a
// huge unsigned one.
std::string RightAligned(int n, int width) {
  std::string digits = std::to_string(n);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') + digits;
}

// The typographic minus for a leading '-'.
std::string WithMinus(const std::string& text) { return !text.empty() && text[0] == '-' ? "−" + text.substr(1) : text; }

// The sign is kept even when the digits round to zero, as the C library prints it.
std::string Fixed(long double x, int decimals) { return WithMinus(Decimals(x, decimals)); }

// x as "m · 10^E" with the given significant digits ("−4.4 · 10^−14", "5 · 10^−14"),
// the mantissa rounded, or rounded up with roundUp (a figure given as a bound).
std::string Power10(long double x, int digits, bool roundUp = false) {
  // Works on the absolute value and puts the sign back at the end. x must not be 0, since the
  // logarithm of 0 gives no exponent to write.
  long double size = std::fabs(x);
  int exponent = static_cast<int>(std::floor(std::log10(size)));
  long double scale = std::pow(10.0L, digits - 1);
  // Scales the mantissa so that the wanted digits stand before the point: −4.4e−14 with two digits
  // has the exponent −14 and becomes 44, which is rounded and divided back to 4.4.
  long double mantissa = size / std::pow(10.0L, exponent) * scale;
  // When rounding up, a small amount is taken off first, so that a mantissa that is whole except
  // for noise in its last bits stays as it is and is not raised to the next digit.
  mantissa = (roundUp ? std::ceil(mantissa - 1e-9L) : std::round(mantissa)) / scale;
  // Rounding can carry into a new digit. 9.96e−15 with two digits gives 99.6, then 100, then 10.0;
  // this step makes it 1.0 and raises the exponent from −15 to −14.
  if (mantissa >= 10) {
    mantissa /= 10;
    ++exponent;
  }
  std::string text = Decimals(mantissa, digits - 1) + " · 10^" + WithMinus(std::to_string(exponent));
  return x < 0 ? "−" + text : text;
}

std::string CountList(const std::vector<int>& counts) {
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The last separator is "and": {3, 5, 8} becomes "3, 5 and 8". A single count stands alone and
    // an empty list gives an empty text.
    if (i > 0) text += i + 1 == counts.size() ? " and " : ", ";
    text += std::to_string(counts[i]);
  }
  return text;
}

// ---- exact series -------------------------------------------------------------

// The zonal series (r0/r)^(n−1) P_n(z/r) in exact dyadic rationals, numerator over
// 2^kScale, keyed by the powers of e and −sin i and the multiples of ũ and v.
constexpr int kScale = 48;
using ZonalKey = std::tuple<int, int, int, int>;

// Multiplies the expansion of (1 + e cos v)^(n−1) by P_n written in powers of −sin i and cosines
// of multiples of ũ, with the power of r0/p left out. For n = 2 the part without e gives 3 terms
// and the part with e gives 4, so the map has 7 entries.
std::map<ZonalKey, exact::Wide> ExactZonalSeries(int n) {
  // Brings a fraction to the common denominator 2^48 by shifting: 3/8 has the exponent 3 and
  // becomes 3 · 2^45. The exponent must not exceed kScale, or the shift would be negative.
  auto scaled = [](exact::Dyadic d) { return d.numerator << (kScale - d.exponent); };
  std::map<ZonalKey, exact::Wide> series;
  for (int je = 0; je <= n - 1; ++je) {
    // A power of a cosine contains only multiples of the same parity, so kv starts at je % 2 and
    // goes in steps of 2: cos² v has the multiples 0 and 2, cos³ v has 1 and 3.
    for (int kv = je % 2; kv <= je; kv += 2) {
      // C(n−1, je) e^je cos^je v, the cos^je v reduced to cos(kv v)
      exact::Wide radius = exact::Binomial(n - 1, je) * scaled(exact::CosinePowerCoefficient(je, kv));
      // P_n has only powers of the parity of n, so the others are not visited.
      for (int ji = n % 2; ji <= n; ji += 2) {
        for (int ku = ji % 2; ku <= ji; ku += 2) {
          exact::Dyadic c = exact::LegendreCoefficient(n, ji), q = exact::CosinePowerCoefficient(ji, ku);
          exact::Wide legendre = (c.numerator * q.numerator) << (kScale - c.exponent - q.exponent);
          // Both factors are over 2^48, so their product is over 2^96 and the shift brings it back
          // to the common denominator.
          exact::Wide product = (radius * legendre) >> kScale;  // exact: the exponents stay below kScale
          // cos A cos B is half of cos(A − B) plus half of cos(A + B), so two true multiples give
          // two terms, told apart by the sign of kv in the key. When either multiple is 0 one
          // cosine is 1 and there is a single term; halving it would list the same cosine under
          // two keys.
          if (ku != 0 && kv != 0) {
            series[{je, ji, ku, -kv}] += product / 2;
            series[{je, ji, ku, kv}] += product / 2;
          } else {
            series[{je, ji, ku, kv}] += product;
          }
        }
      }
    }
  }
  // Takes out zero entries so that size() counts real terms, as the tests compare it with the
  // file. erase returns the iterator after the removed entry, so the loop goes on from a valid
  // position.
  for (auto it = series.begin(); it != series.end();) it = it->second == 0 ? series.erase(it) : std::next(it);
  return series;
}

// The largest power of two in the denominators of the series.
int LargestDenominatorExponent(const std::map<ZonalKey, exact::Wide>& series) {
  // Each numerator is over 2^kScale, so every halving that leaves no remainder takes one from the
  // exponent. 3 · 2^45 can be halved 45 times and ends at 3, for 3/8. The test exponent > 0 stops
  // at whole numbers.
  int largest = 0;
  for (const auto& [key, numerator] : series) {
    int exponent = kScale;
    for (exact::Wide x = numerator; x % 2 == 0 && exponent > 0; x /= 2) --exponent;
    largest = std::max(largest, exponent);
  }
  return largest;
}

// ---- the tests ----------------------------------------------------------------

TEST(GuideAgainstRun, EveryCodeBlockNamesItsSource) {
  // Counts the quotations apart from the commands for the check at the end: if the fences were no
  // longer recognised, the loop would have nothing to test and would pass. The lower bound turns
  // that into a failure.
  int quoted = 0;
  for (const QuotedBlock& block : AllBlocks()) {
    bool command = block.source == "sh";
    EXPECT_TRUE(command || RunFileIndex(block.source) >= 0)
        << block.document << ":" << block.documentLine << ": a block that names neither a run's file nor sh";
    if (!command) ++quoted;
  }
  EXPECT_GE(quoted, 25) << "the guide's quoted blocks were not found";
}

// A block with a line number must match the file line by line from there. A block without one is a
// set of excerpts: each line has to appear somewhere after the one before it.
TEST(GuideAgainstRun, QuotedLinesAreTheRunsLines) {
  for (const QuotedBlock& block : AllBlocks()) {
    int file = RunFileIndex(block.source);
    if (file < 0) continue;
    const std::vector<std::string>& lines = GuideRun().file[file];
    // `next` counts from 0, so a block marked 897 starts at element 896. For excerpts the search
    // starts at the top of the file.
    std::size_t next = block.firstLine > 0 ? static_cast<std::size_t>(block.firstLine - 1) : 0;
    for (std::size_t j = 0; j < block.lines.size(); ++j) {
      const std::string& quoted = block.lines[j];
      // documentLine is the line of the fence, so the first quoted line stands one below it.
      std::string where = block.document + ":" + std::to_string(block.documentLine + 1 + static_cast<int>(j));
      if (block.firstLine > 0) {
        // ASSERT, because the next line reads lines[next] and must not be reached with an index
        // beyond the file.
        ASSERT_LT(next, lines.size()) << where << ": beyond the end of " << block.source;
        EXPECT_EQ(quoted, lines[next]) << where << ": not line " << next + 1 << " of " << block.source;
        ++next;
        continue;
      }
      auto found = std::find(lines.begin() + static_cast<long>(std::min(next, lines.size())), lines.end(), quoted);
      EXPECT_NE(found, lines.end()) << where << ": not a line of " << block.source << " (in order): \"" << quoted
                                    << "\"";
      // Moves behind the line that was found, which enforces the order and lets a repeated line
      // match its next occurrence. After a miss the position stays, so one wrong quotation does
      // not make the rest of the block fail with it.
      if (found != lines.end()) next = static_cast<std::size_t>(found - lines.begin()) + 1;
    }
  }
}

// Finds where each of the protocol's eleven sections starts and holds the line ranges in the
// chapter's headings to them. A section ends one line before the next one starts.
TEST(GuideAgainstRun, SectionRangesAreTheProtocols) {
  const std::vector<std::string>& p = RunFile("probmain.txt");
  // Where each section begins: its first heading line, or the empty line before it.
  int third = LineStartingWith(p, " with analytic expression");
  int fourth = LineStartingWith(p, " with right calculations");
  // Twelve entries for eleven sections: the last one is the line after the end of the protocol, so
  // that the final section gets its end by the same subtraction. Two sections share one heading,
  // so the second is searched for from the line after the first.
  int starts[] = {1,
                  LineStartingWith(p, "    n    i         z"),
                  third,
                  fourth,
                  LineStartingWith(p, " with right calculations", fourth + 1),
                  LineStartingWith(p, " to compare two values"),
                  LineStartingWith(p, " analytical operations"),
                  LineStartingWith(p, "to compare ((r0/a"),
                  LineStartingWith(p, " some zonal harmonics"),
                  LineStartingWith(p, "  variant"),
                  LineStartingWith(p, "for analytic integration"),
                  static_cast<int>(p.size()) + 1};
  // Gives the empty line before a heading to the section it opens. Starts count from 1, so the
  // line before is element start − 2. The bounds leave out the first section, a heading that was
  // not found (0) and the closing entry.
  for (int& start : starts)
    if (start > 1 && start <= static_cast<int>(p.size()) && p[static_cast<std::size_t>(start - 2)].empty()) --start;
  // Only headings of the form "## " and a digit count as sections, so the chapter may have other
  // headings of the same level without disturbing the pairing by position.
  std::vector<std::string> headings;
  for (const std::string& line : SplitLines(ReadWholeFile(GuidePath("docs/protocol.md"))))
    if (line.rfind("## ", 0) == 0 && line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[3])))
      headings.push_back(line);
  ASSERT_EQ(headings.size(), 11u);
  for (int s = 0; s < 11; ++s) {
    std::string range = "(lines " + std::to_string(starts[s]) + "–" + std::to_string(starts[s + 1] - 1) + ")";
    // Searching backwards from position 3 and expecting 3 tests that the number stands directly
    // after "## ", so the headings must also be numbered in the order of the sections.
    EXPECT_EQ(headings[static_cast<std::size_t>(s)].rfind(std::to_string(s + 1) + ". ", 3), 3u);
    EXPECT_NE(headings[static_cast<std::size_t>(s)].find(range), std::string::npos)
        << headings[static_cast<std::size_t>(s)] << " should end " << range;
  }
  ExpectStated({{"docs/protocol.md", "That run's protocol has " + std::to_string(p.size()) + " lines"},
                {"docs/files.md", std::to_string(p.size()) + " lines in the run of this guide"}});
}

TEST(GuideAgainstRun, FileTableHoldsTheRunsCounts) {
  std::vector<std::string> table = SplitLines(ReadWholeFile(GuidePath("docs/files.md")));
  // The files before the protocol in kRunFiles are the ones made of blocks; the protocol has no
  // such structure.
  for (int f = 0; f < kProtocol; ++f) {
    const std::vector<std::string>& lines = GuideRun().file[f];
    std::size_t blocks = BlocksOfResultFile(lines).size();
    std::string start = std::string("| `") + kRunFiles[f] + "` |";
    auto row = std::find_if(table.begin(), table.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    ASSERT_NE(row, table.end()) << kRunFiles[f];
    // The row must end in the number of lines and the number of terms. Each block has two lines
    // that are not terms, its header and its count: a file of 100 lines in 5 blocks holds 90
    // terms.
    std::string ending =
        " | " + std::to_string(lines.size()) + " | " + std::to_string(lines.size() - 2 * blocks) + " |";
    // Compares the end of the row; the min keeps the start position from going below zero when the
    // row is shorter than the expected ending.
    EXPECT_EQ(row->substr(row->size() - std::min(row->size(), ending.size())), ending) << *row;
    EXPECT_NE(row->find(" | " + std::to_string(blocks) + ", "), std::string::npos) << *row;
  }
}

// Measures the coefficient tables: how fast they grow, how far their decimal text is from the
// exact coefficients, and how many terms they hold. The same growth figure is expected in four
// documents, so all four have to be changed together.
TEST(GuideAgainstRun, ResultFilesFiguresAreTheRuns) {
  std::vector<ResultBlock> table = BlocksOfResultFile(RunFile("lect0201.res"));
  // The largest coefficient of each degree, the line of the largest of all, the
  // text's worst error against the exact coefficient.
  std::map<int, long double> largest, textError;
  int largestLine = 0;
  long double largestOfAll = 0;
  for (const ResultBlock& block : table) {
    for (std::size_t t = 0; t < block.terms.size(); ++t) {
      std::vector<long double> x = LeadingNumbers(block.terms[t]);
      long double c = std::fabs(x[1]);
      largest[block.header] = std::max(largest[block.header], c);
      // The header is on firstLine and the count on the next line, so term 0 is two lines below
      // the header. The strict comparison keeps the first of equal coefficients.
      if (c > largestOfAll) largestOfAll = c, largestLine = block.firstLine + 2 + static_cast<int>(t);
      // On these lines x[0] is the power and x[1] the coefficient. The exact value is a fraction
      // with a power of two below, so the difference shows what the decimal text lost.
      long double exact = exact::LegendreCoefficient(block.header, static_cast<int>(x[0])).Value();
      textError[block.header] = std::max(textError[block.header], std::fabs(x[1] - exact));
    }
  }
  // Counts up from degree 1 as long as the next degree is in the table and has no error at all. It
  // stops at the first gap, so a later degree that happens to be exact is not counted.
  int lastExact = 1;
  while (textError.count(lastExact + 1) && textError[lastExact + 1] == 0) ++lastExact;
  // From degree 40 to 53 there are 13 steps, so the 13th root of the ratio is the average factor
  // per degree.
  std::string growth = Decimals(std::pow(largest[53] / largest[40], 1.0L / 13), 2) + "-fold per degree";
  std::vector<ResultBlock> rep = BlocksOfResultFile(RunFile("lect0201.rep"));
  std::vector<ResultBlock> powers = BlocksOfResultFile(RunFile("lect0301.res"));
  long double largestRep = 0;
  for (const std::string& line : rep.back().terms) largestRep = std::max(largestRep, std::fabs(LastNumber(line)));
  std::vector<ResultBlock> cosines = BlocksOfResultFile(RunFile("lect0201.rez"));
  // Reads the last term as words, because the guide quotes the coefficient as it is written in the
  // file; going through a number would change its digits.
  std::istringstream lastTerm(cosines.back().terms.back());
  std::string j, k, smallest;
  lastTerm >> j >> k >> smallest;
  std::size_t powerTerms = 0;
  for (const ResultBlock& block : powers) powerTerms += block.terms.size();
  ExpectStated({
      {"docs/files.md", "(line " + std::to_string(largestLine) + ", the largest coefficient of the table)"},
      {"docs/files.md", "about " + growth + " between P_40 and P_53"},
      {"docs/protocol.md", "about " + growth + " between P_40 and P_53"},
      {"docs/mathematics.md", "about " + growth + " between P_40 and P_53"},
      {"README.md", "about " + growth},
      {"docs/files.md", "up to P_" + std::to_string(lastExact) + " every one of them fits the 18 digits"},
      {"docs/files.md", "by up to " + Power10(textError[16], 1) + " in P_16, " + Power10(textError[20], 1) +
                            " in P_20 and about " + Fixed(textError[53], 0) + " in P_53"},
      {"docs/protocol.md",
       "(by up to " + Power10(textError[16], 1) + " in P_16 and about " + Fixed(textError[53], 0) + " in P_53)"},
      {"docs/protocol.md", "They show exactly 1 up to n = " + std::to_string(lastExact) + ", then drift"},
      {"docs/files.md",
       "The last term of block 50, 2^−49, shows only four significant digits in its 18 decimals (`" + smallest + "`)"},
      {"docs/files.md", "(" + std::to_string(rep.front().terms.size()) + " for n = 2, " +
                            std::to_string(rep.back().terms.size()) + " for n = 50)"},
      {"docs/protocol.md", "as large as " + Power10(largestRep, 2) + " at n = 50"},
      {"docs/files.md", std::to_string(powers.front().terms.size()) + " terms for n = 1, " +
                            std::to_string(powers.back().terms.size()) + " for n = 50, " + std::to_string(powerTerms) +
                            " in all"},
  });
}

// Holds the figures about the zonal coefficients to the file, and the number of terms in degree 13
// to the series computed exactly. The exact series also supplies the counts for the degrees 14 and
// 15.
TEST(GuideAgainstRun, ZonalFiguresAreTheRunsAndTheExactProducts) {
  std::vector<ResultBlock> zonal = BlocksOfResultFile(RunFile("lect0301.rez"));
  // The twelve blocks are the degrees 2 to 13. Fixed positions are used below, zonal[10] for
  // degree 12 and counts[11] for degree 13, so another number of blocks has to stop the test here.
  ASSERT_EQ(zonal.size(), 12u);
  std::vector<int> counts;
  for (const ResultBlock& block : zonal) {
    counts.push_back(static_cast<int>(block.terms.size()));
    // The four numbers x[2] to x[5] identify a term. The set refuses a second one with the same
    // key, so like terms that were not added together show up as a failure.
    std::set<std::vector<long double>> keys;
    for (const std::string& line : block.terms) {
      std::vector<long double> x = LeadingNumbers(line);
      EXPECT_TRUE(keys.insert({x[2], x[3], x[4], x[5]}).second) << "degree " << block.header << ": " << line;
    }
  }
  const ResultBlock& last = zonal.back();
  std::size_t largestTerm = 0;
  long double largest = 0, largest12 = 0;
  int above999 = 0;
  for (std::size_t t = 0; t < last.terms.size(); ++t) {
    long double c = std::fabs(LastNumber(last.terms[t]));
    above999 += c > 999;
    // Only a strictly larger coefficient replaces the current one, so the guide's term number is
    // that of the first largest.
    if (c > largest) largest = c, largestTerm = t;
  }
  for (const std::string& line : zonal[10].terms) largest12 = std::max(largest12, std::fabs(LastNumber(line)));
  long double largestWithoutE = 0;
  for (const std::string& line : last.terms)
    if (LeadingNumbers(line)[2] == 0) largestWithoutE = std::max(largestWithoutE, std::fabs(LastNumber(line)));
  std::vector<long double> term = LeadingNumbers(last.terms[largestTerm]);
  int eccentricityPower = static_cast<int>(term[2]);
  // The text has 18 significant digits. A coefficient of 1234.5 has four digits before the point
  // and floor(log10) = 3, which leaves 17 − 3 = 14 decimals that mean something.
  int keptDecimals = 17 - static_cast<int>(std::floor(std::log10(largest)));
  // The weight (r0/p)^12 e^k_e of that term over the sample orbits of the variants.
  long double heaviest = 0, lightest = 1;
  for (const VariantLine& v : VariantLinesOf(RunFile("probmain.txt"))) {
    // p = a(1 − e²), and the power 12 is one less than the degree 13. The weight shows how much of
    // the largest coefficient's error reaches the value on a real orbit.
    long double weight = std::pow(kEarthRadius / (v.a * (1 - v.e * v.e)), 12) * std::pow(v.e, eccentricityPower);
    heaviest = std::max(heaviest, weight);
    lightest = std::min(lightest, weight);
  }
  const VariantLine nearest = VariantLinesOf(RunFile("probmain.txt")).front();
  std::map<ZonalKey, exact::Wide> exact13 = ExactZonalSeries(13);
  int denominator = LargestDenominatorExponent(exact13);
  std::size_t count14 = ExactZonalSeries(14).size(), count15 = ExactZonalSeries(15).size();
  // An independent count: the program's file and the exact product must agree on how many terms
  // degree 13 has.
  EXPECT_EQ(exact13.size(), last.terms.size());
  std::string countList = CountList(counts);
  ExpectStated({
      {"docs/files.md", "The counts N are " + countList + "."},
      {"docs/protocol.md", "(" + countList + ")"},
      {"docs/files.md", "up to 2^" + std::to_string(denominator) + " in degree 13"},
      {"docs/files.md",
       std::to_string(above999) + " of the " + std::to_string(last.terms.size()) + " coefficients exceed 999"},
      {"docs/protocol.md", std::to_string(above999) + " of degree 13 exceed 999"},
      {"docs/files.md", "term " + std::to_string(largestTerm + 1) + " (line " +
                            std::to_string(last.firstLine + 2 + static_cast<int>(largestTerm)) + ")"},
      {"docs/protocol.md", "the largest is " + Decimals(largest, 2) + "…"},
      {"docs/mathematics.md", Decimals(largest12, 2) + "… in degree 12 and " + Decimals(largest, 2) + "… in degree 13"},
      {"docs/mathematics.md", "about " + Decimals(largest / largest12, 1) + "-fold per degree at the end"},
      {"docs/files.md", "keeps " + std::to_string(keptDecimals) + " of its 16 decimals"},
      {"docs/files.md", "without a power of e no coefficient of degree 13 exceeds " + Decimals(largestWithoutE, 2) +
                            ", while term " + std::to_string(largestTerm + 1) + " stands for " + Decimals(largest, 2) +
                            "… · (r0/p)^12 · e^" + std::to_string(eccentricityPower)},
      {"docs/files.md", "off by up to ½ · 10^−" + std::to_string(keptDecimals)},
      {"docs/protocol.md", "off by up to ½ · 10^−" + std::to_string(keptDecimals)},
      {"docs/files.md", "e^" + std::to_string(eccentricityPower) + " is at most " + Power10(heaviest, 2) +
                            " (orbit 6) and as small as " + Power10(lightest, 2) + " (orbit 1)"},
      {"docs/protocol.md", "for term " + std::to_string(largestTerm + 1) + ", with e^" +
                               std::to_string(eccentricityPower) + ", the weight (r0/p)^12 · e^" +
                               std::to_string(eccentricityPower) + " is at most " + Power10(heaviest, 2)},
      {"docs/mathematics.md", "(" + Decimals(kEarthRadius / (nearest.a * (1 - nearest.e * nearest.e)), 3) +
                                  " per degree for the first sample orbit)"},
      {"docs/mathematics.md",
       "about " + Decimals(std::pow(static_cast<long double>(counts.back()) / counts.front(), 1.0L / 11), 2) +
           "-fold per degree on average: " + std::to_string(counts.front()) + " at n = 2, " +
           std::to_string(counts.back()) + " at n = 13, the ratio to the degree before falling, by turns, from " +
           Decimals(static_cast<long double>(counts[1]) / counts[0], 2) + " at n = 3 to " +
           Decimals(static_cast<long double>(counts[11]) / counts[10], 2) + " at n = 13"},
      {"docs/mathematics.md",
       "gives " + std::to_string(count14) + " terms for n = 14 and " + std::to_string(count15) + " for n = 15"},
  });
}

TEST(GuideAgainstRun, IntegrationFiguresAreTheRuns) {
  std::size_t total = 0;
  for (const ResultBlock& block : BlocksOfResultFile(RunFile("lect0302.rez"))) total += block.terms.size();
  const std::vector<std::string>& p = RunFile("probmain.txt");
  int echoed = 0;  // the term lines of the section, those that end in their flag
  // LineStartingWith counts from 1 while i counts from 0, so the loop starts on the line after the
  // heading.
  for (std::size_t i = static_cast<std::size_t>(LineStartingWith(p, "for analytic integration")); i < p.size(); ++i) {
    const std::string& line = p[i];
    // A term line ends in a blank and the letter S or Z. The length is tested first because the
    // line is indexed from its end; a true condition adds 1.
    echoed += line.size() > 2 && line[line.size() - 2] == ' ' && (line.back() == 'S' || line.back() == 'Z');
  }
  ExpectStated({{"docs/files.md", "ten blocks, " + std::to_string(total) + " terms"},
                {"docs/protocol.md", "the number of terms integrated, " + std::to_string(total)},
                {"docs/protocol.md", "followed by their " + std::to_string(echoed) + " term lines"},
                {"docs/files.md", "the " + std::to_string(echoed) + " term lines of the degrees 2, 3 and 4"}});
}

TEST(GuideAgainstRun, ProtocolFiguresAreTheRuns) {
  const std::vector<std::string>& p = RunFile("probmain.txt");
  auto tableLine = [&](int n) { return LeadingNumbers(p[static_cast<std::size_t>(4 + n - 2 + 1)]); };
  // Every Legendre polynomial is 1 at z = 1, so what the column shows beyond 1 is the error of the
  // sum.
  auto tableDeviation = [&](int n) { return tableLine(n)[3] - 1; };
  // The same sums from coefficients by the recurrence in 80 bits, with no text.
  std::vector<std::vector<long double>> rows = {{1}, {0, 1}};
  std::map<int, long double> untextedDeviation;
  // Builds n P_n = (2n − 1) x P_(n−1) − (n − 1) P_(n−2) on coefficients, lowest power first;
  // multiplying by x moves each one place up. For n = 2 the row is {−1, 0, 3}, divided by 2 it is
  // {−0.5, 0, 1.5}, and its sum is 1.
  for (int n = 2; n <= 53; ++n) {
    std::vector<long double> row(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i)
      row[static_cast<std::size_t>(i)] += (2 * n - 1) * rows[n - 1][static_cast<std::size_t>(i - 1)];
    for (int i = 0; i <= n - 2; ++i)
      row[static_cast<std::size_t>(i)] -= (n - 1) * rows[n - 2][static_cast<std::size_t>(i)];
    long double sum = 0;
    // Divides each coefficient in place while adding it up. The row has to be divided before it is
    // stored, since the next two degrees are built from it.
    for (long double& c : row) sum += (c /= n);
    rows.push_back(row);
    untextedDeviation[n] = sum - 1;
  }
  // The same count as for the table's text: the last degree up to which every sum is exactly 1,
  // starting from degree 1.
  int lastUntextedExact = 1, largestUntextedDegree = 0;
  while (untextedDeviation.count(lastUntextedExact + 1) && untextedDeviation[lastUntextedExact + 1] == 0)
    ++lastUntextedExact;
  long double largestUntexted = 0;
  for (const auto& [n, deviation] : untextedDeviation)
    if (std::fabs(deviation) > largestUntexted) largestUntexted = std::fabs(deviation), largestUntextedDegree = n;
  // Finds the row of a degree at or after a heading. The blank after the padded number makes the
  // match end there, and the search start tells the two tables apart that have rows for the same
  // degrees.
  auto generatingLine = [&](int first, int n) {
    return LeadingNumbers(p[static_cast<std::size_t>(LineStartingWith(p, RightAligned(n, 5) + " ", first) - 1)]);
  };
  int fromTable = LineStartingWith(p, " with analytic expression");
  int byRecurrence =
      LineStartingWith(p, " with right calculations", LineStartingWith(p, " with right calculations") + 1);
  std::vector<Sample> samples = SamplesOf(p);
  ASSERT_EQ(samples.size(), 5u);
  // The last line of a sample is the one for degree 50. The argument digits = 0 asks for plain
  // decimals, for a difference too large to read well as a power of ten.
  auto atFifty = [&](int s, int digits) {
    long double d = std::fabs(samples[static_cast<std::size_t>(s)].lines.back()[3]);
    return (digits > 0 ? Power10(d, digits) : Fixed(d, 2)) +
           " for i = " + std::to_string(samples[static_cast<std::size_t>(s)].inclination) + "°";
  };
  // One less than the smallest degree at which any sample shows a difference; it stays 50 when
  // none does.
  int lastZeroDegree = 50;
  for (const Sample& s : samples)
    for (const std::vector<long double>& line : s.lines)
      if (line[3] != 0) lastZeroDegree = std::min(lastZeroDegree, static_cast<int>(line[0]) - 1);
  // The bounds are geometric tails: because |P_n| is at most 1 between −1 and 1, the terms left
  // out after degree n add up to at most α^(n+1) / (1 − α), which is 0.7^54 / 0.3 for α = 0.7 and
  // n = 53.
  ExpectStated({
      {"docs/protocol.md", Power10(tableDeviation(16), 2) + " at n = 16, " + Power10(tableDeviation(20), 2) +
                               " at n = 20, +" + Fixed(tableDeviation(53), 1) + " at n = 53"},
      {"docs/protocol.md", "gives exactly 1 up to n = " + std::to_string(lastUntextedExact) + " and is off by " +
                               Fixed(untextedDeviation[53], 2) + " at n = 53 (" + Fixed(largestUntexted, 2) +
                               " at most, at n = " + std::to_string(largestUntextedDegree) + ")"},
      {"docs/protocol.md", "only from n = " + std::to_string(lastUntextedExact + 1)},
      {"docs/protocol.md", "shrinks from " + Fixed(generatingLine(fromTable, 2)[3], 2) + " at n = 2 to " +
                               Power10(generatingLine(fromTable, 53)[3], 2) + " at n = 53 (the bound is " +
                               Power10(std::pow(0.7L, 54) / 0.3L, 2) + " there)"},
      {"docs/protocol.md", "goes from " + Fixed(generatingLine(byRecurrence, 2)[3], 2) + " at n = 2 to " +
                               Power10(generatingLine(byRecurrence, 255)[3], 2) + " at n = 255 (bound " +
                               Power10(std::pow(0.9L, 256) / 0.1L, 2) + ")"},
      {"docs/mathematics.md", Power10(std::pow(0.7L, 54) / 0.3L, 2) + " at α = 0.7, n = 53, and " +
                                  Power10(std::pow(0.9L, 256) / 0.1L, 2) + " at α = 0.9, n = 255"},
      {"docs/protocol.md", "at n = 50: " + atFifty(4, 1) + ", " + atFifty(0, 1) + ", " + atFifty(2, 0)},
      {"docs/protocol.md", "Up to n = " + std::to_string(lastZeroDegree) + " the difference is zero to 16 decimals"},
  });
}

TEST(GuideAgainstRun, RadiusFiguresAreTheRuns) {
  std::vector<RadiusCheck> checks = RadiusChecksOf(RunFile("probmain.txt"));
  // Six orbits with six angles each, first all in the eccentric anomaly E and then all in the true
  // anomaly v. The orbit numbers worked out below depend on this order.
  ASSERT_EQ(checks.size(), 72u);
  const RadiusCheck& first = checks.front();
  int shortest = 50, longest = 0;
  // Index 0 is E and index 1 is v, the value of the comparison anomaly == 'v'; the arrays further
  // down use the same order.
  long double nearCircular[2] = {0, 0};
  // Points into `checks`, which must not be changed while it is in use.
  const RadiusCheck* at273 = nullptr;
  for (const RadiusCheck& c : checks) {
    if (c.anomaly == 'E' && c.e == 0.7L) {
      // The series is compared up to a power that depends on the check, and the last line tells
      // where it stopped.
      shortest = std::min(shortest, c.lines.back().k);
      longest = std::max(longest, c.lines.back().k);
      if (c.angle == 273) at273 = &c;
    }
    // The nearly circular orbits, 1 to 3, are picked by their eccentricity and not by their
    // position.
    if (c.e <= 0.02L)
      for (const RadiusLine& l : c.lines)
        nearCircular[c.anomaly == 'v'] = std::max(nearCircular[c.anomaly == 'v'], std::fabs(l.difference) / l.value);
  }
  ASSERT_NE(at273, nullptr);
  // The largest relative difference of each anomaly: its size, orbit and power.
  std::string largestText[2];
  long double largestRelative[2] = {0, 0};
  for (std::size_t c = 0; c < checks.size(); ++c) {
    int kind = checks[c].anomaly == 'v';
    for (const RadiusLine& l : checks[c].lines) {
      if (std::fabs(l.difference) / l.value <= largestRelative[kind]) continue;
      largestRelative[kind] = std::fabs(l.difference) / l.value;
      // Check 50, for example, is the 14th after the first 36, and 14 / 6 + 1 makes it orbit 3.
      // The text is built anew whenever a larger relative difference is met, so it describes the
      // largest at the end.
      largestText[kind] = "the largest in this run " + Power10(largestRelative[kind], 2) + " (orbit " +
                          std::to_string(c % 36 / 6 + 1) + ", k = " + std::to_string(l.k) + ")";
    }
  }
  const RadiusLine& l27 = at273->lines.back();
  // Seed 0: orbit 6 in E at 3°.
  std::vector<RadiusCheck> seedZero = RadiusChecksOf(SplitCrLfLines(LibraryRun(0).file[kProtocol]));
  auto atThree = std::find_if(seedZero.begin(), seedZero.end(),
                              [](const RadiusCheck& c) { return c.anomaly == 'E' && c.e == 0.7L && c.angle == 3; });
  ASSERT_NE(atThree, seedZero.end());
  // Returns a copy of the line for one power. The power has to be present in the check, as the
  // result of the search is used without a test.
  auto lineOfPower = [&](int k) {
    return *std::find_if(atThree->lines.begin(), atThree->lines.end(), [k](const RadiusLine& l) { return l.k == k; });
  };
  auto relative = [&](int k) { return lineOfPower(k).difference / lineOfPower(k).value; };
  const RadiusLine s27 = lineOfPower(27);
  // Orbit 6 at apogee in the true anomaly.
  const RadiusCheck& orbit6 = checks.back();
  long double apogee = kEarthRadius / (orbit6.a * (1 + orbit6.e));
  // The largest k for which the k-th power of r0/r is still at least 10^−15. The ratio is below 1,
  // so its logarithm is negative and the quotient positive: a ratio of 0.1 would give 15.
  int kept = static_cast<int>(std::floor(-15 / std::log10(apogee)));
  ExpectStated({
      {"docs/protocol.md", "(" + Power10(first.lines.back().difference, 2) +
                               " at k = " + std::to_string(first.lines.back().k) + " on a value of " +
                               Fixed(first.lines.back().value, 0) + " for orbit 1)"},
      {"docs/protocol.md", "stops between k = " + std::to_string(shortest) + " and k = " + std::to_string(longest)},
      {"docs/protocol.md", "loses about " + Power10(l27.difference / l27.value, 2) +
                               " of the value at k = " + std::to_string(l27.k) + " (" + Fixed(l27.difference, 0) +
                               " on " + Power10(l27.value, 2) + ")"},
      {"docs/protocol.md", "the difference is " + Power10(std::fabs(relative(12)), 2) + " of the value at k = 12, " +
                               Fixed(std::fabs(relative(24)) * 100, 1) + " % at k = 24"},
      {"docs/protocol.md", "at k = 27 (" + Fixed(s27.difference, 1) + " on " + Fixed(s27.value, 1) + ")"},
      {"docs/protocol.md", "relative at most " + Power10(nearCircular[0], 2) + " in this run for the orbits 1 to 3"},
      {"docs/protocol.md", "for the eccentric ones; " + largestText[0]},
      {"docs/protocol.md", "for the eccentric ones; " + largestText[1]},
      {"docs/protocol.md", "relative at most " + Power10(nearCircular[1], 2) + " in this run for the orbits 1 to 3;"},
      {"docs/protocol.md", "orbit 6 has r0/r = r0/(a(1 + e)) = " + Decimals(apogee, 3) + ", so only k ≤ " +
                               std::to_string(kept) + " stay above 10^−15"},
  });
}

TEST(GuideAgainstRun, VariantFiguresAreTheRuns) {
  std::map<int, long double> largest;
  int zerosAtTwo = 0;
  for (const VariantLine& v : VariantLinesOf(RunFile("probmain.txt"))) {
    // A degree seen for the first time starts at 0 in the map, so the maximum needs no special
    // first case.
    largest[v.n] = std::max(largest[v.n], std::fabs(v.difference));
    zerosAtTwo += v.n == 2 && v.difference == 0;
  }
  long double upToNine = 0;
  for (int n = 2; n <= 9; ++n) upToNine = std::max(upToNine, largest[n]);
  // Rounded up because the sentence says "below": 3.2e−17 is stated as 4 · 10^−17, where ordinary
  // rounding would give a bound smaller than the value.
  std::string atTwo = Power10(largest[2], 1, true);
  ExpectStated({
      {"docs/protocol.md", "stays below " + atTwo + " at n = 2 (exactly 0 in " + std::to_string(zerosAtTwo) +
                               " of the 36 variants), below " + Power10(upToNine, 1, true) +
                               " up to n = 9, and reaches " + Power10(largest[13], 2) + " at n = 13"},
      {"docs/protocol.md", "below " + atTwo + " at n = 2, " + Power10(largest[13], 2) + " at n = 13 in this run"},
  });
}

// The screen's table: how many lines each stage prints, counted from the run's screen
// between the first lines of the stages.
TEST(GuideAgainstRun, ScreenTableHoldsTheRunsCounts) {
  const std::vector<std::string>& screen = GuideRun().screen;
  // Gives the index of the first line from a position on that the test accepts, or the size of the
  // screen if there is none. A stage whose start is missing thus ends up with a wrong count and
  // fails its row.
  auto first = [&](std::size_t from, auto isStart) {
    std::size_t i = from;
    while (i < screen.size() && !isStart(screen[i])) ++i;
    return i;
  };
  auto powers = [](const std::string& l) { return l.rfind("power is", 0) == 0; };
  auto notPowers = [&](const std::string& l) { return !powers(l); };
  // The lines before the first one with four numbers belong to the table at z = ±1. Each later
  // search starts where the one before ended, which is needed because lines beginning "power is"
  // come from two different stages.
  std::size_t generating = first(0, [](const std::string& l) { return LeadingNumbers(l).size() == 4; });
  std::size_t cosines = first(generating, powers);
  std::size_t series = first(cosines, notPowers);
  std::size_t binomials = first(series, powers);
  std::size_t radius = first(binomials, notPowers);
  std::size_t zonal = first(radius, [](const std::string& l) { return l.rfind("some zonal", 0) == 0; });
  std::size_t variants = first(zonal, [](const std::string& l) { return l.rfind("  variant", 0) == 0; });
  std::size_t integration = first(variants, [](const std::string& l) { return l.rfind("order", 0) == 0; });
  // A row is the count followed by the stage's name. The counts are differences of neighbouring
  // starts, so together they cover the whole screen.
  auto row = [](std::size_t count, const char* stage) { return "| " + std::to_string(count) + " | " + stage + " |"; };
  ExpectStated({
      {"docs/files.md", row(generating, "the table at z = ±1")},
      {"docs/files.md", row(cosines - generating, "generating function from the table")},
      {"docs/files.md", row(series - cosines, "powers of p cos A")},
      {"docs/files.md", row(binomials - series, "series against recurrence")},
      {"docs/files.md", row(radius - binomials, "powers of 1 + p cos A")},
      {"docs/files.md", row(zonal - radius, "radius powers")},
      {"docs/files.md", row(variants - zonal, "zonal build")},
      {"docs/files.md", row(integration - variants, "zonal series against direct values")},
      {"docs/files.md", row(screen.size() - integration, "integration")},
  });
}

// The lines the protocol's guide decodes, recomputed from the angles and orbits of the run.
TEST(GuideAgainstRun, DecodedLinesAreRecomputed) {
  const std::vector<std::string>& p = RunFile("probmain.txt");
  constexpr long double kDegree = 3.14159265358979323846L / 180;
  std::vector<Sample> samples = SamplesOf(p);
  ASSERT_FALSE(samples.empty());
  const Sample& s = samples.front();
  // z/r for a point on the orbit is the sine of the inclination times the sine of the argument;
  // the protocol gives both in degrees.
  long double z = std::sin(s.inclination * kDegree) * std::sin(s.argument * kDegree);
  long double p4 = (35 * std::pow(z, 4) - 30 * z * z + 3) / 8;
  const RadiusCheck check = RadiusChecksOf(p).front();
  long double q = check.a / kEarthRadius, cosine = std::cos(check.angle * kDegree);
  // The first check is in the eccentric anomaly, where r = a(1 − e cos E). Divided by r0 this is
  // the base of the powers that are compared.
  long double radius = q * (1 - check.e * cosine);
  // The first variant: its orbit, inclination and angles from its two lines.
  int variant = LineStartingWith(p, "  variant");
  // LineStartingWith counts from 1, so `variant` used as an index already means the line after the
  // heading, and variant + 1 the one after that.
  const std::string& orbitLine = p[static_cast<std::size_t>(variant)];
  const std::string& angleLine = p[static_cast<std::size_t>(variant + 1)];
  long double a = std::strtold(orbitLine.c_str() + 4, nullptr);
  long double e = std::strtold(orbitLine.c_str() + orbitLine.find("e=") + 2, nullptr);
  long double i = std::strtold(orbitLine.c_str() + orbitLine.find("i=") + 2, nullptr);
  long double u = std::strtold(angleLine.c_str() + 4, nullptr);
  long double v = std::strtold(angleLine.c_str() + angleLine.find("v=") + 2, nullptr);
  // In the true anomaly the radius is p / (1 + e cos v) with p = a(1 − e²).
  long double r = a * (1 - e * e) / (1 + e * std::cos(v * kDegree));
  long double zr = std::sin(i * kDegree) * std::sin(u * kDegree);
  auto whole = [](long double x) { return std::to_string(static_cast<int>(std::lround(x))); };
  ExpectStated({
      {"docs/protocol.md", "z/r = sin " + std::to_string(s.inclination) + "° · sin " + std::to_string(s.argument) +
                               "° = " + Decimals(z, 4) + ", and P_4(" + Decimals(z, 4) +
                               ") = (35z⁴ − 30z² + 3)/8 = " + Fixed(p4, 4)},
      {"docs/protocol.md", "(a/r0)(1 − e cos " + whole(check.angle) + "°) = " + Decimals(q, 1) + " · (1 − " +
                               Decimals(check.e, 3) + " · " + Decimals(cosine, 3) + ") = " + Decimals(radius, 4) +
                               ", squared " + Decimals(radius * radius, 4)},
      {"docs/protocol.md",
       "r = p/(1 + e cos " + whole(v) + "°) = " + Decimals(r, 2) + " km, r0/r = " + Decimals(kEarthRadius / r, 5) +
           ", z/r = sin " + Decimals(i, 1) + "° · sin " + whole(u) + "° = " + Fixed(zr, 5) +
           ", and (r0/r) P_2(z/r) = " + Decimals(kEarthRadius / r, 5) + " · (1.5 · " + Decimals(zr * zr, 5) +
           " − 0.5) = " + Fixed(kEarthRadius / r * (1.5L * zr * zr - 0.5L), 5)},
  });
}

TEST(GuideAgainstRun, SeedsAndSamplesAreTheGeneratorsAndTheRuns) {
  const std::vector<std::string> seedZero = SplitCrLfLines(LibraryRun(0).file[kProtocol]);
  std::vector<Sample> samples = SamplesOf(seedZero);
  ASSERT_FALSE(samples.empty());
  auto seed = [](int h, int m, int s, int c) { return std::to_string(SeedForTimeOfDay(h, m, s, c)); };
  // How many numbers a run draws: the steps from its seed to the generator's state at its end.
  int draws = 0;
  {
    // The run reports its generator's final state through the third option. The scratch directory
    // and the capture keep its files and its screen output away from the test's own.
    ScratchDirectory scratch;
    ScreenCapture screen;
    RandomGenerator atEnd;
    ASSERT_EQ(RunSeminar(PipelineOptions{kGuideSeed, nullptr, &atEnd}), 0);
    // Steps a fresh generator from the same seed until it reaches that final state and counts the
    // steps. The range 1 is irrelevant, as only the state matters. The limit of 10000 ends the
    // loop if the state is never met.
    for (RandomGenerator generator{kGuideSeed}; generator.seed != atEnd.seed && draws < 10000; ++draws)
      RandomBelow(generator, 1);
  }
  // The seed packs the time into bytes, seconds and hundredths above hours and minutes: (26 · 256
  // + 87) · 65536 + 20 · 256 + 57 = 441914425.
  EXPECT_EQ(SeedForTimeOfDay(20, 57, 26, 87), kGuideSeed);
  ExpectStated({
      {"README.md", "(56·256 + 78)·65536 + 12·256 + 34 = " + seed(12, 34, 56, 78)},
      {"docs/files.md", "(26 · 256 + 87) · 65536 + 20 · 256 + 57 = " + seed(20, 57, 26, 87)},
      {"docs/files.md", "A run draws " + std::to_string(draws) + " numbers"},
      {"docs/files.md",
       "20:57:27.00 gives " + seed(20, 57, 27, 0) + " and, for 20:57:26.99 before it, " + seed(20, 57, 26, 99)},
      {"docs/files.md", "the first sample has the inclination " + std::to_string(samples[0].inclination) +
                            "° and the argument " + std::to_string(samples[0].argument) + "°"},
  });
}

// The guide's script that recovers a seed from a file's time, run with times in place
// of the file's: its two candidates are the seeds of that hundredth and the one before,
// the borrow running through the seconds, minutes and hours.
TEST(GuideAgainstRun, SeedRecoveryScriptBorrowsAcrossTheClock) {
  std::vector<QuotedBlock> blocks = BlocksOf("docs/files.md");
  // The script is recognised by its first line, the only one that asks for a file's time.
  // Rewording that line in the guide means changing it here as well.
  auto script = std::find_if(blocks.begin(), blocks.end(), [](const QuotedBlock& b) {
    return b.source == "sh" && !b.lines.empty() && b.lines[0].rfind("t=$(date -r", 0) == 0;
  });
  ASSERT_NE(script, blocks.end());
  struct Case {
    const char* time;
    int h, m, s, c, hBefore, mBefore, sBefore, cBefore;
  };
  // The time is cut to hundredths, so 26.871234567 stands for 87 with 86 as the one before. The
  // case at midnight borrows through every field and ends at 23:59:59.99.
  const Case cases[] = {
      {"20:57:26.871234567", 20, 57, 26, 87, 20, 57, 26, 86}, {"20:57:27.004000000", 20, 57, 27, 0, 20, 57, 26, 99},
      {"12:00:00.000000001", 12, 0, 0, 0, 11, 59, 59, 99},    {"00:00:00.009999999", 0, 0, 0, 0, 23, 59, 59, 99},
      {"08:09:08.090000000", 8, 9, 8, 9, 8, 9, 8, 8},  // leading zeros are decimal, not octal
  };
  std::string directory = MakeTemporaryDirectory("seminar-guide-script");
  for (const Case& c : cases) {
    std::string text = "t=" + std::string(c.time) + "\n";
    // Starts at 1 to leave out the line that reads the file's time; the fixed time written above
    // takes its place and the rest runs as the guide prints it.
    for (std::size_t i = 1; i < script->lines.size(); ++i) text += script->lines[i] + "\n";
    WriteWholeFile(directory + "/recover.sh", text);
    FILE* run = popen(("bash " + directory + "/recover.sh").c_str(), "r");
    ASSERT_NE(run, nullptr);
    char buffer[256];
    std::string output;
    while (std::fgets(buffer, sizeof buffer, run)) output += buffer;
    // pclose waits for the shell and returns its status, 0 only when the script ended normally.
    EXPECT_EQ(pclose(run), 0) << c.time;
    EXPECT_EQ(output, std::to_string(SeedForTimeOfDay(c.h, c.m, c.s, c.c)) + "\n" +
                          std::to_string(SeedForTimeOfDay(c.hBefore, c.mBefore, c.sBefore, c.cBefore)) + "\n")
        << c.time;
  }
  std::filesystem::remove_all(directory);
}

TEST(GuideAgainstRun, PicturesAreTheFiguresDirectory) {
  namespace fs = std::filesystem;
  std::set<std::string> embedded, present;
  for (const Chapter& chapter : kChapters) {
    std::string text = ReadWholeFile(GuidePath(chapter.document));
    for (std::size_t at = text.find("](figures/"); at != std::string::npos; at = text.find("](figures/", at + 1))
      embedded.insert(text.substr(at + 10, text.find(')', at) - at - 10));
  }
  for (const auto& entry : fs::directory_iterator(GuidePath("docs/figures")))
    present.insert(entry.path().filename().string());
  // Comparing the sets finds both a picture that no chapter shows and a link to a picture that
  // does not exist.
  EXPECT_EQ(embedded, present) << "every picture under docs/figures is embedded once, and only those";
  EXPECT_GE(embedded.size(), 8u);
}

// Figures the guide states for the seeds 0 … 99, observed again: the protocol's
// length, the screen's, the largest variant difference, the degrees where the
// series check is exact, and the radius checks against their rounding bound.
TEST(GuideAgainstRun, ObservationsOverTheSeedsHoldAgain) {
  std::size_t shortest = SIZE_MAX, longest = 0, screenShortest = SIZE_MAX, screenLongest = 0;
  long double largestVariant = 0, largestShare = 0;
  int largestVariantDegree = 0, largestVariantSeed = 0, firstNonZero = 50;
  for (int seed = 0; seed < kObservedSeeds; ++seed) {
    std::vector<std::string> protocol, screen;
    {
      // The inner scope ends the capture and the scratch directory before the next seed. The
      // screen's text and the protocol, read by its bare name, have to be taken out before that.
      ScratchDirectory scratch;
      ScreenCapture capture;
      ASSERT_EQ(RunSeminar(PipelineOptions{static_cast<std::uint32_t>(seed)}), 0);
      screen = SplitCrLfLines(capture.Text());
      protocol = SplitCrLfLines(ReadWholeFile("probmain.txt"));
    }
    shortest = std::min(shortest, protocol.size());
    longest = std::max(longest, protocol.size());
    screenShortest = std::min(screenShortest, screen.size());
    screenLongest = std::max(screenLongest, screen.size());
    // A strict comparison, so among equal differences the lowest seed is the one the guide names.
    for (const VariantLine& v : VariantLinesOf(protocol)) {
      if (std::fabs(v.difference) > largestVariant)
        largestVariant = std::fabs(v.difference), largestVariantDegree = v.n, largestVariantSeed = seed;
    }
    for (const Sample& s : SamplesOf(protocol))
      for (const std::vector<long double>& line : s.lines)
        if (line[3] != 0) firstNonZero = std::min(firstNonZero, static_cast<int>(line[0]));
    // The share of the first-order bound (n + k) 2^−64 R^k that each radius line reaches.
    for (const RadiusCheck& c : RadiusChecksOf(protocol)) {
      long double cosine = std::cos(c.angle * 3.14159265358979323846L / 180);
      // How much cancellation magnifies rounding: (1 + e)^k is the sum of the binomial terms with
      // all signs alike, divided by the k-th power actually reached. For e = 0.7 at E = 0 the
      // ratio is 1.7 / 0.3, about 5.67, and for a circle it is 1.
      long double ratio = (1 + c.e) / (c.anomaly == 'E' ? 1 - c.e * cosine : 1 + c.e * cosine);
      for (const RadiusLine& l : c.lines) {
        // 2^−64 is the relative rounding error of one operation with a 64-bit mantissa, and n + k
        // counts the operations to first order.
        long double bound = (l.n + l.k) * std::ldexp(1.0L, -64) * std::pow(ratio, l.k);
        largestShare = std::max(largestShare, std::fabs(l.difference) / l.value / bound);
      }
    }
  }
  // The guide gives a single number of screen lines for all runs, which needs the shortest and the
  // longest to be equal.
  EXPECT_EQ(screenShortest, screenLongest);
  EXPECT_LT(largestShare, 1.0L);
  std::string lines = std::to_string(shortest) + " to " + std::to_string(longest);
  std::string screenLines = std::to_string(screenShortest);
  ExpectStated({
      {"docs/files.md", lines + " over the seeds 0 to 99 | — |"},
      {"docs/files.md", lines + " lines over the seeds 0 to 99"},
      {"docs/protocol.md", "(" + lines + " lines in all over the seeds 0 to 99)"},
      {"docs/files.md", "A run prints " + screenLines + " lines"},
      {"docs/files.md", "the screen held " + screenLines + " lines every time"},
      {"README.md", screenLines + " progress lines go to the screen, stage by stage (in every one of the 100 runs"},
      {"docs/files.md", "over the seeds 0 to 99 the largest difference was " + Power10(largestVariant, 2) +
                            " (degree " + std::to_string(largestVariantDegree) + ", seed " +
                            std::to_string(largestVariantSeed) + ")"},
      {"docs/protocol.md", "over the seeds 0 to 99 the largest was " + Power10(largestVariant, 2) + " (degree " +
                               std::to_string(largestVariantDegree) + ")"},
      {"docs/protocol.md", Power10(largestVariant, 2) + " at most over the seeds 0 to 99"},
      {"docs/protocol.md", "0 to 16 decimals up to n = " + std::to_string(firstNonZero - 1) +
                               " (in this run and in every run of the seeds 0 to 99)"},
      {"docs/protocol.md",
       "no line of the sections 7 and 8 exceeded " + Decimals(std::ceil(largestShare * 10) / 10, 1) + " of it"},
  });
}

TEST(GuideAgainstRun, EveryChapterIsHeldToARun) {
  namespace fs = std::filesystem;
  std::set<std::string> chapters, held;
  for (const auto& entry : fs::directory_iterator(GuidePath("docs")))
    if (entry.path().extension() == ".md") chapters.insert("docs/" + entry.path().filename().string());
  for (const Chapter& chapter : kChapters)
    if (std::string(chapter.document) != "README.md") held.insert(chapter.document);
  // Compared as sets in both directions: a new chapter without an entry fails, and so does an
  // entry whose chapter was removed. The README is left out above because it is not under docs/.
  EXPECT_EQ(chapters, held) << "every chapter under docs/ is listed in kChapters with the test that holds it";
}

// ---- the rules of numbers as text, computed again ------------------------------

// x cut (not rounded) to the decimals, as "0.30102999…" shows it.
std::string Truncated(long double x, int decimals) {
  // 0.301029995 cut to 8 decimals: scaled it is 30102999.5, the floor drops the half, and the
  // result reads 0.30102999 where rounding would give 0.30103000. The floor cuts towards zero for
  // positive values, which is what the callers pass.
  long double scale = std::pow(10.0L, decimals);
  return Decimals(std::floor(x * scale) / scale, decimals);
}

// The decimal digits of 5^k, exactly (2^−k = 5^k · 10^−k).
std::string DigitsOfPowerOfFive(int k) {
  // Multiplies by 5 digit by digit as on paper, because the number soon outgrows every built-in
  // type. Three steps give {5, 2, 1}, read backwards as "125"; k = 0 gives "1".
  std::vector<int> digits = {1};  // lowest first
  for (int step = 0; step < k; ++step) {
    int carry = 0;
    for (int& d : digits) {
      int x = d * 5 + carry;
      d = x % 10;
      carry = x / 10;
    }
    for (; carry > 0; carry /= 10) digits.push_back(carry % 10);
  }
  std::string text;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += static_cast<char>('0' + *it);
  return text;
}

// The figures of numbers.md: the exponent estimate against log10 2 over every
// binary exponent, the two quoted texts against exact decimal expansions, the
// exact powers of ten against 2^64, and the error numbers of the table.
TEST(GuideAgainstRun, NumbersChapterIsTheFormatsText) {
  // The formatter's estimate of the decimal exponent is e2 · 19728 / 65536, slightly below e2 ·
  // log10 2 for positive e2 and slightly above it for negative e2.
  const long double log2 = std::log10(2.0L), estimate = 19728.0L / 65536;
  // Binary exponents of the normal 80-bit values, |x| = f · 2^e2 with 1 ≤ f < 2.
  const int lowest = std::numeric_limits<long double>::min_exponent - 1;
  const int highest = std::numeric_limits<long double>::max_exponent - 1;
  int high = 0, largestHigh = lowest - 1, smallestHigh = highest + 1;
  for (int e2 = lowest; e2 <= highest; ++e2) {
    // The shift and the floor both round downwards, so they can be compared directly. Only
    // exponents where the estimate comes out too high are counted; that can happen only for
    // negative ones.
    if ((e2 * 19728) >> 16 <= static_cast<int>(std::floor(e2 * log2))) continue;
    ++high;
    largestHigh = std::max(largestHigh, e2);
    smallestHigh = std::min(smallestHigh, e2);
  }
  long double drift = log2 - estimate;
  // 2^64 = 18446744073709551616 to 18 significant digits, then filler.
  std::string twoTo64 = "18446744073709551616";
  // Eighteen digits are kept and the two places left before the point are filled with zeros, so
  // 18446744073709551616 is shown ending in 600. With 16 decimals this is 37 characters, set to
  // the right in 45.
  std::string fixed64 = twoTo64.substr(0, 18) + "00." + std::string(16, '0');
  EXPECT_EQ(FormatReal(std::ldexp(1.0L, 64), 45, 16), std::string(45 - fixed64.size(), ' ') + fixed64);
  // 2^−681 in E(30): its string starts with a zero and keeps 17 digits, rounded.
  std::string five = DigitsOfPowerOfFive(-largestHigh);
  // 2^−k is 5^k shifted k places. For k = 3, "125" has three digits, and 3 − 3 − 1 = −1 is the
  // exponent of the first digit in 0.125.
  int exponent = static_cast<int>(five.size()) + largestHigh - 1;  // of the first digit
  // Seventeen digits fit into a 64-bit integer; the eighteenth decides whether 1 is added.
  std::string kept = std::to_string(std::stoll(five.substr(0, 17)) + (five[17] >= '5'));
  char exponentText[16];
  // The number is written with a leading zero, 0.ddd, so its exponent is one higher than that of
  // the first digit. Five blanks, "0.", 17 digits and the six characters of the exponent fill the
  // width of 30.
  std::snprintf(exponentText, sizeof exponentText, "E-%04d", -(exponent + 1));
  std::string tiny = "     0." + kept + exponentText;
  EXPECT_EQ(FormatReal(std::ldexp(1.0L, largestHigh), 30, NoDecimals), tiny);
  // The powers of ten that are exact: 10^k = 2^k 5^k with 5^k below 2^64.
  int exact = 0;  // the largest k with 5^k < 2^64
  // Counts the multiplications by 5 that still fit into 64 bits. The comparison with UINT64_MAX /
  // 5 comes before the multiplication, so p never wraps around; the result is 27.
  for (std::uint64_t p = 1; p <= UINT64_MAX / 5; p *= 5) ++exact;
  EXPECT_EQ(exact, LargestExactPowerOfTen);
  ExpectStated({
      {"docs/numbers.md", "2^64 in F(45,16) is `" + fixed64 + "`"},
      {"docs/numbers.md",
       "19728 / 65536 = " + Truncated(estimate, 8) + "… lies just below log10 2 = " + Truncated(log2, 8) + "…"},
      {"docs/numbers.md", "by e2 · " + Power10(drift, 2) + " at most, less than " +
                              Decimals(std::ceil(drift * -lowest * 100) / 100, 2) +
                              " over the whole range of exponents (" + WithMinus(std::to_string(lowest)) + " to " +
                              std::to_string(highest) + ")"},
      {"docs/numbers.md", "For e2 ≥ " + WithMinus(std::to_string(largestHigh + 1)) + " the estimate"},
      {"docs/numbers.md", "For e2 ≤ " + WithMinus(std::to_string(largestHigh)) + " the estimate is one too high for " +
                              std::to_string(high) + " binary exponents (the largest " +
                              WithMinus(std::to_string(largestHigh)) + ", the smallest " +
                              WithMinus(std::to_string(smallestHigh)) + ")"},
      {"docs/numbers.md", "FormatReal(2^" + WithMinus(std::to_string(largestHigh)) + ", 30, E) is `" + Flowed(tiny) +
                              "` (2^" + WithMinus(std::to_string(largestHigh)) + " = " + five.substr(0, 1) + "." +
                              five.substr(1, 19) + "…·10^" + WithMinus(std::to_string(exponent)) + ")"},
      {"docs/numbers.md",
       "comes near 10^" + WithMinus(std::to_string(static_cast<int>(std::lround((largestHigh + 1) * log2))))},
      {"docs/files.md", "below 2^" + WithMinus(std::to_string(largestHigh + 1)) + " ≈ 10^" +
                            WithMinus(std::to_string(static_cast<int>(std::lround((largestHigh + 1) * log2))))},
      {"docs/numbers.md", "For |k| ≤ " + std::to_string(exact) + " every factor and product is exact (5^" +
                              std::to_string(exact) + " < 2^64)"},
      {"docs/numbers.md", "a table of the " + std::to_string(exact + 1) + " exact powers"},
  });
  // The table of error numbers: one row for each number the program can end with.
  const int numbers[] = {FileNotFound,
                         PathNotFound,
                         TooManyOpenFiles,
                         AccessDenied,
                         DiskWriteFailed,
                         ChannelWithoutName,
                         ChannelNotOpen,
                         ChannelNotOpenForReading,
                         ChannelNotOpenForWriting,
                         BadNumberToken,
                         DeviceReadFault,
                         DivisionByZero,
                         RangeError,
                         OutOfMemory,
                         FloatOverflow,
                         InvalidOperation};
  // Only the first cell of the row is looked for, so the wording beside a number can change freely
  // but the number itself must have its row.
  for (int number : numbers) ExpectStated({{"docs/numbers.md", "| " + std::to_string(number) + " | "}});
}

// ---- the reference tables -------------------------------------------------------

// A decimal as the tables write it: the protocol's "7015.954000" as 7015.954, with
// one decimal kept ("109.0").
std::string Trimmed(std::string decimal) {
  while (decimal.back() == '0' && decimal[decimal.size() - 2] != '.') decimal.pop_back();
  return decimal;
}

// The words after `key` in a protocol line, up to the next blank.
std::string FieldAfter(const std::string& line, const std::string& key) {
  // Skips the blanks between the key and its value and stops at the next one. When the value ends
  // the line, the rest of the line is taken.
  std::size_t at = line.find_first_not_of(' ', line.find(key) + key.size());
  return line.substr(at, line.find(' ', at) - at);
}

// The sample orbits as the run's variant checks print them: each orbit's a, e and
// i the same in all its variants and in both runs, its angles drawn anew.
TEST(GuideAgainstRun, SampleOrbitTableIsTheRunsOrbits) {
  auto variants = [](const std::vector<std::string>& p) {
    std::vector<std::pair<std::string, std::string>> orbitAndAngles;  // the a= e= i= line, the u= v= line
    // Looks two lines ahead, so a heading too close to the end of the protocol is passed over.
    for (std::size_t i = 0; i + 2 < p.size(); ++i)
      if (p[i].rfind("  variant", 0) == 0) orbitAndAngles.push_back({p[i + 1], p[i + 2]});
    return orbitAndAngles;
  };
  auto guide = variants(RunFile("probmain.txt"));
  auto seedZero = variants(SplitCrLfLines(LibraryRun(0).file[kProtocol]));
  ASSERT_EQ(guide.size(), 36u);
  ASSERT_EQ(seedZero.size(), 36u);
  std::vector<RadiusCheck> radius = RadiusChecksOf(RunFile("probmain.txt"));
  ASSERT_EQ(radius.size(), 72u);
  int anglesDrawnAnew = 0;
  for (int orbit = 0; orbit < 6; ++orbit) {
    // Six variants in a row share an orbit; the first one's text is the standard for the other
    // five and for the same places in the run with seed 0.
    const std::string& line = guide[static_cast<std::size_t>(orbit * 6)].first;
    for (int k = 0; k < 6; ++k) {
      std::size_t v = static_cast<std::size_t>(orbit * 6 + k);
      EXPECT_EQ(guide[v].first, line) << "orbit " << orbit + 1 << " keeps a, e and i in every variant";
      EXPECT_EQ(seedZero[v].first, line) << "orbit " << orbit + 1 << " is the same in every run";
      anglesDrawnAnew += guide[v].second != seedZero[v].second;
    }
    long double a = std::strtold(FieldAfter(line, "a=").c_str(), nullptr);
    long double e = std::strtold(FieldAfter(line, "e=").c_str(), nullptr);
    // The first radius check of the orbit in each of the two anomalies, whose lists lie 36 checks
    // apart. The numbers are compared, not the text, so the two sections may print them
    // differently.
    for (int c : {orbit * 6, 36 + orbit * 6}) {
      EXPECT_EQ(radius[static_cast<std::size_t>(c)].a, a) << "the radius checks' orbit " << orbit + 1;
      EXPECT_EQ(radius[static_cast<std::size_t>(c)].e, e) << "the radius checks' orbit " << orbit + 1;
    }
    ExpectStated(
        {{"docs/protocol.md", "| " + std::to_string(orbit + 1) + " | " + Trimmed(FieldAfter(line, "a=")) + " | " +
                                  Decimals(a / kEarthRadius, 1) + " | " + Trimmed(FieldAfter(line, "e=")) + " | " +
                                  Trimmed(FieldAfter(line, "i=")) + " | " + Decimals(a * (1 - e) / kEarthRadius, 4) +
                                  " … " + Decimals(a * (1 + e) / kEarthRadius, 4) + " |"}});
  }
  // Out of 36 variants a few may draw the same two angles in both runs by chance, so the test does
  // not ask for all of them to differ.
  EXPECT_GT(anglesDrawnAnew, 30) << "the angles u and v of the variants are drawn, not fixed";
}

// The README's table of the 32 steps: each step's number, its location as the
// error message prints it (four hexadecimal digits) and its title.
TEST(GuideAgainstRun, StepTableNamesEveryStepInDecimalAndAsPrinted) {
  for (int step = 1; step <= PipelineSteps; ++step) {
    char printed[8];
    // Step 26 is printed as 001A. Four digits and the end mark fit well into the buffer.
    std::snprintf(printed, sizeof printed, "%04X", static_cast<unsigned>(step));
    ExpectStated({{"README.md", "| " + std::to_string(step) + " | " + printed + " | " +
                                    StepTitle(static_cast<PipelineStep>(step)) + " |"}});
  }
}

// The README's table of the files that could not be created: for each, a run in a
// folder where its name is a link into a folder that does not exist, so that it
// cannot be created and no file of its name can be read.
TEST(GuideAgainstRun, LostFileTableIsWhatARunDoes) {
  namespace fs = std::filesystem;
  std::vector<std::string> readme = SplitLines(ReadWholeFile(GuidePath("README.md")));
  // The header row has to match exactly. The search for rows starts here, so an earlier table that
  // also begins with a file name cannot be taken for this one.
  auto table = std::find(readme.begin(), readme.end(), "| file not created | opened by name in | the run ends with |");
  ASSERT_NE(table, readme.end()) << "README.md has no table of the files not created";
  for (int f = 0; f < kRunFileCount; ++f) {
    const std::string name = kRunFiles[f];
    ScratchDirectory scratch;
    // A link whose target folder is missing makes both creating and opening the name fail with "No
    // such file or directory", whatever rights the test runs with.
    fs::create_symlink("missing/" + name, scratch.path() + "/" + name);
    ProgramOutcome run = RunProgramWith(scratch.path(), {"--seed", std::to_string(kGuideSeed)});
    EXPECT_EQ(run.errors, "seminar: cannot create " + name + ": No such file or directory; its text is discarded\n");
    std::vector<std::string> screen = SplitCrLfLines(run.output);
    auto row =
        std::find_if(table, readme.end(), [&](const std::string& l) { return l.rfind("| `" + name + "` | ", 0) == 0; });
    ASSERT_NE(row, readme.end()) << "README.md has no row for " << name;
    // Losing a file that no later step opens does no harm to the run, and the guide marks such a
    // file with a dash in place of a step.
    if (run.status == 0) {
      EXPECT_NE(row->find("| — | no error: status 0"), std::string::npos) << *row;
      continue;
    }
    ASSERT_FALSE(screen.empty());
    const std::string& message = screen.back();
    ASSERT_EQ(message.rfind("Runtime error ", 0), 0u) << message;
    // The four digits after " at " are the step in hexadecimal, so 001A is read as 26 and compared
    // with the decimal number in the row.
    int step = std::stoi(message.substr(message.find(" at ") + 4, 4), nullptr, 16);
    EXPECT_EQ(*row, "| `" + name + "` | step " + std::to_string(step) + " | `" + message + "`, status " +
                        std::to_string(run.status) + " |");
  }
}

// The guide's command blocks that call the programs through bin/, run as written in
// a folder laid out as scripts/run.sh leaves the project's: bin/ with a link to
// each program of this build, out/ with a run's files.
TEST(GuideAgainstRun, CommandBlocksRunAsWrittenFromTheReadmesFolder) {
  namespace fs = std::filesystem;
  const fs::path build = fs::path(SEMINAR_BINARY).parent_path();
  int ran = 0;
  for (const QuotedBlock& block : AllBlocks()) {
    std::string script;
    for (const std::string& line : block.lines) script += line + "\n";
    // Other shell blocks, which call nothing under bin/, are left alone.
    if (block.source != "sh" || script.find("bin/") == std::string::npos) continue;
    ScratchFolder folder("seminar-guide-commands");
    fs::create_directory(folder.File("bin"));
    fs::create_symlink(SEMINAR_BINARY, folder.File("bin/seminar"));
    // Each companion the block calls, bin/seminar-NAME, is build/tools/NAME/seminar-NAME.
    bool complete = true;
    for (std::size_t at = script.find("bin/seminar-"); at != std::string::npos;
         at = script.find("bin/seminar-", at + 1)) {
      // "bin/seminar-" has 12 characters, and the name is the run of small letters after it:
      // "bin/seminar-plots out" gives "plots".
      std::size_t end = script.find_first_not_of("abcdefghijklmnopqrstuvwxyz", at + 12);
      std::string name = script.substr(at + 12, end - at - 12);
      fs::path program = build / "tools" / name / ("seminar-" + name);
      fs::path link = folder.File("bin/seminar-" + name);
      if (!fs::exists(program)) complete = false;
      // A script can call the same program more than once, and creating a link that is already
      // there would throw.
      if (fs::exists(program) && !fs::exists(link)) fs::create_symlink(program, link);
    }
    // A block that needs a program this build does not have is passed over and not failed.
    if (!complete) continue;
    fs::create_directory(folder.File("out"));
    ASSERT_EQ(RunProgramWith(folder.File("out")).status, 0);
    // With set -e the shell stops at the first command that fails, so the status checked below
    // covers every line and not only the last.
    WriteWholeFile(folder.File("commands.sh"), "set -e\n" + script);
    ProgramCall call;
    call.program = "/bin/bash";
    call.arguments = {"commands.sh"};
    call.directory = folder.path();
    ProgramOutcome run = RunProgram(call);
    EXPECT_EQ(run.status, 0) << block.document << ":" << block.documentLine << ": " << run.errors
                             << run.output.substr(0, 600);
    ++ran;
  }
  // When no block could be run the test reports itself as skipped, so a build without the
  // companions does not look like a passed check.
  if (ran == 0) GTEST_SKIP() << "the companions are not part of this build";
  EXPECT_GE(ran, 2);
}

// Where the difference of a radius line ends: its short scientific form and its
// fixed form, as the lines of sections 7 and 8 of the run have them.
TEST(GuideAgainstRun, RadiusDifferenceColumnsAreTheRuns) {
  const std::vector<std::string>& p = RunFile("probmain.txt");
  std::size_t shortEnd = 0, fixedEnd = 0;
  for (int line = LineStartingWith(p, "to compare ("); line < LineStartingWith(p, " some zonal"); ++line) {
    const std::string& text = p[static_cast<std::size_t>(line - 1)];
    // Headings are passed over because they do not start with four numbers; this also keeps the
    // letter E of "cos(E)" from being taken for an exponent below.
    if (LeadingNumbers(text).size() != 4) continue;
    // A reference to the maximum of the form this line uses. The difference is the last column, so
    // the length of the line is the column where it ends.
    std::size_t& end = text.find('E') != std::string::npos ? shortEnd : fixedEnd;
    end = std::max(end, text.size());
  }
  ExpectStated({{"docs/protocol.md", "| 43–" + std::to_string(shortEnd) + " or 43–" + std::to_string(fixedEnd) +
                                         " | \"dif\", the series minus the direct value: in the short scientific "
                                         "form in 43–" +
                                         std::to_string(shortEnd) + ", in the fixed form in 43–" +
                                         std::to_string(fixedEnd) + " |"}});
}

// The lengths numbers.md gives the texts of the formats, measured on the
// program's formatter, and the readings of the two files read most often,
// counted in the run's protocol.
TEST(GuideAgainstRun, NumbersChapterLengthsAreTheFormattersAndTheRuns) {
  // F(w,d) goes over to the E form of 18 digits from the first power of ten that
  // the fixed form no longer takes.
  int eFrom = 0;
  while (FormatReal(std::pow(10.0L, eFrom), 0, 16).find('E') == std::string::npos && eFrom < 100) ++eFrom;
  std::size_t eLength = FormatReal(std::pow(10.0L, eFrom), 0, 16).size();
  // E(w) keeps w − 8 digits, at least 2 and at most 18: its text has n + 8 characters.
  for (int w : {5, 10, 12, 26, 30, 40}) {
    // Width 12 leaves 4 digits and 12 characters. Width 5 is raised to 2 digits, so its text has
    // 10 characters and runs over the width, and width 40 is held at 18 digits, 26 characters, and
    // padded.
    std::size_t n = static_cast<std::size_t>(std::clamp(w - 8, 2, 18));
    EXPECT_EQ(FormatReal(1.0L / 3, w, NoDecimals).size(), std::max(n + 8, static_cast<std::size_t>(w))) << w;
  }
  // Asks for far more characters than the limit, so the length that comes back is the limit
  // itself.
  std::size_t longest = FormatReal(1.0L, 400, 0).size();
  int radiusChecks = static_cast<int>(RadiusChecksOf(RunFile("probmain.txt")).size());
  int variants = 0;
  for (const std::string& line : RunFile("probmain.txt")) variants += line.rfind("  variant", 0) == 0;
  ExpectStated({
      {"docs/numbers.md", "From E ≥ " + std::to_string(eFrom) +
                              " the value is written in E form with 18 significant "
                              "digits (" +
                              std::to_string(eLength) + " characters)"},
      {"docs/numbers.md", "The text of one number is cut at " + std::to_string(longest) + " characters."},
      {"docs/numbers.md", "(the radius checks read `lect0301.res` " + std::to_string(radiusChecks) +
                              " times, the variant checks `lect0301.rez` " + std::to_string(variants) + " times)"},
  });
}

// The protocol's short form as numbers.md describes it: E(12) without its 9th
// and 10th characters, measured on the program's own routine.
TEST(GuideAgainstRun, NumbersChapterShortFormIsTheProgramsAndEOfTwelve) {
  // The values cover both signs, zero and a carry: −9.9996e−16 rounds to four digits as −1.000
  // with the exponent raised to −15.
  for (long double x : {std::ldexp(1.0L, -63), -std::ldexp(1.0L, -64), 0.0L, 3.5e-16L, -9.9996e-16L}) {
    std::string full = FormatReal(x, 12, NoDecimals);
    // In the 12 characters of " 1.084E-0019" the 9th and 10th are the first two digits of the
    // exponent; without them it reads " 1.084E-19". Small exponents lose nothing, as those two
    // digits are zeros.
    EXPECT_EQ(std::string(ShortScientific(x).text), full.substr(0, 8) + full.substr(10)) << full;
  }
  auto unsigned10 = [](long double x) { return std::string(ShortScientific(x).text).substr(1); };
  ExpectStated({{"docs/numbers.md", "So 2^−63 is `" + unsigned10(std::ldexp(1.0L, -63)) +
                                        "` after its sign place, and zero `" + unsigned10(0.0L) + "`"}});
}

}  // namespace
