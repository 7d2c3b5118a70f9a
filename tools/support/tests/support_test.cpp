// The shared reading rule and text escapes: each kind of file refused before
// it is read, the bound on what is read, the escapes of untrusted bytes in a
// message and the UTF-8 rule for JSON, against hand-made bytes; the message
// line, the whole-file write, relative paths and numbers read whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "support/bounded_file.h"
#include "common/test_files.h"
#include "support/message_text.h"
#include "support/program_messages.h"
#include "support/relative_path.h"
#include "support/utf8_text.h"
#include "support/whole_number.h"
#include "support/written_file.h"

namespace {

struct Counted {
  std::size_t calls = 0, bytes = 0;
};

BoundedRead CountedRead(const std::string& path, std::size_t bound, Counted& counted) {
  return ReadFileInChunks(path, bound, [&](std::string_view chunk) {
    ++counted.calls;
    counted.bytes += chunk.size();
    return true;
  });
}

TEST(BoundedFile, EveryFileThatIsNotRegularIsRefusedBeforeItIsRead) {
  ScratchFolder folder;
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    BoundedReadStatus status;
    const char* what;
  };
  const Case cases[] = {
      {folder.path(), BoundedReadStatus::NotRegular, ": a directory, not a regular file"},
      {fifo, BoundedReadStatus::NotRegular, ": a FIFO, not a regular file"},
      {"/dev/zero", BoundedReadStatus::NotRegular, ": a character device, not a regular file"},
      {"/dev/null", BoundedReadStatus::NotRegular, ": a character device, not a regular file"},
      {folder.File("absent"), BoundedReadStatus::CannotRead, ": cannot read: No such file or directory"},
  };
  for (const Case& c : cases) {
    Counted counted;
    const BoundedRead read = CountedRead(c.path, 1 << 16, counted);
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_EQ(read.refusal, c.path + c.what);
    EXPECT_EQ(counted.calls, 0u) << c.path;
    EXPECT_EQ(read.bytes, 0u) << c.path;
  }
}

