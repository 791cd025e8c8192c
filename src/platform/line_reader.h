// Reads a text file line by line through one buffer, accepting CR LF and LF line ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The first line feed from p on before end, or nullptr.
const char* findLineFeed(const char* p, const char* end);

// A file read whole into memory once, for a reader that goes over it again and again. A read that failed
// part way keeps the bytes read before it; a reader over them fails where the read failed.
struct WholeFile {
  std::string bytes;
  int readError = 0;
};

class LineReader {
 public:
  // Opens the file at an operating-system path; nothing when it cannot be opened or is a directory.
  // With ctrlZEnds a Ctrl-Z byte ends the file where it stands (source files do that).
  static std::unique_ptr<LineReader> open(const std::string& path, bool ctrlZEnds = false);
  // The same, reading a regular file through a buffer of kBufferSize bytes that the caller owns and may
  // lend to another reader after releaseBuffer().
  static std::unique_ptr<LineReader> open(const std::string& path, bool ctrlZEnds, char* sharedBuffer);
  static constexpr std::size_t kBufferSize = 1 << 16;
  // Reads a regular file of at most kWholeFileLimit bytes whole, up to its first Ctrl-Z when ctrlZEnds;
  // nothing when it cannot be opened, is no regular file or is larger (it is then read line by line).
  static std::shared_ptr<const WholeFile> readWhole(const std::string& path, bool ctrlZEnds);
  static constexpr std::size_t kWholeFileLimit = std::size_t{16} << 20;
  // A reader over a file read whole, from its first line; many readers may share the bytes.
  static std::unique_ptr<LineReader> over(std::shared_ptr<const WholeFile> file, const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no line is left. A read error is thrown as IoFailure.
  bool atEnd() {
    // Every line of every pass asks; nearly always a line waits in the buffer, and a buffer without a
    // Ctrl-Z cannot begin with one.
    if (pos_ < len_ && !ctrlZInBuffer_) return false;
    return atEndOfBuffer();
  }
  // Reads the next line into `line` (empty at the end of the file). A line longer than maxLength keeps its
  // first maxLength bytes; the rest of it is skipped, never read as a line of its own. A lone CR is an
  // ordinary byte.
  void readLine(std::string& line, std::size_t maxLength);

  // Over a file read whole: passes over the lines for which `keep` is false, without copying them, as long
  // as another line follows (the last line is always left to readLine); `keep` sees each line without its
  // line end, cut to maxLength. Returns the number of lines passed over; 0 for a reader of any other kind.
  template <typename Keep>
  std::size_t passOverLines(std::size_t maxLength, Keep keep);

  // Gives the bytes read ahead but not yet consumed back to the file (its position moves back), so the
  // shared buffer can serve another reader meanwhile; the next line is read afresh. Nothing for a reader
  // with a buffer of its own.
  void releaseBuffer();

  const std::string& path() const { return path_; }
  // The length of the line read last before any cut, its line end not counted.
  std::size_t lastLineLength() const { return lastLength_; }

 private:
  LineReader(int fd, std::string path, bool ctrlZEnds, char* sharedBuffer);
  LineReader(std::shared_ptr<const WholeFile> file, std::string path);
  bool fill();
  bool atEndOfBuffer();
  void readLineAcrossBuffers(std::string& line, std::size_t maxLength);

  int fd_;  // -1 over a file read whole
  std::string path_;
  bool ctrlZEnds_;
  bool ended_ = false;
  bool ctrlZInBuffer_ = false;  // a Ctrl-Z that ends the file lies somewhere in the buffer
  // Not zero-filled: a small file touches only the pages its bytes are read into.
  std::unique_ptr<char[]> ownBuffer_;
  char* buffer_;  // the own buffer or the shared one
  std::shared_ptr<const WholeFile> whole_;
  const char* data_;  // the bytes the lines are read from: buffer_, or the whole file's
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  std::size_t lastLength_ = 0;
};

template <typename Keep>
std::size_t LineReader::passOverLines(std::size_t maxLength, Keep keep) {
  if (whole_ == nullptr) return 0;
  std::size_t passed = 0;
  while (pos_ < len_) {
    const char* start = data_ + pos_;
    const char* lineFeed = findLineFeed(start, data_ + len_);
    if (lineFeed == nullptr || lineFeed + 1 == data_ + len_) break;  // the last line
    std::size_t length = static_cast<std::size_t>(lineFeed - start);
    if (length > 0 && start[length - 1] == '\r') --length;
    if (keep(std::string_view(start, length < maxLength ? length : maxLength))) break;
    pos_ += static_cast<std::size_t>(lineFeed - start) + 1;
    ++passed;
  }
  return passed;
}

}  // namespace platform
