// Text channels over the platform's files: buffered output written out when
// full, at close and (for devices) at every line end; read-ahead in large
// blocks; the null device "NUL" kept inside the program.
#include "textio/channel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textio/fatal.h"
#include "textio/format.h"
#include "textio/parse_memory.h"

TextChannel Screen;
TextChannel LogFile;
TextChannel ResultFile;

namespace {

int ScreenDescriptor = 1;
bool ScreenReady = false;

void PrepareScreen() {
  if (ScreenReady) return;
  ScreenReady = true;
  std::strcpy(Screen.name, "");
  Screen.state = ChannelState::Writing;
  Screen.fd = ScreenDescriptor;
  Screen.isDevice = true;
  Screen.isNull = false;
  Screen.position = 0;
  Screen.end = 0;
}

TextChannel& Ready(TextChannel& channel) {
  if (&channel == &Screen) PrepareScreen();
  return channel;
}

bool NamesNullDevice(const char* name) { return std::strcmp(name, NullDeviceName) == 0; }

// Maps the platform's error of a failed open to the system's error numbers
// (docs/numbers.md, "Error numbers").
int OpenErrorNumber(int error, bool forReading) {
  switch (error) {
    case ENOENT: return forReading ? FileNotFound : PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return PathNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    default: return AccessDenied;
  }
}

// ENOENT on reading means a missing file only when the directory exists.
int MissingFileNumber(const char* name) {
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) return FileNotFound;
  char directory[ChannelNameCapacity + 1];
  std::size_t length = static_cast<std::size_t>(slash - name);
  if (length == 0) return FileNotFound;
  std::memcpy(directory, name, length);
  directory[length] = 0;
  struct stat info;
  if (stat(directory, &info) != 0 || !S_ISDIR(info.st_mode)) return PathNotFound;
  return FileNotFound;
}

void ResetBuffer(TextChannel& channel) {
  channel.position = 0;
  channel.end = 0;
  channel.atEnd = false;
}

void OpenNullDevice(TextChannel& channel, ChannelState state) {
  NameChannel(channel, NullDeviceName);
  channel.fd = -1;
  channel.isNull = true;
  channel.isDevice = true;
  channel.state = state;
  ResetBuffer(channel);
  if (state == ChannelState::Reading) channel.atEnd = true;
}

// Opens for writing; returns the error number of a failure, 0 on success,
// and in platformError the platform's cause of a failure.
int TryOpenForWriting(TextChannel& channel, const char* name, int& platformError) {
  platformError = ENOENT;  // the platform's word for an empty name
  if (channel.state != ChannelState::Closed) CloseChannel(channel);
  NameChannel(channel, name);
  if (name[0] == 0) return ChannelWithoutName;
  ForgetParsedFile(channel.name);
  if (NamesNullDevice(name)) {
    OpenNullDevice(channel, ChannelState::Writing);
    return 0;
  }
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    platformError = errno;
    return OpenErrorNumber(platformError, false);
  }
  struct stat info;
  bool device = fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
  channel.fd = fd;
  channel.isNull = false;
  channel.isDevice = device;
  channel.state = ChannelState::Writing;
  ResetBuffer(channel);
  return 0;
}

void WriteOut(TextChannel& channel) {
  if (channel.end == 0) return;
  if (channel.isNull) {
    channel.end = 0;
    return;
  }
  int done = 0;
  while (done < channel.end) {
    ssize_t n = write(channel.fd, channel.buffer + done, static_cast<std::size_t>(channel.end - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      channel.end = 0;
      FatalError(DiskWriteFailed, OpWrite);
    }
    done += static_cast<int>(n);
  }
  channel.end = 0;
}

void RequireWriting(TextChannel& channel) {
  if (channel.state != ChannelState::Writing) FatalError(ChannelNotOpenForWriting, OpWrite);
}

// Short texts (most fields are under 17 characters) are copied by two
// overlapping words instead of a call of memcpy.
[[gnu::always_inline]] inline void CopyShort(unsigned char* to, const char* from, int length) {
  if (length >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + length - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + length - 8, &tail, 8);
  } else if (length >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + length - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + length - 4, &tail, 4);
  } else {
    for (int i = 0; i < length; ++i) to[i] = static_cast<unsigned char>(from[i]);
  }
}

void PutBytesAcrossWrites(TextChannel& channel, const char* bytes, int length) {
  while (length > 0) {
    int room = ChannelBufferSize - channel.end;
    if (room == 0) {
      WriteOut(channel);
      room = ChannelBufferSize;
    }
    int n = length < room ? length : room;
    std::memcpy(channel.buffer + channel.end, bytes, static_cast<std::size_t>(n));
    channel.end += n;
    bytes += n;
    length -= n;
  }
}

[[gnu::always_inline]] inline void PutBytes(TextChannel& channel, const char* bytes, int length) {
  if (length <= 16 && ChannelBufferSize - channel.end >= length) {
    CopyShort(channel.buffer + channel.end, bytes, length);
    channel.end += length;
    return;
  }
  PutBytesAcrossWrites(channel, bytes, length);
}

