// Fault runs of the real program in temporary directories: files that cannot
// be created, a full disk, missing and damaged inputs, a product that
// overflows, a bad token, an index out of its table and the break key. Each
// run is judged by its exit status, its message and the files that the steps
// before the failure completed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "driver/pipeline.h"
#include "integration/integration_stage.h"
#include "legendre/table_evaluation_check.h"
#include "orbit/variant_check.h"
#include "support/test_support.h"
#include "terms/legendre_of_pcosa.h"
#include "terms/series_comparison.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "zonal/element_series.h"
#include "zonal/zonal_stage.h"

namespace {

namespace fs = std::filesystem;

// The files that do not depend on the random draws, in the order of the
// pipeline steps that write them.
const char* const kFiles[] = {"lect0201.res", "lect0201.rez", "lect0201.rep",
                              "lect0301.res", "lect0301.rez", "lect0302.rez"};
constexpr int kFileCount = 6;

// The pipeline's steps and the operation codes of the message's location.
using Step = PipelineStep;
constexpr int OpenRead = 1, Reopen = 3, Write = 5, ReadRealOp = 7, FloatingPoint = 0xB, IndexCheck = 0xC;

std::string Message(int number, PipelineStep step, int operation) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", number, static_cast<int>(step), operation);
  return text;
}

struct RunSettings {
  bool asNobody = false;  // so that the permission bits apply, also for root
  // SIGINT to the program as soon as this holds (polled); none when empty.
  std::function<bool()> interruptWhen;
  bool logAsInCompleteRun = false;
};

const std::string& ProgramForNobody();

// The program in `directory`, its standard output and standard error collected.
ProgramOutcome RunProgram(const std::string& directory, const RunSettings& settings = {}) {
  ProgramSettings program;
  if (settings.asNobody) {
    program.program = ProgramForNobody();
    program.asNobody = true;
  }
  StartedProgram started = StartProgram(directory, {}, program);
  if (settings.interruptWhen) {
    EXPECT_TRUE(WaitUntil(settings.interruptWhen)) << "the condition for the break key never came";
    kill(started.pid, SIGINT);
  }
  return FinishProgram(started);
}

// The files of a complete run, and the log up to its first line that depends
// on the random draws.
struct Reference {
  std::string file[kFileCount];
  std::string logHead;
};

const Reference& CompleteRun() {
  static Reference reference = [] {
    Reference made;
    ScratchDirectory scratch;
    ProgramOutcome run = RunProgram(scratch.path());
    EXPECT_EQ(run.status, 0) << run.output;
    for (int i = 0; i < kFileCount; ++i) made.file[i] = ReadWholeFile(kFiles[i]);
    std::string log = ReadWholeFile("probmain.txt");
    made.logHead = log.substr(0, log.find(" to compare two values\r\n"));
    return made;
  }();
  return reference;
}

int FileIndex(const std::string& name) {
  for (int i = 0; i < kFileCount; ++i) {
    if (name == kFiles[i]) return i;
  }
  return -1;
}

const std::string& ReferenceFile(const char* name) { return CompleteRun().file[FileIndex(name)]; }

std::vector<std::string> ReferenceLines(const char* name) { return SplitCrLfLines(ReferenceFile(name)); }

std::string JoinCrLf(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += lines[i] + "\r\n";
  return text;
}

// The message is the last thing on the screen, and the only one.
void ExpectEndsWithMessage(const ProgramOutcome& run, const std::string& message) {
  ASSERT_GE(run.output.size(), message.size()) << run.output;
  EXPECT_EQ(run.output.substr(run.output.size() - message.size()), message);
  EXPECT_EQ(run.output.find("Runtime error"), run.output.size() - message.size());
}

void ExpectNoMessage(const ProgramOutcome& run) { EXPECT_EQ(run.output.find("Runtime error"), std::string::npos); }

// Files of the steps before the failure are as in a complete run; files of
// later steps were never created.
void ExpectFilesOfEarlierSteps(const std::vector<const char*>& complete, const std::vector<const char*>& absent) {
  for (const char* name : complete) {
    EXPECT_TRUE(ReadWholeFile(name) == ReferenceFile(name)) << name << " is not complete and unchanged";
  }
  for (const char* name : absent) EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
}

