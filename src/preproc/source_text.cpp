#include "preproc/source_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <tuple>

#include "platform/high_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace preproc {
namespace {

constexpr char kCtrlZ = 26;

// Where each line begins: after every LF, and the end of a last line that has none (unless the reading
// failed there: such a tail is no line).
// Room is taken for a line in sixteen bytes, not zero-filled; source lines are some thirty bytes long, and a
// file of shorter ones takes room as it goes.
class LineStarts {
 public:
  explicit LineStarts(std::size_t room)
      : room_(room), starts_(std::make_unique_for_overwrite<std::uint32_t[]>(room)) {}
  std::uint32_t& operator[](std::size_t i) { return starts_[i]; }
  std::size_t size() const { return room_; }
  void resize(std::size_t room) {
    auto larger = std::make_unique_for_overwrite<std::uint32_t[]>(room);
    std::memcpy(larger.get(), starts_.get(), std::min(room, room_) * sizeof(std::uint32_t));
    starts_ = std::move(larger);
    room_ = room;
  }
  std::unique_ptr<std::uint32_t[]> take() { return std::move(starts_); }

 private:
  std::size_t room_;
  std::unique_ptr<std::uint32_t[]> starts_;
};

std::pair<std::unique_ptr<std::uint32_t[]>, std::size_t> findLineStarts(std::string_view bytes,
                                                                        bool readFailed) {
  LineStarts starts(bytes.size() / 16 + 2);
  std::size_t count = 0;
  starts[count++] = 0;
  const char* data = bytes.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixty-four bytes a step: the line feeds among them as the bits of one word.
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  auto feedsAt = [&](std::size_t at) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), lineFeeds))));
  };
  for (; i + 64 <= bytes.size(); i += 64) {
    std::uint64_t found = feedsAt(i) | feedsAt(i + 16) << 16 | feedsAt(i + 32) << 32 | feedsAt(i + 48) << 48;
    if (found == 0) continue;
    if (count + 64 > starts.size()) starts.resize(starts.size() * 2 + 64);
    do {
      starts[count++] = static_cast<std::uint32_t>(i + static_cast<std::size_t>(std::countr_zero(found)) + 1);
      found &= found - 1;
    } while (found != 0);
  }
#endif
  for (; i < bytes.size(); ++i) {
    if (data[i] != '\n') continue;
    if (count == starts.size()) starts.resize(starts.size() * 2 + 1);
    starts[count++] = static_cast<std::uint32_t>(i + 1);
  }
  if (starts[count - 1] < bytes.size() && !readFailed) {
    if (count == starts.size()) starts.resize(count + 1);
    starts[count++] = static_cast<std::uint32_t>(bytes.size());
  }
  return {starts.take(), count};
}

// The text up to its first Ctrl-Z, and whether a failed read still counts: not once a Ctrl-Z ended the
// text before the place where it failed.
std::pair<std::string_view, bool> endAtCtrlZ(std::string_view bytes, bool readFailed) {
  const void* ctrlZ = std::memchr(bytes.data(), kCtrlZ, bytes.size());
  if (ctrlZ == nullptr) return {bytes, readFailed};
  return {bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - bytes.data())), false};
}

}  // namespace

SourceText::SourceText(std::string path, std::string_view bytes, bool readFailed) : path_(std::move(path)) {
  std::tie(bytes_, readFailed_) = endAtCtrlZ(bytes, readFailed);
  std::tie(lineStarts_, lineStartCount_) = findLineStarts(bytes_, readFailed_);
  notes_.resize(lineCount());
}

std::optional<SourceText> SourceText::read(const std::string& path) {
  std::optional<platform::WholeFile> file = platform::readWholeFile(path);
  if (!file) return std::nullopt;
  SourceText text(path, file->bytes(), file->failed);
  text.file_ = std::move(*file);
  return text;
}

SourceText SourceText::over(const std::string& path, std::string_view text) {
  // A copy, so that every scan may read past a line's end as it does in a file read from the disk.
  platform::WholeFile file;
  file.storage = std::make_unique_for_overwrite<char[]>(text.size() + platform::WholeFile::kReadablePast);
  if (!text.empty()) std::memcpy(file.storage.get(), text.data(), text.size());
  std::memset(file.storage.get() + text.size(), 0, platform::WholeFile::kReadablePast);
  file.size = text.size();
  SourceText held(path, file.bytes(), false);
  held.file_ = std::move(file);
  return held;
}

bool SourceText::holdsHighBytes() const {
  if (highBytes_ < 0) highBytes_ = platform::holdsHighByte(bytes_) ? 1 : 0;
  return highBytes_ == 1;
}

void SourceText::forgetNotes() { notes_.assign(notes_.size(), LineNote{}); }

}  // namespace preproc
