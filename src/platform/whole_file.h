// A file read whole into memory at once: the first stage reads each source file once and takes every pass's
// lines from what it read.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WholeFile {
  // Readable for kReadablePast bytes past the end of what was read, whatever they hold, so that a scan of
  // a line near the end may go sixteen bytes at a time.
  static constexpr std::size_t kReadablePast = 16;
  std::unique_ptr<char[]> storage;
  std::size_t size = 0;
  // The reading stopped with an error after `size` bytes: a read that fails, as a disk may, or a file
  // larger than the first stage can index. What was read before it still stands.
  bool failed = false;

  std::string_view bytes() const { return {storage.get(), size}; }
};

// Reads the file at an operating-system path to its end; nothing when it cannot be opened or is a directory.
std::optional<WholeFile> readWholeFile(const std::string& path);

}  // namespace platform
