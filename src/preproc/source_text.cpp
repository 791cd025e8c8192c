#include "preproc/source_text.h"

#include <cstring>

#include "platform/high_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace preproc {
namespace {

constexpr char kCtrlZ = 26;

// Where each line begins: after every LF, and the end of a last line that has none (unless the reading
// failed there: such a tail is no line).
std::vector<std::uint32_t> findLineStarts(std::string_view bytes, bool readFailed) {
  std::vector<std::uint32_t> starts;
  // Source lines are some thirty bytes long; a file of longer ones takes room as it goes.
  starts.reserve(bytes.size() / 24 + 2);
  starts.push_back(0);
  const char* data = bytes.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  for (; i + 16 <= bytes.size(); i += 16) {
    auto found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), lineFeeds)));
    while (found != 0) {
      starts.push_back(static_cast<std::uint32_t>(i + static_cast<std::size_t>(__builtin_ctz(found)) + 1));
      found &= found - 1;
    }
  }
#endif
  for (; i < bytes.size(); ++i) {
    if (data[i] == '\n') starts.push_back(static_cast<std::uint32_t>(i + 1));
  }
  if (starts.back() < bytes.size() && !readFailed) starts.push_back(static_cast<std::uint32_t>(bytes.size()));
  return starts;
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
  lineStarts_ = findLineStarts(bytes_, readFailed_);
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
