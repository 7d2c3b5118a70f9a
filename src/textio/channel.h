// Text channels: the screen, the protocol log, the results file and the
// stages' own readers; CR LF line ends, code 26 as end of data, the null device.
#pragma once

#include <cstdint>

#include "textio/parse_hold.h"
#include "textio/real80.h"

enum class ChannelState : std::uint8_t { Closed, Reading, Writing };

inline constexpr int ChannelNameCapacity = FileNameCapacity;
inline constexpr int ChannelBufferSize = 1 << 16;  // read-ahead / pending output
inline constexpr char NullDeviceName[] = "NUL";

struct TextChannel {
  char name[ChannelNameCapacity + 1] = {};  // stays attached after closing
  ChannelState state = ChannelState::Closed;
  int fd = -1;            // -1 for the null device
  bool isDevice = false;  // screen or null device: written out at every line end
  bool isNull = false;
  bool atEnd = false;  // reading: the file has no more bytes beyond the buffer
  int position = 0;    // next byte in buffer
  int end = 0;         // bytes in buffer
  // Reading: the parse of this file being kept or replayed.
  ParseHold parse;
  alignas(4096) unsigned char buffer[ChannelBufferSize];

  TextChannel() = default;
  TextChannel(const TextChannel&) = delete;
  TextChannel& operator=(const TextChannel&) = delete;
  ~TextChannel();  // a channel left open by a FatalError gives its file back
};

extern TextChannel Screen;
extern TextChannel LogFile;
extern TextChannel ResultFile;

// The one place a channel's name is set: at opening, or for a closed channel
// that ReopenForReading is to open later. Cut to ChannelNameCapacity characters.
void NameChannel(TextChannel& channel, const char* name);
void OpenForWriting(TextChannel& channel, const char* name);
void OpenForReading(TextChannel& channel, const char* name);
void ReopenForReading(TextChannel& channel);
void CloseChannel(TextChannel& channel);
// A channel reading a file starts again from its first byte, with an empty
// buffer; false when the file cannot be rewound.
bool RewindForReading(TextChannel& channel);
// The channel lets go of the kept parse of the file it reads (at closing,
// and for a channel given up): a parse being kept is completed with the rest
// of the file's bytes.
void DetachKeptParse(TextChannel& channel);

// OpenForWriting with the fallback to the null device "NUL", which is said
// in one line on standard error.
void OpenLogFile(const char* name);
void OpenResultFile(const char* name);
void CloseLogFile();
void CloseResultFile();

// Output notation: a literal or T(s,w); C(c,w); I(w); F(w,d); NL. No channel
// is written in E(w): that form is the number formats' (textio/format.h),
// from which the orbit checks cut their short form.
void WriteText(TextChannel& channel, const char* text, int width = 0);
void WriteChar(TextChannel& channel, char c, int width);
void WriteInteger(TextChannel& channel, std::int64_t value, int width);
void WriteReal(TextChannel& channel, Real80 x, int width, int decimals);  // F(w,d)
void WriteLineEnd(TextChannel& channel);

// Writes out pending output without closing (used before a fatal message).
void FlushChannel(TextChannel& channel);

// The screen normally writes to standard output; a test may send it to
// another descriptor. ResetGlobalChannels closes LogFile and ResultFile
// without writing them out and forgets their names (for tests after a FatalError).
void BindScreen(int fd);
void ResetGlobalChannels();
