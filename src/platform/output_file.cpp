#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/program_exit.h"

namespace platform {
OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) throwIoFailure("create", path_, errno);
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  // A file abandoned by a stop keeps what was written to it, as far as the disk takes it.
  try {
    flushBuffer();
  } catch (const IoFailure&) {
  }
  ::close(fd_);
}

void OutputFile::write(std::string_view bytes) {
  if (bytes.size() >= kDirectWrite) {
    // A record file written at once: copying it through the buffer would only touch more memory.
    flushBuffer();
    if (int error = writeAll(bytes)) throwIoFailure("write", path_, error);
    return;
  }
  if (used_ + bytes.size() > kBufferSize) flushBuffer();
  append(bytes);
}

void OutputFile::writeLineElsewhere(std::string_view text) {
  if (text.size() >= kDirectWrite) {
    write(text);
    write("\r\n");
    return;
  }
  if (used_ + text.size() + 2 > kBufferSize) flushBuffer();
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize + kWriteSlack);
  putLine(text);
}

char* OutputFile::space(std::size_t size) {
  if (used_ + size > kBufferSize) flushBuffer();
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize + kWriteSlack);
  char* at = buffer_.get() + used_;
  used_ += size;
  return at;
}

void OutputFile::append(std::string_view bytes) {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize + kWriteSlack);
  if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputFile::flushBuffer() {
  int error = writeAll(std::string_view(buffer_.get(), used_));
  used_ = 0;  // also after a failure: what failed is not written again
  if (error != 0) throwIoFailure("write", path_, error);
}

int OutputFile::writeAll(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void OutputFile::close() {
  if (fd_ < 0) return;
  flushBuffer();
  buffer_.reset();  // a closed file keeps no buffer: the next file reuses the memory
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throwIoFailure("close", path_, errno);
}

}  // namespace platform
