// The directory lock: flock on a read-only descriptor of ".", tried without
// waiting first so that a run that has to wait can say so.
#include "driver/directory_lock.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int GiveUp(int descriptor) {
  close(descriptor);
  return -1;
}

}  // namespace

int LockCurrentDirectory() {
  int descriptor = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  int result;
  do {
    result = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return descriptor;
  // EOPNOTSUPP, ENOLCK, EINVAL, EBADF: a file system without such locks.
  if (errno != EWOULDBLOCK) return GiveUp(descriptor);
  std::fputs(WaitingForDirectoryLine, stderr);
  do {
    result = flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return GiveUp(descriptor);
  return descriptor;
}

void UnlockDirectory(int descriptor) {
  if (descriptor >= 0) close(descriptor);
}
