// The one rule by which a companion reads a file it is given: a regular file
// only (a FIFO, a device or a directory is refused before it is opened for
// reading), never more bytes than the caller's bound, refused at once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

enum class BoundedReadStatus {
  Read,
  CannotRead,  // missing, not permitted, or a read that failed
  NotRegular,  // a directory, a FIFO, a device or a socket
  TooLarge,    // more bytes than the bound
};

struct BoundedRead {
  BoundedReadStatus status = BoundedReadStatus::CannotRead;
  std::size_t bytes = 0;  // the bytes read; for TooLarge the size that was found (at least bound + 1)
  // Why the file was not read, one line "PATH: what" with PATH escaped as
  // EscapedForMessage does (the program puts its name before it). Empty when read.
  std::string refusal;
};

// Reads the file at `path` in chunks of at most 64 KiB, each given to `take`
// as it comes; `take` returning false stops the reading (the status is then
// Read, with the bytes taken so far). The kind and size of the file are
// checked by stat before it is opened, and again on the open descriptor
// (opened without blocking, so a FIFO put in its place does not hang it):
// anything but a regular file is NotRegular, a size above `bound` TooLarge,
// and at most bound + 1 bytes are ever read, so a file that grows while it
// is read is refused at the bound too.
BoundedRead ReadFileInChunks(const std::string& path, std::size_t bound,
                             const std::function<bool(std::string_view)>& take);

// The whole file within `bound` bytes into `bytes` (cleared unless Read).
BoundedRead ReadWholeFileWithin(const std::string& path, std::size_t bound, std::string& bytes);
