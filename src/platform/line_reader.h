// Reads a text file line by line through one buffer, accepting CR LF and LF line ends.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// The first line feed from p on before end, or nullptr. Lines are short: sixteen bytes compared at once
// beat a call of memchr, which pays its set-up on every line; inline, as every line of every reader looks.
inline const char* findLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
    if (found != 0) return p + __builtin_ctz(found);
  }
#endif
  return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
}

class LineReader {
 public:
  // Opens the file at an operating-system path; nothing when it cannot be opened or is a directory.
  // With ctrlZEnds a Ctrl-Z byte ends the file where it stands (source files do that).
  static std::unique_ptr<LineReader> open(const std::string& path, bool ctrlZEnds = false);
  // The same, reading a regular file through a buffer of kBufferSize bytes that the caller owns and may
  // lend to another reader after releaseBuffer().
  static std::unique_ptr<LineReader> open(const std::string& path, bool ctrlZEnds, char* sharedBuffer);
  // Reads `text`, which must outlive the reader, as open reads a regular file of that content at `path`:
  // the same lines, taken a buffer's worth at a time.
  static std::unique_ptr<LineReader> overText(std::string path, std::string_view text, bool ctrlZEnds,
                                              char* sharedBuffer);
  static constexpr std::size_t kBufferSize = 1 << 16;
  static constexpr std::size_t kReadablePast = 16;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no line is left. A read error is thrown as IoFailure.
  bool atEnd() {
    if (lineWaits()) return false;
    return atEndOfBuffer();
  }
  // Every line of every pass asks; nearly always a line waits in the buffer, and a buffer without a
  // Ctrl-Z cannot begin with one. False says nothing: atEnd reads on to tell.
  bool lineWaits() const { return pos_ < lineBytes_; }
  // Reads the next line into `line` (empty at the end of the file). A line longer than maxLength keeps its
  // first maxLength bytes; the rest of it is skipped, never read as a line of its own. A lone CR is an
  // ordinary byte.
  void readLine(std::string& line, std::size_t maxLength);

  // Passes over the lines ahead for which `keep` is false without copying them, as far as they lie whole
  // in the buffer and a line follows them there; `keep` sees each line without its line end, cut to
  // maxLength. Returns the number of lines passed over; the line that stopped it is left to readLine.
  // With a buffer of its own, the reader lets `keep` read kReadablePast bytes past the end of each line,
  // whatever they hold, so a scan of the line can go sixteen bytes at a time.
  template <typename Keep>
  std::size_t passOverLines(std::size_t maxLength, Keep keep);
  // The same for a `keep` that turns down every line whose first byte `mayKeep` does not mark: only the
  // other lines are shown to it, the rest passed over at the cost of finding their ends. `last` is the
  // last line passed over, when there is one.
  template <typename Keep>
  std::size_t passOverLines(std::size_t maxLength, const std::array<bool, 256>& mayKeep, Keep keep,
                            std::string_view& last);

  // The bytes read ahead and not yet consumed, up to the end of the buffer's lines (a Ctrl-Z that ends the
  // file stands past them), for a reader that splits lines itself, as passOverLines would: kReadablePast
  // bytes past them may be read when the reader has a buffer of its own. The line that ends them may be the
  // file's last, which readLine is to read. consumeBuffered moves past the first `count` of them, which
  // must be whole lines with their line ends.
  std::string_view bufferedBytes() const { return std::string_view(buffer_ + pos_, lineBytes_ - pos_); }
  void consumeBuffered(std::size_t count) { pos_ += count; }
  // The next line, taken as readLine takes it (cut to maxLength, its length kept for lastLineLength), when
  // it lies whole in the buffer and a byte of the file follows it there: a view of it in the buffer, valid
  // until the next read. False, with nothing taken, when readLine is to read it (it may be the file's
  // last).
  bool takeBufferedLine(std::size_t maxLength, std::string_view& line) {
    if (pos_ >= lineBytes_) return false;
    const char* start = buffer_ + pos_;
    const char* lineFeed = findLineFeed(start, buffer_ + lineBytes_);
    if (lineFeed == nullptr || lineFeed + 1 == buffer_ + lineBytes_) return false;
    const auto stop = static_cast<std::size_t>(lineFeed - start);
    const std::size_t length = stop > 0 && start[stop - 1] == '\r' ? stop - 1 : stop;
    line = std::string_view(start, length < maxLength ? length : maxLength);
    lastLength_ = length;
    pos_ += stop + 1;
    return true;
  }
  // Whether kReadablePast bytes past the buffered bytes may be read.
  bool readablePast() const { return ownBuffer_ != nullptr; }