// Where every step before the failure ran as in a complete run, the log holds
// what they wrote: the same text, up to the first line that the draws change.
void ExpectLogAsInCompleteRun() {
  if (!fs::is_regular_file("probmain.txt")) return;
  std::string log = ReadWholeFile("probmain.txt");
  const std::string& head = CompleteRun().logHead;
  std::size_t common = std::min(log.size(), head.size());
  EXPECT_TRUE(log.compare(0, common, head, 0, common) == 0) << "the log differs from a complete run";
  EXPECT_EQ(log.substr(log.size() >= 2 ? log.size() - 2 : 0), "\r\n") << "the log ends in mid-line";
}

// The line that says a fallback to the null device.
std::string Discarded(const char* name, const char* reason) {
  return std::string("seminar: cannot create ") + name + ": " + reason + "; its text is discarded\n";
}

struct FaultCase {
  const char* name;
  std::function<void()> prepare;  // in the run's directory
  int status;
  PipelineStep step;  // with operation: the location of the message (status 0: none)
  int operation;
  std::vector<const char*> complete;
  std::vector<const char*> absent;
  std::string errors = "";                                         // standard error: the fallbacks said
  std::function<void(const ProgramOutcome&)> alsoCheck = nullptr;  // what this case shows beyond the rest
};

void RunCase(const FaultCase& c, const RunSettings& settings = {}) {
  SCOPED_TRACE(c.name);
  CompleteRun();
  ScratchDirectory scratch;
  c.prepare();
  ProgramOutcome run = RunProgram(scratch.path(), settings);
  EXPECT_EQ(run.status, c.status) << run.output;
  if (c.status == 0) {
    ExpectNoMessage(run);
  } else {
    ExpectEndsWithMessage(run, Message(c.status, c.step, c.operation));
  }
  EXPECT_EQ(run.errors, c.errors);
  ExpectFilesOfEarlierSteps(c.complete, c.absent);
  if (settings.logAsInCompleteRun) ExpectLogAsInCompleteRun();
  if (c.alsoCheck) c.alsoCheck(run);
}

// With no table, the two checks that read it through the results channel find
// no data and write their headings only; the log goes on with the next heading.
void ExpectTableChecksWithoutData(const ProgramOutcome&) {
  std::vector<std::string> log = SplitCrLfLines(ReadWholeFile("probmain.txt"));
  ASSERT_GE(log.size(), 10u);
  EXPECT_EQ(log[4], "    n    i         z                 Pn(z)         z                 Pn(z)");
  EXPECT_EQ(log[5], "");
  EXPECT_EQ(log[6], " with analytic expression");
  EXPECT_EQ(log[8].substr(0, 7), " alpha=");
  EXPECT_EQ(log[9], "");
}

// The stage that wrote to the null device still ran in full: its last screen line.
void ExpectPowersAnnounced(const ProgramOutcome& run) {
  EXPECT_NE(run.output.find("power is  50  number of terms is        26\r\n"), std::string::npos);
}

void LinkToFullDisk(const char* name) { fs::create_symlink("/dev/full", name); }
// A link into a folder that does not exist: the file can neither be created
// nor found for reading.
void LinkToNowhere(const char* name) { fs::create_symlink("/nonexistent-folder/file", name); }

