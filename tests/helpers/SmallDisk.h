#pragma once
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/helpers/TempDir.h"

// A disk of its own, `kilobytes` large (a tmpfs mounted on a fresh folder), for tests of what the game
// does when the disk fills up or turns read-only. Mounted() is false where the tests may not mount;
// the test then has nothing to show.
class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes) {
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    mounted = ::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(folder.Path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted; }
  const std::filesystem::path& Path() const { return folder.Path(); }
  std::string File(const std::string& name) const { return (folder.Path() / name).string(); }

  // Writes a filler file until the disk has no room left (all of it, or up to `leaveBytes`).
  void Fill(size_t leaveBytes = 0) {
    std::error_code ec;
    const uintmax_t available = std::filesystem::space(folder.Path(), ec).available;
    const size_t bytes = available > leaveBytes ? static_cast<size_t>(available - leaveBytes) : 0;
    std::ofstream out(File("filler"), std::ios::binary | std::ios::app);
    const std::string block(4096, 'f');
    for (size_t written = 0; written < bytes && out; written += block.size()) {
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
    }
  }
  // Gives the filler's room back.
  void Empty() {
    std::error_code ec;
    std::filesystem::remove(File("filler"), ec);
  }
  // Makes the whole disk read-only (even for the superuser), or writable again.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", folder.Path().c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  TempDir folder;
  bool mounted = false;
};