  // Gives the bytes read ahead but not yet consumed back to the file (its position moves back), so the
  // shared buffer can serve another reader meanwhile; the next line is read afresh. Nothing for a reader
  // with a buffer of its own.
  void releaseBuffer();

  // From now on the reader notes whether a byte above 127 stands in what it takes in; call it before the
  // first line is read. Until it is called, and once such a byte was taken in, highBytesSeen is true: only
  // while it is false is every line read since plain ASCII.
  void watchHighBytes() { watchingHighBytes_ = true; }
  bool highBytesSeen() const { return highBytesSeen_ || !watchingHighBytes_; }

  const std::string& path() const { return path_; }
  // The size of a regular file when it was opened; 0 for anything else.
  std::size_t fileSize() const { return fileSize_; }
  // The length of the line read last before any cut, its line end not counted.
  std::size_t lastLineLength() const { return lastLength_; }

 private:
  LineReader(int fd, std::string path, bool ctrlZEnds, char* sharedBuffer, std::size_t fileSize);
  bool fill();
  std::size_t readSome();
  bool atEndOfBuffer();
  void readLineAcrossBuffers(std::string& line, std::size_t maxLength);

  int fd_;                 // -1 when the reader reads a text in memory
  std::string_view text_;  // that text
  std::size_t textRead_ = 0;
  std::string path_;
  bool ctrlZEnds_;
  bool ended_ = false;
  bool watchingHighBytes_ = false;
  bool highBytesSeen_ = false;
  // Not zero-filled: a small file touches only the pages its bytes are read into.
  std::unique_ptr<char[]> ownBuffer_;
  char* storage_;  // the own buffer or the shared one, which a read fills
  // Where the bytes taken in stand: the storage, or the text in memory itself when the reader has no
  // buffer of its own (no bytes past a line need be readable then).
  const char* buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  // The end of the buffer's lines: the Ctrl-Z that ends the file where the buffer holds one, else len_. A
  // file saved by an old editor ends with one, so its last buffer is read line by line as any other.
  std::size_t lineBytes_ = 0;
  std::size_t lastLength_ = 0;
  std::size_t fileSize_;
};

template <typename Keep>
std::size_t LineReader::passOverLines(std::size_t maxLength, Keep keep) {
  std::size_t passed = 0;
  while (pos_ < lineBytes_) {
    const char* start = buffer_ + pos_;
    const char* lineFeed = findLineFeed(start, buffer_ + lineBytes_);
    // A line that ends the buffer (or stands before the Ctrl-Z) may be the file's last, which readLine is to
    // read.
    if (lineFeed == nullptr || lineFeed + 1 == buffer_ + lineBytes_) break;
    std::size_t length = static_cast<std::size_t>(lineFeed - start);
    if (length > 0 && start[length - 1] == '\r') --length;
    if (keep(std::string_view(start, length < maxLength ? length : maxLength))) break;
    pos_ += static_cast<std::size_t>(lineFeed - start) + 1;
    ++passed;
  }
  return passed;
}

template <typename Keep>
std::size_t LineReader::passOverLines(std::size_t maxLength, const std::array<bool, 256>& mayKeep, Keep keep,
                                      std::string_view& last) {
  std::size_t passed = 0;
  const char* const end = buffer_ + lineBytes_;
  const char* start = buffer_ + pos_;
  const char* lastStart = nullptr;
  while (start < end) {
    const char* lineFeed = findLineFeed(start, end);
    if (lineFeed == nullptr || lineFeed + 1 == end) break;
    if (mayKeep[static_cast<unsigned char>(*start)]) {
      std::size_t length = static_cast<std::size_t>(lineFeed - start);
      if (length > 0 && start[length - 1] == '\r') --length;
      if (keep(std::string_view(start, length < maxLength ? length : maxLength))) break;
    }
    lastStart = start;
    start = lineFeed + 1;
    ++passed;
  }
  if (passed == 0) return 0;
  pos_ = static_cast<std::size_t>(start - buffer_);
  std::size_t length = static_cast<std::size_t>(start - 1 - lastStart);
  if (length > 0 && lastStart[length - 1] == '\r') --length;
  last = std::string_view(lastStart, length < maxLength ? length : maxLength);
  return passed;
}

}  // namespace platform
