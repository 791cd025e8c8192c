// The I/O floor of one compile: a process that reads every byte the compiler reads and writes as many bytes
// to the same files as the compiler writes, and does nothing else. The compile's wall time divided by this
// one's says how much of it is the compiler's own work.
//
//   io_floor STEP...
//
// The steps run in the order given, each with one 64 KiB buffer, the way the compiler's readers and writers
// work:
//   r:PATH        read the file to its end
//   w:PATH:BYTES  create (or truncate) the file and write BYTES bytes to it
//   d:PATH        erase the file
//   o:BYTES       write BYTES bytes to standard output (the console transcript)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

[[noreturn]] void fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "io_floor: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
  std::exit(2);
}

void readAll(const std::string& path, std::vector<char>& buffer) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("open", path);
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", path);
    if (n == 0) break;
  }
  ::close(fd);
}

void writeBytes(int fd, std::size_t bytes, const std::vector<char>& buffer, const std::string& path) {
  while (bytes > 0) {
    std::size_t chunk = bytes < buffer.size() ? bytes : buffer.size();
    ssize_t n = ::write(fd, buffer.data(), chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", path);
    bytes -= static_cast<std::size_t>(n);
  }
}

void writeFile(const std::string& path, std::size_t bytes, const std::vector<char>& buffer) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("create", path);
  writeBytes(fd, bytes, buffer, path);
  if (::close(fd) != 0) fail("close", path);
}

std::size_t parseSize(std::string_view text, const std::string& step) {
  std::size_t value = 0;
  if (text.empty()) fail("bad size in", step);
  for (char c : text) {
    if (c < '0' || c > '9') fail("bad size in", step);
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char> input(kBufferSize);
  // Text-like bytes, so that no file system can store the output files as holes.
  std::vector<char> output(kBufferSize);
  for (std::size_t i = 0; i < output.size(); ++i) output[i] = static_cast<char>('A' + i % 26);

  for (int i = 1; i < argc; ++i) {
    const std::string step = argv[i];
    const std::string_view body = std::string_view(step).substr(step.size() >= 2 ? 2 : step.size());
    if (step.rfind("r:", 0) == 0) {
      readAll(std::string(body), input);
    } else if (step.rfind("w:", 0) == 0) {
      const std::size_t colon = body.rfind(':');
      if (colon == std::string_view::npos) fail("bad step", step);
      writeFile(std::string(body.substr(0, colon)), parseSize(body.substr(colon + 1), step), output);
    } else if (step.rfind("d:", 0) == 0) {
      if (::unlink(std::string(body).c_str()) != 0) fail("erase", std::string(body));
    } else if (step.rfind("o:", 0) == 0) {
      writeBytes(STDOUT_FILENO, parseSize(body, step), output, "standard output");
    } else {
      errno = EINVAL;
      fail("unknown step", step);
    }
  }
  return 0;
}