// The number of decimal digits of v below 10^9 (1 for zero).
inline int DecimalDigitCount(unsigned v) {
  int n = 1;
  for (unsigned bound = 10; n < 9 && v >= bound; bound *= 10) ++n;
  return n;
}

void PutBlanks(TextChannel& channel, int count) {
  static const char blanks[64] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (count > 0) {
    int n = count < 64 ? count : 64;
    PutBytes(channel, blanks, n);
    count -= n;
  }
}

// ---- The kept parse of a file read (textio/parse_memory.h)

// Compares the whole file, block by block through the channel's buffer,
// with the bytes kept; a read that fails counts as a difference.
bool SameBytes(TextChannel& channel, const ParseRecord& record) {
  std::uint64_t compared = 0;
  for (;;) {
    ssize_t n = read(channel.fd, channel.buffer, ChannelBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return compared == record.byteCount;
    if (compared + static_cast<std::uint64_t>(n) > record.byteCount) return false;
    if (std::memcmp(channel.buffer, record.bytes + compared, static_cast<std::size_t>(n)) != 0) return false;
    compared += static_cast<std::uint64_t>(n);
  }
}

// A regular file of `size` bytes has been opened for reading: the whole
// file is read and compared with the bytes of an earlier parse of that
// name; on equality the channel replays that parse, otherwise it reads the
// file afresh from its first byte and keeps the new parse.
void AttachKeptParse(TextChannel& channel, std::int64_t size) {
  ParseHold& hold = channel.parse;
  // A parse still attached (the channel was given up without closing) is let go.
  if (hold.record != nullptr) StopKeepingParse(hold);
  hold = ParseHold{};
  if (!MayKeepParseOf(size)) return;
  ParseRecord* kept = KeptParseNamed(channel.name);
  if (kept != nullptr) {
    if (kept->users > 0 && !kept->complete) return;  // being kept by another channel
    if (kept->complete && SameBytes(channel, *kept)) {
      StartReplay(hold, kept);
      channel.position = 0;
      channel.end = 0;
      channel.atEnd = true;
      return;
    }
    if (!RewindForReading(channel)) return;
    if (kept->users > 0) return;  // replayed elsewhere: this reading is not kept
    DiscardParse(kept);
  }
  StartKeepingParse(hold, channel.name, size);
}

}  // namespace

void NameChannel(TextChannel& channel, const char* name) {
  std::size_t length = std::strlen(name);
  if (length > static_cast<std::size_t>(ChannelNameCapacity)) length = ChannelNameCapacity;
  std::memcpy(channel.name, name, length);
  channel.name[length] = 0;
}

TextChannel::~TextChannel() {
  DetachKeptParse(*this);
  if (fd >= 0 && this != &Screen) close(fd);
}

void OpenForWriting(TextChannel& channel, const char* name) {
  int platformError = 0;
  int error = TryOpenForWriting(Ready(channel), name, platformError);
  if (error != 0) FatalError(error, OpOpenForWriting);
}

namespace {

void OpenNamedForReading(TextChannel& channel, std::uint16_t operation) {
  if (channel.name[0] == 0) FatalError(ChannelWithoutName, operation);
  if (NamesNullDevice(channel.name)) {
    OpenNullDevice(channel, ChannelState::Reading);
    return;
  }
  int fd = open(channel.name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int error = errno == ENOENT ? MissingFileNumber(channel.name) : OpenErrorNumber(errno, true);
    FatalError(error, operation);
  }
  struct stat info;
  bool known = fstat(fd, &info) == 0;
  if (known && S_ISDIR(info.st_mode)) {
    close(fd);
    FatalError(AccessDenied, operation);
  }
  channel.fd = fd;
  channel.isNull = false;
  channel.isDevice = false;
  channel.state = ChannelState::Reading;
  ResetBuffer(channel);
  if (known && S_ISREG(info.st_mode)) AttachKeptParse(channel, info.st_size);
}

}  // namespace

void OpenForReading(TextChannel& channel, const char* name) {
  if (channel.state != ChannelState::Closed) CloseChannel(channel);
  NameChannel(channel, name);
  OpenNamedForReading(channel, OpOpenForReading);
}

void ReopenForReading(TextChannel& channel) {
  if (channel.state != ChannelState::Closed) CloseChannel(channel);
  OpenNamedForReading(channel, OpReopenForReading);
}

// The rest of the file, which the parse did not need, completes its bytes.
void DetachKeptParse(TextChannel& channel) {
  ParseHold& hold = channel.parse;
  if (hold.record == nullptr) return;
  bool whole = channel.atEnd;
  if (!hold.replaying && !hold.record->complete) {
    // A failure to keep the bytes lets the hold go (the parse is given up).
    while (!whole && hold.record != nullptr) {
      unsigned char* room = RoomForFileBytes(hold, ChannelBufferSize);
      if (room == nullptr) break;
      ssize_t n = read(channel.fd, room, ChannelBufferSize);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) whole = true;
      KeptFileBytesAdded(hold, static_cast<int>(n));
    }
  }
  LetGoOfHold(hold, whole);
}

