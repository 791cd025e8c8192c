// Buffered output to a file that is created (or replaced); every failure is an IoFailure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // Writes the text and a CR LF line end.
  void writeLine(std::string_view text);
  // Flushes and closes; an error in either is thrown.
  void close();

  const std::string& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }
  // The lines writeLine has written.
  std::size_t linesWritten() const { return lines_; }
  // While `sources` is set, writeLine notes in it the source position `at` holds for every line it writes:
  // the map of where each intermediate line came from, kept by the file itself so that the reader of the
  // source asks nothing per line it reads. Null stops the notes.
  void noteLineSources(std::vector<MappedLine>* sources, const MappedLine* at) {
    lineSources_ = sources;
    lineSourceAt_ = at;
  }

 private:
  void flushBuffer();
  // 0, or the errno of the write that failed.
  int writeAll(std::string_view bytes);
  // Copies bytes that fit into the buffer, which is made when first needed.
  void append(std::string_view bytes);

  int fd_ = -1;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t lines_ = 0;
  std::vector<MappedLine>* lineSources_ = nullptr;
  const MappedLine* lineSourceAt_ = nullptr;
};

}  // namespace platform