TEST(BoundedFile, AFileBeyondTheBoundIsRefusedWithoutReadingIt) {
  ScratchFolder folder;
  // A sparse file of 1 GiB: its size alone refuses it.
  const std::string sparse = folder.File("sparse");
  const int descriptor = open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(ftruncate(descriptor, off_t{1} << 30), 0);
  close(descriptor);
  Counted counted;
  BoundedRead read = CountedRead(sparse, 1 << 16, counted);
  EXPECT_EQ(read.status, BoundedReadStatus::TooLarge);
  EXPECT_EQ(read.refusal, sparse + ": 1073741824 bytes, more than the bound of 65536 bytes");
  EXPECT_EQ(counted.calls, 0u);
  // At the bound a file is read whole; one byte more refuses it.
  const std::string exact = folder.File("exact");
  WriteWholeFile(exact, std::string(100, 'x'));
  std::string bytes;
  read = ReadWholeFileWithin(exact, 100, bytes);
  EXPECT_EQ(read.status, BoundedReadStatus::Read);
  EXPECT_EQ(bytes, std::string(100, 'x'));
  EXPECT_TRUE(read.refusal.empty());
  read = ReadWholeFileWithin(exact, 99, bytes);
  EXPECT_EQ(read.status, BoundedReadStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
  // The widest bound reads it too: the byte asked beyond the bound does not wrap around.
  read = ReadWholeFileWithin(exact, SIZE_MAX, bytes);
  EXPECT_EQ(read.status, BoundedReadStatus::Read);
  EXPECT_EQ(bytes.size(), 100u);
}

TEST(BoundedFile, AFileLargerThanItsStatedSizeIsReadOnlyToOneByteBeyondTheBound) {
  // The files of /proc are regular and say they are empty, yet hold text.
  Counted counted;
  const BoundedRead read = CountedRead("/proc/self/status", 64, counted);
  EXPECT_EQ(read.status, BoundedReadStatus::TooLarge);
  EXPECT_EQ(read.bytes, 65u);
  EXPECT_EQ(counted.bytes, 0u);
  EXPECT_EQ(read.refusal, "/proc/self/status: more than 64 bytes, more than the bound of 64 bytes");
}

TEST(BoundedFile, ReadingStopsWhenTheTakerSaysSo) {
  ScratchFolder folder;
  WriteWholeFile(folder.File("long"), std::string(300000, 'y'));
  Counted counted;
  const BoundedRead read = ReadFileInChunks(folder.File("long"), 1 << 20, [&](std::string_view chunk) {
    counted.bytes += chunk.size();
    return false;
  });
  EXPECT_EQ(read.status, BoundedReadStatus::Read);
  EXPECT_EQ(counted.bytes, read.bytes);
  EXPECT_LE(read.bytes, std::size_t{1} << 16);
}

TEST(BoundedFile, ARefusalEscapesTheBytesOfItsPath) {
  Counted counted;
  const BoundedRead read = CountedRead(std::string("/nonexistent/a\nb\xFF"), 10, counted);
  EXPECT_EQ(read.refusal, "/nonexistent/a\\x0Ab\\xFF: cannot read: No such file or directory");
}

TEST(MessageText, ControlBytesAndBytesOutsideUtf8AreEscapedAndTheRestKept) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"tab\tline\r\nend", "tab\\x09line\\x0D\\x0Aend"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"\xC2\x85 next line (C1)", "\\xC2\\x85 next line (C1)"},
      {"\xCE\xA9 \xE2\x82\xAC \xF0\x9F\x9B\xB0", "\xCE\xA9 \xE2\x82\xAC \xF0\x9F\x9B\xB0"},
      {"bad \xFF\xFE", "bad \\xFF\\xFE"},
      {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
      {"cut \xE2\x82", "cut \\xE2\\x82"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {"back\\slash", "back\\slash"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(EscapedForMessage(text), expected) << expected;
    // Escaping once more changes nothing: a message may be escaped whole after its parts.
    EXPECT_EQ(EscapedForMessage(expected), expected) << expected;
  }
}

TEST(MessageText, ALongTextIsCutBetweenCharactersWithItsLength) {
  const std::string line(100000000, 'z');
  const std::string shown = EscapedForMessage(line);
  EXPECT_EQ(shown, std::string(200, 'z') + "... (100000000 bytes)");
  // A character of two bytes that would cross the cut is left out whole, and so is an escape.
  EXPECT_EQ(EscapedForMessage("ab\xCE\xA9", 3), "ab... (4 bytes)");
  EXPECT_EQ(EscapedForMessage("ab\n", 4), "ab... (3 bytes)");
  EXPECT_EQ(EscapedForMessage("ab\n", 6), "ab\\x0A");
}

TEST(Utf8Text, TheWellFormedSequencesAreThoseOfTheStandardsTable) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"A", 1},
      {"\x7F", 1},
      {"\xC2\x80", 2},
      {"\xDF\xBF", 2},
      {"\xC1\xBF", 0},  // overlong
      {"\xE0\xA0\x80", 3},
      {"\xE0\x9F\xBF", 0},  // overlong
      {"\xED\x9F\xBF", 3},
      {"\xED\xA0\x80", 0},  // a surrogate
      {"\xEF\xBF\xBF", 3},
      {"\xF0\x90\x80\x80", 4},
      {"\xF0\x8F\xBF\xBF", 0},  // overlong
      {"\xF4\x8F\xBF\xBF", 4},
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\x80", 0},          // a continuation byte alone
      {"\xE2\x82", 0},      // cut short
      {"\xE2\x28\xA1", 0},  // a second byte out of range
  };
  for (const auto& [bytes, length] : cases) EXPECT_EQ(Utf8SequenceLength(bytes, 0), length) << EscapedForMessage(bytes);
}

