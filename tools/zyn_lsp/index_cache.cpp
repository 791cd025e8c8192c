/*
 * Tests whether what the index cache holds still stands for the present: a disk file by its stamp,
 * definition counts by their bytes. It also moves kept line views onto another copy of their text.
 */
#include "index_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>

namespace lsp {

std::vector<std::string_view> rebasedLines(const std::vector<std::string_view>& lines, std::string_view from,
                                           std::string_view to) {
  std::vector<std::string_view> rebased;
  rebased.reserve(lines.size());
  for (std::string_view line : lines) {
    // Each view keeps its offset and length: a line at byte 10 of `from` starts at byte 10 of
    // `to`, whose bytes must outlive the result.
    rebased.emplace_back(to.data() + (line.data() - from.data()), line.size());
  }
  return rebased;
}

bool sameCounts(const world::SourceCounts& a, const world::SourceCounts& b) {
  // Padding bytes could differ between equal counts and spoil the byte comparison, so a type with
  // padding stops the build.
  static_assert(std::has_unique_object_representations_v<world::SourceCounts>);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace {

std::int64_t nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

std::optional<DiskStamp> stampOf(const std::string& path, std::int64_t now) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return DiskStamp{
      info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim), now};
}

// With the default lag, times of 10 s pass for a reading at 13 s but not at 12 s, as the
// comparison is strict.
bool unchangedSince(const DiskStamp& then, const DiskStamp& now, std::int64_t lag) {
  return then.device == now.device && then.inode == now.inode && then.size == now.size &&
         then.modified == now.modified && then.changed == now.changed &&
         std::max(then.modified, then.changed) < then.read - lag;
}

std::int64_t realTimeNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace lsp
