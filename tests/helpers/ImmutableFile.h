#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

// Marks a file immutable while it lives (as `chattr +i` does), so that nobody, not even the
// superuser the tests may run as, can write it. Held() is false where the file system or the
// user's rights do not allow it; the test then has nothing to show.
class ImmutableFile {
 public:
  explicit ImmutableFile(const std::string& path) : fd(open(path.c_str(), O_RDONLY)) { held = SetFlag(true); }
  ~ImmutableFile() {
    if (held) SetFlag(false);
    if (fd >= 0) close(fd);
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  bool Held() const { return held; }

 private:
  bool SetFlag(bool on) {
    int flags = 0;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    return ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }

  int fd;
  bool held = false;
};
