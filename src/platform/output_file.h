// Buffered output to a file that is created (or replaced); every failure is an IoFailure.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/source_map.h"

namespace platform {

class OutputFile {
 public:
  // Creates or truncates the file at an operating-system path.
  explicit OutputFile(std::string path);
  // Writes out what is buffered (ignoring a failure) and closes.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Writes the text and a CR LF line end. Every line of the intermediate files comes here: one test for
  // room, then the text and its line end.
  void writeLine(std::string_view text) {
    ++lines_;
    if (lineSources_ != nullptr) lineSources_->mapNext(lineKind_, *lineSourceAt_);
    if (buffer_ == nullptr || text.size() >= kDirectWrite || used_ + text.size() + 2 > kBufferSize) {
      writeLineElsewhere(text);
      return;
    }
    putLine(text);
  }
  // For a copy that puts whole lines into the buffer itself: how many bytes the buffer takes in before the
  // file must be written to the disk (nothing before the first line is written), where they go, and then
  // how many bytes and lines were put there, lines mapped line for line from the source position `at`
  // holds then. The buffer may be written kWriteSlack bytes past the room, whatever lands there.
  std::size_t room() const { return buffer_ == nullptr ? 0 : kBufferSize - used_; }
  char* next() { return buffer_.get() + used_; }
  void putLines(std::size_t bytes, std::size_t count) {
    used_ += bytes;
    lines_ += count;
    if (lineSources_ != nullptr) lineSources_->mapRun(lineKind_, *lineSourceAt_, count);
  }
  static constexpr std::size_t kWriteSlack = 32;
  // The next Size bytes of the file, in the buffer, for the caller to fill before it makes any other call:
  // a record built in place instead of copied in.
  template <std::size_t Size>
  char* appendSpace() {
    static_assert(Size <= kMostAppendSpace);
    // Every record of the game text file is made here: nearly always the buffer has room.
    if (buffer_ != nullptr && used_ + Size <= kBufferSize) {
      char* at = buffer_.get() + used_;
      used_ += Size;
      return at;
    }
    return space(Size);
  }
  static constexpr std::size_t kMostAppendSpace = 1 << 12;

  // Pass 3 keeps three intermediate files open at once, each with its buffer. A fresh page of memory costs
  // as much as several more writes of a block (about 13 us against 3 here), but the compiler's heap lies on
  // a huge page where the kernel gives one (HugePageHeap), and there the buffers come without a fault each:
  // blocks of 64 KiB take a quarter of the writes.
  static constexpr std::size_t kBufferSize = 1 << 16;
  static constexpr std::size_t kDirectWrite = 1 << 12;
  // Flushes and closes; an error in either is thrown.
  void close();

  const std::string& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }
  // The lines writeLine has written.
  std::size_t linesWritten() const { return lines_; }
  // While `map` is set, writeLine maps every line it writes, as a line of that kind, to the source position
  // `at` holds then: the file keeps the map itself, so the reader of the source asks nothing per line it
  // reads. Null stops it.
  void noteLineSources(SourceMap* map, IntermediateKind kind, const MappedLine* at) {
    lineSources_ = map;
    lineKind_ = kind;
    lineSourceAt_ = at;
  }

 private:
  void flushBuffer();
  char* space(std::size_t size);
  // 0, or the errno of the write that failed.
  int writeAll(std::string_view bytes);
  // Copies bytes that fit into the buffer, which is made when first needed.
  void append(std::string_view bytes);
  // writeLine where the buffer is yet to be made, is full, or the line is long.
  void writeLineElsewhere(std::string_view text);
  // The line and its line end into the buffer, which has room for them.
  void putLine(std::string_view text) {
    char* at = buffer_.get() + used_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\r';
    at[text.size() + 1] = '\n';
    used_ += text.size() + 2;
  }

  int fd_ = -1;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t lines_ = 0;
  SourceMap* lineSources_ = nullptr;
  IntermediateKind lineKind_ = IntermediateKind::Dat;
  const MappedLine* lineSourceAt_ = nullptr;
};

}  // namespace platform
