// Writing through the C library's buffered stream: the close's result
// counts, since a full disk may show only when the buffer is flushed.
#include "written_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteWholeFileAnew(const std::filesystem::path& path, std::string_view bytes, std::string* reason) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    if (reason != nullptr) *reason = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  if (reason != nullptr) *reason = std::strerror(written ? errno : writeError);
  return false;
}
