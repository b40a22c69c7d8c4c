/*
 * Takes an exclusive flock without waiting and keeps it for as long as the descriptor stays open;
 * the destructor closes it.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& file) {
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // flock needs no write access, so a read-only file will do.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) return;
  // Read before close, which may change errno.
  takenByAnother = errno == EWOULDBLOCK;
  ::close(fd);
  fd = -1;
}

FolderLock::~FolderLock() {
  if (fd >= 0) ::close(fd);
}

}  // namespace engine
