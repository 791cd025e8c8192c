/*
 * Takes a file or a text in memory one buffer at a time and hands out its lines. readLine serves a
 * line that lies whole before lineBytes_; anything else goes to readLineAcrossBuffers, which
 * refills through fill and readSome while it copies. pos_, len_ and lineBytes_ describe the bytes
 * now held, and ended_ keeps fill from reading again. A lent buffer must be given back with
 * releaseBuffer before another reader fills it.
 */
#include "platform/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/high_bytes.h"
#include "platform/program_exit.h"

namespace platform {
namespace {

constexpr char kCtrlZ = 26;

}  // namespace

std::unique_ptr<LineReader> LineReader::open(const std::string& path, bool ctrlZEnds) {
  return open(path, ctrlZEnds, nullptr);
}

std::unique_ptr<LineReader> LineReader::open(const std::string& path, bool ctrlZEnds, char* sharedBuffer) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Opening a directory for reading succeeds, so only the file type tells it apart here.
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // Only a regular file can move its position back to give up a shared buffer.
  const bool regular = S_ISREG(info.st_mode);
  if (!regular) sharedBuffer = nullptr;
  const std::size_t size = regular ? static_cast<std::size_t>(info.st_size) : 0;
  return std::unique_ptr<LineReader>(new LineReader(fd, path, ctrlZEnds, sharedBuffer, size));
}

std::unique_ptr<LineReader> LineReader::overText(std::string path, std::string_view text, bool ctrlZEnds,
                                                 char* sharedBuffer) {
  auto reader =
      std::unique_ptr<LineReader>(new LineReader(-1, std::move(path), ctrlZEnds, sharedBuffer, text.size()));
  reader->text_ = text;
  return reader;
}

// storage_ is taken from ownBuffer_ and buffer_ from storage_, so the members must stay declared
// in that order.
LineReader::LineReader(int fd, std::string path, bool ctrlZEnds, char* sharedBuffer, std::size_t fileSize)
    : fd_(fd),
      path_(std::move(path)),
      ctrlZEnds_(ctrlZEnds),
      ownBuffer_(sharedBuffer != nullptr
                     ? nullptr
                     : std::make_unique_for_overwrite<char[]>(kBufferSize + kReadablePast)),
      storage_(sharedBuffer != nullptr ? sharedBuffer : ownBuffer_.get()),
      buffer_(storage_),
      fileSize_(fileSize) {}

// With 65536 bytes taken in and pos_ at 60000, the position moves back by 5536.
void LineReader::releaseBuffer() {
  if (ownBuffer_ != nullptr || pos_ == len_) return;
  if (fd_ < 0) {
    textRead_ -= len_ - pos_;
  } else if (::lseek(fd_, -static_cast<off_t>(len_ - pos_), SEEK_CUR) < 0) {
    throwIoFailure("seek", path_, errno);
  }
  // Equal positions send the next read to fill, so bytes another reader has put into the shared
  // buffer are not taken for this file's.
  pos_ = len_ = lineBytes_ = 0;
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Up to a buffer's worth of the file, as a read of a regular file gives it.
std::size_t LineReader::readSome() {
  if (fd_ < 0) {
    const std::size_t n = std::min(kBufferSize, text_.size() - textRead_);
    if (ownBuffer_ != nullptr) {
      std::memcpy(storage_, text_.data() + textRead_, n);
      buffer_ = storage_;
    } else {
      buffer_ = text_.data() + textRead_;
    }
    textRead_ += n;
    return n;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, storage_, kBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwIoFailure("read", path_, errno);
    buffer_ = storage_;
    return static_cast<std::size_t>(n);
  }
}

bool LineReader::fill() {
  if (ended_) return false;
  const std::size_t n = readSome();
  pos_ = 0;
  len_ = n;
  if (n == 0) ended_ = true;
  const void* ctrlZ = ctrlZEnds_ ? std::memchr(buffer_, kCtrlZ, len_) : nullptr;
  // For "ab", a line feed, Ctrl-Z and more text, lineBytes_ is 3, so the quick search in readLine
  // cannot find a line feed behind the Ctrl-Z.
  lineBytes_ = ctrlZ != nullptr ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_) : len_;
  if (watchingHighBytes_ && !highBytesSeen_) highBytesSeen_ = holdsHighByte(std::string_view(buffer_, len_));
  return len_ > 0;
}

