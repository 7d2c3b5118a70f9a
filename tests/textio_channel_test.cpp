// Text channels: names that stay attached, CR LF line ends, the fields of
// the output notation, the null device and its fallback, and the fatal message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/test_support.h"
#include "textio/channel.h"
#include "textio/fatal.h"
#include "textio/reading.h"

namespace {

// Tests share this one channel, so its name and state outlast each of them. A test must leave it
// closed, and one that needs a channel without a name has to clear the name itself.
TextChannel Channel;

// The channel is closed before the file is read because output may still wait in its buffer. The
// parameter is a plain function pointer, so a lambda passed here cannot capture anything.
std::string WrittenBy(void (*write)(TextChannel&)) {
  OpenForWriting(Channel, "out.txt");
  write(Channel);
  CloseChannel(Channel);
  return ReadWholeFile("out.txt");
}

TEST(Fields, TextCharIntegerAndLineEnd) {
  ScratchDirectory scratch;
  // A width is a minimum: "ab" in 5 columns gets three blanks in front, while "long text" in 3
  // columns is written whole. Likewise 'z' gets nine blanks, -42 gets three, and 123456 in 2
  // columns is not cut.
  EXPECT_EQ(WrittenBy([](TextChannel& c) {
              WriteText(c, "ab", 5);
              WriteText(c, "long text", 3);
              WriteChar(c, 'z', 10);
              WriteChar(c, 'y', 0);
              WriteInteger(c, -42, 6);
              WriteInteger(c, 123456, 2);
              WriteInteger(c, 0, 1);
              WriteLineEnd(c);
            }),
            "   ablong text         zy   -421234560\r\n");
}

TEST(Channels, NameStaysAttachedAndReopenRewinds) {
  ScratchDirectory scratch;
  OpenForWriting(Channel, "data.txt");
  WriteText(Channel, "7 8");
  WriteLineEnd(Channel);
  CloseChannel(Channel);
  // Closing keeps the name, which is how the reopening below finds the file without being given a
  // path.
  EXPECT_STREQ(Channel.name, "data.txt");
  ReopenForReading(Channel);
  EXPECT_EQ(ReadInteger(Channel), 7);
  ReopenForReading(Channel);  // an open channel is closed and read again from the start
  EXPECT_EQ(ReadInteger(Channel), 7);
  EXPECT_EQ(ReadInteger(Channel), 8);
  CloseChannel(Channel);
  EXPECT_EQ(Channel.state, ChannelState::Closed);
}

TEST(Channels, ResultFileFallsBackToTheNullDevice) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("lect0201.res");  // cannot be created as a file
  OpenResultFile("lect0201.res");
  EXPECT_STREQ(ResultFile.name, "NUL");
  WriteText(ResultFile, "discarded");
  WriteLineEnd(ResultFile);
  CloseResultFile();
  // Reading the null device back meets the end of data at once, so nothing of the discarded line
  // was kept.
  ReopenForReading(ResultFile);
  EXPECT_TRUE(AtEndOfData(ResultFile));
  CloseResultFile();
  // Here the directory is missing, a different cause from the one above, and the log file falls
  // back in the same way.
  OpenLogFile("nodir/probmain.txt");
  EXPECT_STREQ(LogFile.name, "NUL");
  CloseLogFile();
}

TEST(Channels, StateErrors) {
  ScratchDirectory scratch;
  TextChannel& c = Channel;
  // An empty name makes the channel look as if it had never been attached. Without this line a
  // name left by an earlier test would still be there, and reopening would not give the expected
  // number.
  c.name[0] = 0;
  EXPECT_EQ(FatalNumberOf([&] { ReopenForReading(c); }), ChannelWithoutName);
  EXPECT_EQ(FatalNumberOf([&] { CloseChannel(c); }), ChannelNotOpen);
  EXPECT_EQ(FatalNumberOf([&] { WriteText(c, "x"); }), ChannelNotOpenForWriting);
  // The plain open has no fallback: the missing directory that sends the log file to the null
  // device is a fatal error here.
  EXPECT_EQ(FatalNumberOf([&] { OpenForWriting(c, "nodir/x.txt"); }), PathNotFound);
  EXPECT_EQ(FatalNumberOf([&] { OpenForWriting(c, "."); }), AccessDenied);
  WriteWholeFile("in.txt", "1\r\n");
  OpenForReading(c, "in.txt");
  // The channel is open this time, but for reading, and writing gives the same number as on a
  // closed channel.
  EXPECT_EQ(FatalNumberOf([&] { WriteLineEnd(c); }), ChannelNotOpenForWriting);
  CloseChannel(c);
}

TEST(Channels, FullDiskIsAFailedWrite) {
  ScratchDirectory scratch;
  // This device can be opened but refuses every write as if the disk were full, so the error has
  // to come from writing and not from opening.
  std::filesystem::create_symlink("/dev/full", "lect0201.res");
  OpenResultFile("lect0201.res");
  WriteText(ResultFile, "x");
  EXPECT_EQ(FatalNumberOf([] { WriteLineEnd(ResultFile); }), DiskWriteFailed);
}

TEST(Channels, DiskOutputIsWrittenOutAtCloseAndAtAFatalError) {
  ScratchDirectory scratch;
  OpenLogFile("probmain.txt");
  WriteText(LogFile, "pending line");
  WriteLineEnd(LogFile);
  EXPECT_EQ(ReadWholeFile("probmain.txt"), "");  // still in the buffer
  // The log is never closed in this test, so the text found afterwards was written out by the
  // fatal error itself.
  EXPECT_EQ(FatalNumberOf([] { FatalError(RangeError, OpIndexCheck); }), RangeError);
  EXPECT_EQ(ReadWholeFile("probmain.txt"), "pending line\r\n");
}

TEST(Screen, LinesEndWithCrLfAndAreWrittenAtOnce) {
  ScratchDirectory scratch;
  ScreenCapture screen;
  WriteText(Screen, "power is");
  WriteInteger(Screen, 1, 4);
  WriteLineEnd(Screen);
  EXPECT_EQ(screen.Text(), "power is   1\r\n");
}

TEST(FatalMessage, NumberAndLocation) {
  char text[64];
  FormatFatalMessage(FatalErrorSignal{2, 15, OpOpenForReading}, text, sizeof text);
  EXPECT_STREQ(text, "Runtime error 002 at 000F:0001.\r\n");
  FormatFatalMessage(FatalErrorSignal{201, 0x1B, OpIndexCheck}, text, sizeof text);
  EXPECT_STREQ(text, "Runtime error 201 at 001B:000C.\r\n");
  // Every hexadecimal digit of both groups, and the length of the 33 characters.
  EXPECT_EQ(FormatFatalMessage(FatalErrorSignal{207, 0xABCD, 0xEF09}, text, sizeof text), 33);
  EXPECT_STREQ(text, "Runtime error 207 at ABCD:EF09.\r\n");
}

// The message is formed by hand (the floating-point handler forms it too):
// a buffer too short for it keeps its first capacity - 1 characters and a 0.
TEST(FatalMessage, CutToItsCapacity) {
  char text[16];
  EXPECT_EQ(FormatFatalMessage(FatalErrorSignal{205, 1, OpFloatingPoint}, text, 16), 15);
  EXPECT_STREQ(text, "Runtime error 2");
  EXPECT_EQ(FormatFatalMessage(FatalErrorSignal{205, 1, OpFloatingPoint}, text, 1), 0);
  EXPECT_STREQ(text, "");
}

}  // namespace