TEST(Utf8Text, AnyTextIsMadeValidWithItsBadBytesEscaped) {
  EXPECT_EQ(ValidUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(ValidUtf8("dir\xFF/\xC3"), "dir\\xFF/\\xC3");
  EXPECT_EQ(ValidUtf8(std::string("a\0b\n", 4)), std::string("a\0b\n", 4));
  std::string every;
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  EXPECT_TRUE(IsValidUtf8(ValidUtf8(every + every)));
  EXPECT_FALSE(IsValidUtf8(every));
}

TEST(ProgramMessages, AMessageLineIsTheProgramsNameAndTheMessageEscapedWhole) {
  EXPECT_EQ(MessageLine("seminar-plots", "no protocol"), "seminar-plots: no protocol");
  // A file name that would end the line and colour the terminal stays on its line, shown.
  EXPECT_EQ(MessageLine("seminar-verify", "out\n\x1B[2Jx/probmain.txt: cannot read"),
            "seminar-verify: out\\x0A\\x1B[2Jx/probmain.txt: cannot read");
  // A part escaped where it was put in stays as it is.
  const std::string escaped = EscapedForMessage("a\tb");
  EXPECT_EQ(MessageLine("p", escaped + ": x"), "p: a\\x09b: x");
  // However long the message, the line stays within the bound, its length said.
  const std::string line = MessageLine("p", std::string(5000, 'q'));
  EXPECT_EQ(line, "p: " + std::string(MessageLineBytes, 'q') + "... (5000 bytes)");
}

TEST(WrittenFile, AFileIsWrittenWholeOrTheReasonIsGiven) {
  ScratchFolder folder;
  const std::string path = folder.File("table");
  WriteWholeFile(path, std::string(1000, 'o'));
  std::string reason;
  // Written anew: the longer old content is gone, NUL bytes are kept.
  ASSERT_TRUE(WriteWholeFileAnew(path, std::string_view("n\0w", 3), &reason));
  EXPECT_EQ(ReadWholeFile(path), std::string("n\0w", 3));
  EXPECT_FALSE(WriteWholeFileAnew(folder.File("absent/table"), "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(WriteWholeFileAnew(folder.path(), "x", &reason));
  EXPECT_EQ(reason, "Is a directory");
  // A full device fails at the write or the close, never silently.
  EXPECT_FALSE(WriteWholeFileAnew("/dev/full", std::string(1 << 16, 'f'), &reason));
  EXPECT_EQ(reason, "No space left on device");
}

TEST(RelativePath, APathIsGivenRelativeToTheFolderThatLinksIt) {
  ScratchFolder folder;
  ASSERT_EQ(mkdir(folder.File("run").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(folder.File("run/series").c_str(), 0700), 0);
  ASSERT_EQ(symlink(folder.File("run").c_str(), folder.File("link").c_str()), 0);
  struct Case {
    std::string target, folder, expected;
  };
  const Case cases[] = {
      {folder.File("run/plots/index.html"), folder.File("run/series"), "../plots/index.html"},
      {folder.File("run/probmain.txt"), folder.File("run/./plots"), "../probmain.txt"},
      // Through a link the folder is where the link leads.
      {folder.File("run/plots/index.html"), folder.File("link/series"), "../plots/index.html"},
      {folder.File("elsewhere/table.txt"), folder.File("run/plots"), "../../elsewhere/table.txt"},
      {folder.File("run/series"), folder.File("run/series"), "."},
  };
  for (const Case& c : cases) EXPECT_EQ(PathRelativeTo(c.target, c.folder), c.expected) << c.target;
}

TEST(WholeNumber, ANumberMustFillItsWholeTextAndBeFinite) {
  const std::pair<std::string, double> read[] = {
      {"7000", 7000}, {"-0.5", -0.5}, {"1e3", 1000}, {"+2.5E-3", 0.0025}, {"0x1p-2", 0.25}, {"0", 0},
  };
  for (const auto& [text, expected] : read) {
    double value = -1;
    EXPECT_TRUE(ReadWholeNumber(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  const std::string refused[] = {
      "",    " 7000", "\t1",       "7000 ", "7000km", "1e",     "1,5",
      "inf", "nan",   "-infinity", "1e999", "1e-400", "4e-320", std::string("1\0", 2),
      "--1", ".",
  };
  for (const std::string& text : refused) {
    double value = 0;
    EXPECT_FALSE(ReadWholeNumber(text, value)) << EscapedForMessage(text);
  }
  // A view into a longer text is read only as far as the view goes.
  const std::string_view within = std::string_view("12345").substr(0, 2);
  double value = 0;
  ASSERT_TRUE(ReadWholeNumber(within, value));
  EXPECT_EQ(value, 12);
}

}  // namespace