bool LineReader::atEndOfBuffer() {
  if (pos_ == len_ && !fill()) return true;
  if (ctrlZEnds_ && buffer_[pos_] == kCtrlZ) {
    ended_ = true;
    // Drops whatever follows the Ctrl-Z; with ended_ set, later calls find nothing either.
    pos_ = len_ = lineBytes_ = 0;
    return true;
  }
  return false;
}

void LineReader::readLine(std::string& line, std::size_t maxLength) {
  // Nearly every line lies whole in the buffer, line feed included, before any Ctrl-Z: one search, and
  // none of the end-of-file tests.
  if (pos_ < lineBytes_) {
    const char* start = buffer_ + pos_;
    const char* lineFeed = findLineFeed(start, buffer_ + lineBytes_);
    if (lineFeed != nullptr) {
      const auto stop = static_cast<std::size_t>(lineFeed - start);
      // For "abc" with CR LF, stop is 4 and length 3, and pos_ moves on by 5.
      const std::size_t length = stop > 0 && start[stop - 1] == '\r' ? stop - 1 : stop;
      line.assign(start, std::min(length, maxLength));
      lastLength_ = length;
      pos_ += stop + 1;
      return;
    }
  }
  readLineAcrossBuffers(line, maxLength);
}

// Handles a line that runs into the next buffer, one that ends at a Ctrl-Z and a last line without
// a line feed. A CR is dropped only before a line feed.
void LineReader::readLineAcrossBuffers(std::string& line, std::size_t maxLength) {
  line.clear();
  lastLength_ = 0;
  if (atEnd()) return;
  std::size_t total = 0;  // bytes of the line seen, its CR included
  char last = 0;
  for (;;) {
    if (pos_ == len_ && !fill()) break;
    const char* start = buffer_ + pos_;
    std::size_t avail = len_ - pos_;
    std::size_t stop = avail;
    const void* nl = std::memchr(start, '\n', avail);
    if (nl != nullptr) stop = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
    if (ctrlZEnds_) {
      // Searches only up to the line feed: a Ctrl-Z behind it belongs to a later call.
      const void* z = std::memchr(start, kCtrlZ, stop);
      if (z != nullptr) {
        std::size_t zpos = static_cast<std::size_t>(static_cast<const char*>(z) - start);
        std::size_t room = maxLength + 1 > line.size() ? maxLength + 1 - line.size() : 0;
        line.append(start, std::min(zpos, room));
        ended_ = true;
        pos_ = len_ = lineBytes_ = 0;
        lastLength_ = total + zpos;
        if (line.size() > maxLength) line.resize(maxLength);
        return;
      }
    }
    std::size_t room = maxLength + 1 > line.size() ? maxLength + 1 - line.size() : 0;
    line.append(start, std::min(stop, room));
    total += stop;
    // Kept across refills: when a CR ends one buffer and the line feed opens the next, stop is 0
    // and last still holds the CR.
    if (stop > 0) last = start[stop - 1];
    if (nl != nullptr) {
      pos_ += stop + 1;
      if (last == '\r') {
        --total;
        // The CR is in line only if nothing was cut: "ab" and CR give size 3 against total 2. With
        // maxLength 3, "abcde" and CR leave "abcd" against 5, and the resize below cuts it.
        if (line.size() > total) line.pop_back();
      }
      break;
    }
    pos_ = len_;
  }
  lastLength_ = total;
  if (line.size() > maxLength) line.resize(maxLength);
}

}  // namespace platform
