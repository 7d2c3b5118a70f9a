// The reading rule on POSIX calls: stat for the kind and size of the file
// before it is opened, open without blocking and without a controlling
// terminal, fstat on the descriptor, then read() within the bound.
#include "bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "message_text.h"

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

BoundedRead Refused(BoundedReadStatus status, const std::string& path, const std::string& what, std::size_t bytes = 0) {
  BoundedRead read;
  read.status = status;
  read.bytes = bytes;
  read.refusal = EscapedForMessage(path) + ": " + what;
  return read;
}

BoundedRead NotRegular(const std::string& path, mode_t mode) {
  return Refused(BoundedReadStatus::NotRegular, path, std::string(KindOf(mode)) + ", not a regular file");
}

// `grown`: the size was found by reading past the bound, not by stat.
BoundedRead TooLarge(const std::string& path, std::size_t bytes, std::size_t bound, bool grown) {
  return Refused(BoundedReadStatus::TooLarge, path,
                 (grown ? "more than " + std::to_string(bound) : std::to_string(bytes)) +
                     " bytes, more than the bound of " + std::to_string(bound) + " bytes",
                 bytes);
}

BoundedRead CannotRead(const std::string& path, int error) {
  return Refused(BoundedReadStatus::CannotRead, path, std::string("cannot read: ") + std::strerror(error));
}

}  // namespace

BoundedRead ReadFileInChunks(const std::string& path, std::size_t bound,
                             const std::function<bool(std::string_view)>& take) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return CannotRead(path, errno);
  if (!S_ISREG(info.st_mode)) return NotRegular(path, info.st_mode);
  if (static_cast<std::uintmax_t>(info.st_size) > bound)
    return TooLarge(path, static_cast<std::size_t>(info.st_size), bound, false);
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return CannotRead(path, errno);
  struct Closer {
    int descriptor;
    ~Closer() { close(descriptor); }
  } closer{descriptor};
  // The name may have been given to another file between stat and open.
  if (fstat(descriptor, &info) != 0) return CannotRead(path, errno);
  if (!S_ISREG(info.st_mode)) return NotRegular(path, info.st_mode);
  if (static_cast<std::uintmax_t>(info.st_size) > bound)
    return TooLarge(path, static_cast<std::size_t>(info.st_size), bound, false);
  BoundedRead read;
  read.status = BoundedReadStatus::Read;
  char chunk[1 << 16];
  while (true) {
    // One byte beyond the bound is asked for, so that a file grown past it is
    // seen to be (left + 1 only below the chunk's size, so that it cannot wrap).
    const std::size_t left = bound - read.bytes;
    const ssize_t got = ::read(descriptor, chunk, left < sizeof chunk ? left + 1 : sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return CannotRead(path, errno);
    }
    if (got == 0) break;
    read.bytes += static_cast<std::size_t>(got);
    if (read.bytes > bound) return TooLarge(path, read.bytes, bound, true);
    if (!take(std::string_view(chunk, static_cast<std::size_t>(got)))) break;
  }
  return read;
}

BoundedRead ReadWholeFileWithin(const std::string& path, std::size_t bound, std::string& bytes) {
  bytes.clear();
  BoundedRead read = ReadFileInChunks(path, bound, [&](std::string_view chunk) {
    bytes.append(chunk);
    return true;
  });
  if (read.status != BoundedReadStatus::Read) bytes.clear();
  return read;
}