bool RewindForReading(TextChannel& channel) {
  channel.position = 0;
  channel.end = 0;
  channel.atEnd = false;
  return lseek(channel.fd, 0, SEEK_SET) == 0;
}

void CloseChannel(TextChannel& channel) {
  Ready(channel);
  if (channel.state == ChannelState::Closed) FatalError(ChannelNotOpen, OpCloseChannel);
  if (channel.state == ChannelState::Writing) WriteOut(channel);
  DetachKeptParse(channel);
  if (channel.fd >= 0 && &channel != &Screen) {
    int fd = channel.fd;
    channel.fd = -1;
    channel.state = ChannelState::Closed;
    if (close(fd) != 0 && errno != EINTR) FatalError(DiskWriteFailed, OpCloseChannel);
  }
  channel.state = ChannelState::Closed;
  ResetBuffer(channel);
}

namespace {

// The fallback keeps the run going, so the user is told on standard error
// which text is lost and why: "seminar: cannot create NAME: REASON; its text
// is discarded". Screen, files and exit status are the same as without it.
void SayDiscarded(const char* name, int platformError) {
  char line[ChannelNameCapacity + 160];
  int length = std::snprintf(line, sizeof line, "seminar: cannot create %s: %s; its text is discarded\n", name,
                             std::strerror(platformError));
  if (length <= 0) return;
  std::size_t size =
      static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length) : sizeof line - 1;
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(2, line + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void OpenWithFallback(TextChannel& channel, const char* name) {
  int platformError = 0;
  if (TryOpenForWriting(channel, name, platformError) == 0) return;
  SayDiscarded(channel.name, platformError);
  OpenNullDevice(channel, ChannelState::Writing);
}

}  // namespace

void OpenLogFile(const char* name) { OpenWithFallback(LogFile, name); }
void OpenResultFile(const char* name) { OpenWithFallback(ResultFile, name); }
void CloseLogFile() { CloseChannel(LogFile); }
void CloseResultFile() { CloseChannel(ResultFile); }

void WriteText(TextChannel& channel, const char* text, int width) {
  RequireWriting(Ready(channel));
  int length = static_cast<int>(std::strlen(text));
  if (width > length) PutBlanks(channel, width - length);
  PutBytes(channel, text, length);
}

void WriteChar(TextChannel& channel, char c, int width) {
  RequireWriting(Ready(channel));
  if (width > 1) PutBlanks(channel, width - 1);
  PutBytes(channel, &c, 1);
}

void WriteInteger(TextChannel& channel, std::int64_t value, int width) {
  RequireWriting(Ready(channel));
  // The common field: a value below 10^9 in at most 32 columns, written in place.
  constexpr int Room = 32;
  if (value > -1000000000 && value < 1000000000 && width <= Room && ChannelBufferSize - channel.end >= Room) {
    unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
    int n = DecimalDigitCount(magnitude);
    int length = n + (value < 0 ? 1 : 0);
    unsigned char* at = channel.buffer + channel.end;
    int blanks = width > length ? width - length : 0;
    std::memset(at, ' ', Room);  // the digits are written over the blanks beyond the field's
    if (value < 0) at[blanks] = '-';
    // The digits from the last one back, each in its place.
    unsigned char* last = at + blanks + length - 1;
    do {
      *last-- = static_cast<unsigned char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    channel.end += blanks + length;
    return;
  }
  char digits[24];
  int length = 0;
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char reversed[24];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[length++] = '-';
  while (n > 0) digits[length++] = reversed[--n];
  if (width > length) PutBlanks(channel, width - length);
  PutBytes(channel, digits, length);
}

void WriteReal(TextChannel& channel, Real80 x, int width, int decimals) {
  RequireWriting(Ready(channel));
  // With room for the longest text (and its terminating 0) it is formatted in place.
  if (ChannelBufferSize - channel.end > 256) {
    channel.end +=
        FormatRealInto(x, width, decimals < 0 ? 0 : decimals, reinterpret_cast<char*>(channel.buffer + channel.end));
    return;
  }
  char text[256];
  int length = FormatRealInto(x, width, decimals < 0 ? 0 : decimals, text);
  PutBytes(channel, text, length);
}

void WriteLineEnd(TextChannel& channel) {
  RequireWriting(Ready(channel));
  PutBytes(channel, "\r\n", 2);
  if (channel.isDevice) WriteOut(channel);
}

void FlushChannel(TextChannel& channel) {
  Ready(channel);
  if (channel.state == ChannelState::Writing) WriteOut(channel);
}

void BindScreen(int fd) {
  PrepareScreen();
  Screen.end = 0;
  ScreenDescriptor = fd;
  Screen.fd = fd;
  Screen.state = ChannelState::Writing;
}

void ResetGlobalChannels() {
  for (TextChannel* channel : {&LogFile, &ResultFile}) {
    DetachKeptParse(*channel);
    if (channel->fd >= 0) close(channel->fd);
    channel->fd = -1;
    channel->state = ChannelState::Closed;
    channel->isNull = false;
    channel->isDevice = false;
    channel->name[0] = 0;
    ResetBuffer(*channel);
  }
  PrepareScreen();
  Screen.end = 0;
  Screen.state = ChannelState::Writing;
}
