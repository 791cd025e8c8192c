#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kFirstChunk = 1 << 16;
// Offsets into what was read are 32 bits wide wherever a line is noted.
constexpr std::size_t kMostBytes = UINT32_MAX - WholeFile::kReadablePast;

class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

void grow(WholeFile& file, std::size_t& capacity, std::size_t wanted) {
  auto larger = std::make_unique_for_overwrite<char[]>(wanted + WholeFile::kReadablePast);
  if (file.size > 0) std::memcpy(larger.get(), file.storage.get(), file.size);
  file.storage = std::move(larger);
  capacity = wanted;
}

}  // namespace

std::optional<WholeFile> readWholeFile(const std::string& path) {
  OpenFile open(path);
  if (open.fd() < 0) return std::nullopt;
  struct stat info {};
  if (fstat(open.fd(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  WholeFile file;
  // A regular file is read by its size, with a byte more to see its end in the same read; a file that
  // grows meanwhile, or any other kind of file, takes room as it comes.
  std::size_t capacity = S_ISREG(info.st_mode) && info.st_size > 0
                             ? std::min(static_cast<std::size_t>(info.st_size) + 1, kMostBytes)
                             : kFirstChunk;
  grow(file, capacity, capacity);
  for (;;) {
    if (file.size == capacity) {
      if (capacity == kMostBytes) {
        file.failed = true;
        break;
      }
      grow(file, capacity, std::min(capacity * 2, kMostBytes));
    }
    const ssize_t n = ::read(open.fd(), file.storage.get() + file.size, capacity - file.size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.failed = true;
      break;
    }
    if (n == 0) break;
    file.size += static_cast<std::size_t>(n);
  }
  std::memset(file.storage.get() + file.size, 0, WholeFile::kReadablePast);
  return file;
}

}  // namespace platform