TEST(FullDisk, AtEachResultFileAndAtTheLogEndsWithAFailedWrite) {
  // /dev/full is a device: its output is written out at every line end, so
  // the first line written to it fails.
  const FaultCase cases[] = {
      {"lect0201.res",
       [] { LinkToFullDisk("lect0201.res"); },
       101,
       Step::CoefficientTable,
       Write,
       {},
       {"lect0201.rez", "lect0201.rep", "lect0301.res", "lect0301.rez", "lect0302.rez", "probmain.txt"}},
      {"probmain.txt",
       [] { LinkToFullDisk("probmain.txt"); },
       101,
       Step::LogHeading,
       Write,
       {"lect0201.res"},
       {"lect0201.rez", "lect0201.rep", "lect0301.res", "lect0301.rez", "lect0302.rez"}},
      {"lect0201.rez",
       [] { LinkToFullDisk("lect0201.rez"); },
       101,
       Step::PowersOfPCosA,
       Write,
       {"lect0201.res"},
       {"lect0201.rep", "lect0301.res", "lect0301.rez", "lect0302.rez"}},
      {"lect0201.rep",
       [] { LinkToFullDisk("lect0201.rep"); },
       101,
       Step::LegendreOfPCosA,
       Write,
       {"lect0201.res", "lect0201.rez"},
       {"lect0301.res", "lect0301.rez", "lect0302.rez"}},
      {"lect0301.res",
       [] { LinkToFullDisk("lect0301.res"); },
       101,
       Step::PowersOfOnePlusPCosA,
       Write,
       {"lect0201.res", "lect0201.rez", "lect0201.rep"},
       {"lect0301.rez", "lect0302.rez"}},
      {"lect0301.rez",
       [] { LinkToFullDisk("lect0301.rez"); },
       101,
       Step::ZonalBuild,
       Write,
       {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res"},
       {"lect0302.rez"}},
      {"lect0302.rez",
       [] { LinkToFullDisk("lect0302.rez"); },
       101,
       Step::Integration,
       Write,
       {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res", "lect0301.rez"},
       {}},
  };
  for (const FaultCase& c : cases) RunCase(c, RunSettings{false, {}, true});
}

TEST(MissingInput, EachFileThatAStageOpensByNameEndsTheRunWithError2) {
  // The writer falls back to the null device, so the reader finds no file.
  const FaultCase cases[] = {
      {"lect0201.res, read by the Legendre stage",
       [] { LinkToNowhere("lect0201.res"); },
       2,
       Step::LegendreOfPCosA,
       OpenRead,
       {"lect0201.rez"},
       {"lect0201.rep", "lect0301.res", "lect0301.rez", "lect0302.rez"},
       Discarded("lect0201.res", "No such file or directory"),
       ExpectTableChecksWithoutData},
      {"lect0201.rez, read by the Legendre stage",
       [] { LinkToNowhere("lect0201.rez"); },
       2,
       Step::LegendreOfPCosA,
       OpenRead,
       {"lect0201.res"},
       {"lect0301.res", "lect0301.rez", "lect0302.rez"},
       Discarded("lect0201.rez", "No such file or directory"),
       ExpectPowersAnnounced},
      {"lect0201.rep, read by the comparison",
       [] { LinkToNowhere("lect0201.rep"); },
       2,
       Step::SeriesComparison,
       Reopen,
       {"lect0201.res", "lect0201.rez"},
       {"lect0301.res", "lect0301.rez", "lect0302.rez"},
       Discarded("lect0201.rep", "No such file or directory")},
      {"lect0301.res, read by the zonal build",
       [] { LinkToNowhere("lect0301.res"); },
       2,
       Step::ZonalBuild,
       OpenRead,
       {"lect0201.res", "lect0201.rez", "lect0201.rep"},
       {"lect0302.rez"},
       Discarded("lect0301.res", "No such file or directory")},
      {"lect0301.rez, read by the integration",
       [] { LinkToNowhere("lect0301.rez"); },
       2,
       Step::Integration,
       OpenRead,
       {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res"},
       {},
       Discarded("lect0301.rez", "No such file or directory")},
  };
  for (const FaultCase& c : cases) RunCase(c);
}

TEST(MissingInput, StagesOnlyTestsReachEndWithError2) {
  // Readers whose file the program always writes just before them.
  struct LibraryCase {
    const char* name;
    std::function<void()> stage;
  };
  const LibraryCase cases[] = {
      {"TableEvaluationCheck",
       [] {
         ResultFile.state = ChannelState::Closed;
         NameChannel(ResultFile, "lect0201.res");
         TableEvaluationCheck(ResultFile);
       }},
      {"VariantCheck",
       [] {
         NameChannel(ResultFile, "lect0301.rez");
         VariantCheck(ResultFile, 7000.0L, 0.1L, 0.5L, 1.0L, 2.0L);
       }},
      {"ZonalStage without lect0201.rep",
       [] {
         OpenResultFile("lect0301.rez");
         ZonalStage(ResultFile);
       }},
  };
  for (const LibraryCase& c : cases) {
    ScratchDirectory scratch;
    ScreenCapture screen;
    OpenLogFile("NUL");
    EXPECT_EQ(FatalNumberOf(c.stage), FileNotFound) << c.name;
    ReleaseZonalBlocks();
  }
}

TEST(ResultNameIsADirectory, WriterFallsBackReaderDenied) {
  const FaultCase cases[] = {
      {"lect0201.rez",
       [] { fs::create_directory("lect0201.rez"); },
       5,
       Step::LegendreOfPCosA,
       OpenRead,
       {"lect0201.res"},
       {"lect0301.res", "lect0301.rez", "lect0302.rez"},
       Discarded("lect0201.rez", "Is a directory")},
      {"lect0201.res",
       [] { fs::create_directory("lect0201.res"); },
       5,
       Step::LegendreOfPCosA,
       OpenRead,
       {"lect0201.rez"},
       {"lect0201.rep", "lect0301.res", "lect0301.rez", "lect0302.rez"},
       Discarded("lect0201.res", "Is a directory")},
      {"lect0302.rez, which nothing reads",
       [] { fs::create_directory("lect0302.rez"); },
       0,
       Step::None,
       0,
       {"lect0201.res", "lect0201.rez", "lect0201.rep", "lect0301.res", "lect0301.rez"},
       {},
       Discarded("lect0302.rez", "Is a directory")},
  };
  for (const FaultCase& c : cases) RunCase(c);
}

// Runs as the user nobody need the program to be reachable for that user.
bool NobodyCanRun(const char* program) {
  if (geteuid() != 0) return true;
  pid_t child = fork();
  if (child == 0) {
    if (!BecomeNobody()) _exit(1);
    _exit(access(program, X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program as nobody runs it: the build itself where nobody reaches it,
// otherwise a copy in a folder open to everyone (the program is static).
const std::string& ProgramForNobody() {
  static std::string program;
  if (!program.empty()) return program;
  program = SEMINAR_BINARY;
  if (NobodyCanRun(program.c_str())) return program;
  std::string folder = TemporaryArea() + "seminar-program-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return program;
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  std::string copy = std::string(folder) + "/seminar";
  std::error_code failed;
  fs::copy_file(SEMINAR_BINARY, copy, fs::copy_options::overwrite_existing, failed);
  if (!failed) {
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    program = copy;
  }
  return program;
}

bool NobodyCanRunTheProgram() { return NobodyCanRun(ProgramForNobody().c_str()); }

TEST(UnwritableDirectory, AllFallBackFirstReaderByNameFindsNone) {
  // Root is not stopped by permission bits: the program runs as nobody.
  if (!NobodyCanRunTheProgram()) GTEST_SKIP() << "the user nobody cannot reach " SEMINAR_BINARY;
  ScratchDirectory scratch;
  fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ProgramOutcome run = RunProgram(scratch.path(), RunSettings{true, {}});
  EXPECT_EQ(run.status, 2);
  ExpectEndsWithMessage(run, Message(2, Step::LegendreOfPCosA, OpenRead));
  // Each file that the run tried to create before it ended, said in the order of the steps.
  EXPECT_EQ(run.errors, Discarded("lect0201.res", "Permission denied") +
                            Discarded("probmain.txt", "Permission denied") +
                            Discarded("lect0201.rez", "Permission denied"));
  // The stage before still ran in full, on the null device.
  EXPECT_NE(run.output.find("power is  50"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// A damaged input that the program cannot overwrite: it belongs to root and
// is read-only, the program runs as nobody, so its writer falls back to the
// null device and the stage that reads the file by name gets the damaged one.
void PlaceDamagedInput(const char* name, const std::string& bytes) {
  WriteWholeFile(name, bytes);
  fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void OpenToNobody(const std::string& directory) { fs::permissions(directory, fs::perms::all); }

struct DamagedRun {
  ProgramOutcome run;
  std::string file[kFileCount];
};

DamagedRun RunWithDamagedInput(const char* name, const std::string& bytes) {
  CompleteRun();
  ScratchDirectory scratch;
  OpenToNobody(scratch.path());
  PlaceDamagedInput(name, bytes);
  DamagedRun result;
  result.run = RunProgram(scratch.path(), RunSettings{true, {}});
  for (int i = 0; i < kFileCount; ++i) result.file[i] = ReadWholeFile(kFiles[i]);
  EXPECT_EQ(ReadWholeFile(name), bytes) << name << " was changed";
  return result;
}

std::string EmptyZonalSeries(int from, int to) {
  std::string text;
  char line[64];
  for (int n = from; n <= to; ++n) {
    std::snprintf(line, sizeof line, "%5d  power of zonal harmonic\r\n    0  number of terms\r\n", n);
    text += line;
  }
  return text;
}

std::string IntegratedTermLine(int k, int p, int e, int i, int u, int v, const char* coefficient, char kind) {
  char line[128];
  std::snprintf(line, sizeof line, "%5d%6d%4d%4d%6d%4d%30s%2c\r\n", k, p, e, i, u, v, coefficient, kind);
  return line;
}

class DamagedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NobodyCanRunTheProgram()) GTEST_SKIP() << "the user nobody cannot reach " SEMINAR_BINARY;
  }
};

TEST_F(DamagedInput, CutInMidLineReadsTheMissingNumbersAsZero) {
  // lect0301.rez cut after the field e of term 5 of the block of order 3.
  std::vector<std::string> zonal = ReferenceLines("lect0301.rez");
  const std::size_t cutLine = 9 + 2 + 4;  // block 2 is 9 lines; header, count, terms 1..4 of block 3
  std::string cut = JoinCrLf(zonal, 0, cutLine) + zonal[cutLine].substr(0, 20);
  int p = 0, e = 0;
  ASSERT_EQ(std::sscanf(zonal[cutLine].c_str(), "%*d %d %d", &p, &e), 2);

  DamagedRun damaged = RunWithDamagedInput("lect0301.rez", cut);
  EXPECT_EQ(damaged.run.status, 0) << damaged.run.output;
  ExpectNoMessage(damaged.run);
  std::vector<std::string> integrated = ReferenceLines("lect0302.rez");
  std::string expected = JoinCrLf(integrated, 0, 9 + 2 + 4);
  expected += IntegratedTermLine(5, p, e, 0, 0, 0, "0.0000000000000000", 'Z');
  for (int k = 6; k <= 18; ++k) expected += IntegratedTermLine(k, 0, 0, 0, 0, 0, "0.0000000000000000", 'Z');
  EXPECT_EQ(damaged.file[5], expected);
  EXPECT_NE(damaged.run.output.find("all number of the terms  is        25\r\n"), std::string::npos);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(damaged.file[i] == CompleteRun().file[i]) << kFiles[i];
}

TEST_F(DamagedInput, LfOnlyLinesLeaveOneHeaderAndNoTerms) {
  // With LF alone no line ends: after the first number the rest is one line.
  std::string table = ReferenceFile("lect0201.res");
  std::string lfOnly;
  for (char c : table) {
    if (c != '\r') lfOnly += c;
  }
  DamagedRun damaged = RunWithDamagedInput("lect0201.res", lfOnly);
  EXPECT_EQ(damaged.run.status, 0) << damaged.run.output;
  EXPECT_EQ(damaged.file[2], "    2  PolLeg power P_2(z/r)\r\n    0  number of terms\r\n");
  EXPECT_EQ(damaged.file[4], EmptyZonalSeries(2, 13));
  std::string integrated;
  char block[32];
  for (int o = 2; o <= 11; ++o) {
    std::snprintf(block, sizeof block, "%5d\r\n    0\r\n", o);
    integrated += block;
  }
  EXPECT_EQ(damaged.file[5], integrated);
  EXPECT_NE(damaged.run.output.find("all number of the terms  is         0\r\n"), std::string::npos);
}

TEST_F(DamagedInput, Code26InTheMiddleEndsTheData) {
  // lect0201.rep ends its data after the block of degree 4.
  std::vector<std::string> legendre = ReferenceLines("lect0201.rep");
  const std::size_t blocks2to4 = (2 + 3) + (2 + 3) + (2 + 6);
  std::string marked = JoinCrLf(legendre, 0, blocks2to4) + "\x1a" + JoinCrLf(legendre, blocks2to4, legendre.size());
  DamagedRun damaged = RunWithDamagedInput("lect0201.rep", marked);
  EXPECT_EQ(damaged.run.status, 0) << damaged.run.output;
  for (const char* line : {"(r_0/r)**1*P_(2)(z/r)         7  terms\r\n", "(r_0/r)**2*P_(3)(z/r)        18  terms\r\n",
                           "(r_0/r)**3*P_(4)(z/r)        48  terms\r\n", "(r_0/r)**4*P_(5)(z/r)         0  terms\r\n",
                           "(r_0/r)**12*P_(13)(z/r)         0  terms\r\n"}) {
    EXPECT_NE(damaged.run.output.find(line), std::string::npos) << line;
  }
  std::vector<std::string> zonal = ReferenceLines("lect0301.rez");
  EXPECT_EQ(damaged.file[4], JoinCrLf(zonal, 0, (2 + 7) + (2 + 18) + (2 + 48)) + EmptyZonalSeries(5, 13));
}

// A number of a file that a stage reads by name, damaged; the run ends with
// the error of that number at the stage that reads it, and the files written
// before it stay as in a complete run.
struct DamagedNumberCase {
  const char* name;
  const char* file;
  std::function<void(std::vector<std::string>&)> damage;  // on the lines of the complete run's file
  int status;
  PipelineStep step;
  int operation;
  int filesBefore;  // the first filesBefore result files are complete and unchanged
};

// The coefficient of term 1 of power 2 of lect0301.res, 1.1e4932: its
// product with the coefficient -1.5 of P_3 lies beyond the largest Real80
// (about 1.19e4932).
void OverflowingCoefficient(std::vector<std::string>& powers) {
  ASSERT_EQ(powers[6].substr(0, 10), "    0    0");
  char field[64];
  std::snprintf(field, sizeof field, "%45s", "1.1E4932");
  powers[6].replace(10, 45, field);
}

TEST_F(DamagedInput, DamagedNumberEndsWithItsError) {
  const DamagedNumberCase cases[] = {
      {"a letter after the coefficient of term 3 of order 2", "lect0301.rez",
       [](std::vector<std::string>& zonal) { zonal[4] += "x"; }, 106, Step::Integration, ReadRealOp, 4},
      {"p^60 in term 1 of degree 2, beyond p^53", "lect0201.rep",
       [](std::vector<std::string>& legendre) { legendre[2].replace(0, 5, "   60"); }, 201, Step::SeriesComparison,
       IndexCheck, 2},
      {"a coefficient whose product overflows", "lect0301.res", OverflowingCoefficient, 205, Step::ZonalBuild,
       FloatingPoint, 3},
  };
  for (const DamagedNumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = ReferenceLines(c.file);
    c.damage(lines);
    DamagedRun damaged = RunWithDamagedInput(c.file, JoinCrLf(lines, 0, lines.size()));
    EXPECT_EQ(damaged.run.status, c.status);
    ExpectEndsWithMessage(damaged.run, Message(c.status, c.step, c.operation));
    for (int i = 0; i < c.filesBefore; ++i) EXPECT_TRUE(damaged.file[i] == CompleteRun().file[i]) << kFiles[i];
  }
}

TEST(BreakKey, InMidRunEndsWithStatus255AndNoMessage) {
  // A log that is a FIFO without a reader holds the program at step 5; the
  // key comes once the table of step 3 is complete, long after the handlers.
  CompleteRun();
  ScratchDirectory scratch;
  ASSERT_EQ(mkfifo("probmain.txt", 0666), 0);
  auto tableComplete = [] { return ReadWholeFile("lect0201.res") == ReferenceFile("lect0201.res"); };
  ProgramOutcome run = RunProgram(scratch.path(), RunSettings{false, tableComplete});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.output, "");
  ExpectFilesOfEarlierSteps({"lect0201.res"}, {"lect0201.rez", "lect0201.rep", "lect0301.res"});
}

}  // namespace
