// seminar-plots refusing what it cannot read: a FIFO, a directory or a file
// beyond its bound in the place of the protocol or of the errors table, each
// in one message on stderr with the program's name and status 2, nothing
// drawn; a hostile folder name escaped in the message.
#include <gtest/gtest.h>

#include <string>

#include "common/refused_inputs.h"
#include "plots/errors_table.h"
#include "plots/plots_program.h"
#include "plots_test_support.h"
#include "results/result_text.h"

namespace {

struct Case {
  RefusedInput input;
  bool protocol;  // else the errors table
};

// The protocol's bound is that of every file of a run, 16 MiB; the table's 8 MiB.
const Case Cases[] = {
    {{"the protocol as a FIFO", RefusedKind::Fifo, "a FIFO, not a regular file"}, true},
    {{"the protocol as a directory", RefusedKind::Directory, "a directory, not a regular file"},
     true},
    {{"the protocol of 16 MiB and a byte", RefusedKind::Oversized,
      "16777217 bytes, more than any run writes (the bound is 16 MiB)"},
     true},
    {{"the table as a FIFO", RefusedKind::Fifo, "a FIFO, not a regular file"}, false},
    {{"the table as a directory", RefusedKind::Directory, "a directory, not a regular file"},
     false},
    {{"the table of 8 MiB and a byte", RefusedKind::Oversized,
      "8388609 bytes, more than the bound of 8388608 bytes"},
     false},
};

TEST(PlotsRefusal, AnInputTheReadingRuleRefusesIsOneMessageWithStatusTwoAndNothingDrawn) {
  static_assert(MaxErrorsTableBytes == std::size_t{8} << 20 && MaxResultFileBytes == std::size_t{16}
                                                                                         << 20);
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.input.name);
    ScratchFolder scratch;
    const std::string protocol = scratch.File("probmain.txt"), table = scratch.File("errors.txt");
    WriteWholeFile(protocol, FixtureProtocol());
    WriteWholeFile(table, ErrorsFixture());
    const std::string& refused = c.protocol ? protocol : table;
    PutRefusedInput(c.input.kind, refused,
                    (c.protocol ? MaxResultFileBytes : MaxErrorsTableBytes) + 1);
    const ProgramOutcome run = RunPlots({scratch.path(), "--errors", table}, TestPath());
    ExpectOneMessage(run, ProtocolMissing, "seminar-plots",
                     std::string(c.protocol ? "no protocol: " : "no errors table: ") + refused +
                         ": " + c.input.why);
    EXPECT_FALSE(FileExists(scratch.File("plots")));
  }
}

TEST(PlotsRefusal, AHostileFolderNameIsShownEscapedInTheMessage) {
  ScratchFolder scratch;
  const std::string folder = scratch.File(HostileName);
  PutRefusedInput(RefusedKind::Directory, folder, 0);
  PutRefusedInput(RefusedKind::Fifo, folder + "/probmain.txt", 0);
  ExpectOneMessage(RunPlots(folder, TestPath()), ProtocolMissing, "seminar-plots",
                   "no protocol: " + scratch.File(HostileNameShown) +
                       "/probmain.txt: a FIFO, not a regular file");
  ExpectOneMessage(RunPlots(folder + "/none", TestPath()), ProtocolMissing, "seminar-plots",
                   "no protocol: " + scratch.File(HostileNameShown) + "/none is not a directory");
  // A misused command line quotes the argument escaped too.
  ExpectOneMessage(RunPlots({scratch.path(), HostileName}, TestPath()), UsageError, "seminar-plots",
                   "unexpected argument '" + HostileNameShown + "'");
}

}  // namespace
