#include "engine/platform/DiskFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Every temporary file of this process gets a number of its own, so that two writes at once (two
// threads) never share one.
std::atomic<uint64_t> temporaries{0};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting whether the close worked (a write can fail only there, on some disks).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The process id in a temporary file's name, or 0 when the name is none of ours.
pid_t WriterOf(const std::string& name) {
  const size_t mark = name.rfind(DiskFile::kTemporaryMark);
  if (mark == std::string::npos) return 0;
  const char* begin = name.data() + mark + DiskFile::kTemporaryMark.size();
  const char* end = name.data() + name.size();
  long pid = 0;
  auto [stop, error] = std::from_chars(begin, end, pid);
  if (error != std::errc{} || stop == end || *stop != '-' || pid <= 0 || pid > INT32_MAX) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

std::optional<std::string> DiskFile::Read(const std::filesystem::path& file, size_t maxBytes, std::string& problem) {
  problem.clear();
  // Non-blocking, so that opening a FIFO returns at once; the checks below refuse it.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    if (errno != ENOENT) problem = std::string("it cannot be opened: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    problem = std::string("it cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    return std::nullopt;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t have = 0;
  // A file that grows while it is read is read only up to the limit.
  for (;;) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd.Get(), bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("it cannot be read: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) {
    problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  bytes.resize(have);
  return bytes;
}

std::filesystem::path DiskFile::TemporaryBeside(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(++temporaries);
  return temporary;
}

bool DiskFile::Replace(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path temporary = TemporaryBeside(file);
  std::error_code ec;
  {
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return false;
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  Sync(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  return true;
}

int DiskFile::RemoveLeftovers(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = WriterOf(it->path().filename().string());
    if (writer == 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // still running (perhaps as another user)
    std::error_code ignored;
    if (std::filesystem::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

bool DiskFile::Sync(const std::filesystem::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
}

}  // namespace engine
