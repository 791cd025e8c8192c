// The I/O floor of one compile: a process that reads every byte the compiler reads and writes as many bytes
// to the same files as the compiler writes, and does nothing else. The compile's wall time divided by this
// one's says how much of it is the compiler's own work and start-up.
//
//   io_floor STEP...
//
// The steps run in the order given, each through one 64 KiB buffer, the way the compiler's readers and
// writers work:
//   r:PATH        read the file to its end
//   w:PATH:BYTES  create (or truncate) the file and write BYTES bytes to it
//   d:PATH        erase the file
//   o:BYTES       write BYTES bytes to standard output (the console transcript)
//
// Linked statically and written against the system calls alone (no C++ library, no stdio on the way), so
// that its start-up is what a process cannot avoid: whatever a compile spends beyond this is the compiler's.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr unsigned long kBufferSize = 1UL << 16;
char input[kBufferSize];
char output[kBufferSize];

void say(const char* text) {
  const unsigned long length = strlen(text);
  if (write(STDERR_FILENO, text, length) < 0) return;
}

[[noreturn]] void fail(const char* what, const char* path) {
  const char* reason = strerror(errno);
  say("io_floor: ");
  say(what);
  say(" ");
  say(path);
  say(": ");
  say(reason);
  say("\n");
  _exit(2);
}

void readAll(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("open", path);
  for (;;) {
    const ssize_t n = read(fd, input, kBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", path);
    if (n == 0) break;
  }
  close(fd);
}

void writeBytes(int fd, unsigned long bytes, const char* path) {
  while (bytes > 0) {
    const unsigned long chunk = bytes < kBufferSize ? bytes : kBufferSize;
    const ssize_t n = write(fd, output, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", path);
    bytes -= static_cast<unsigned long>(n);
  }
}

unsigned long parseSize(const char* text, const char* step) {
  if (*text == '\0') {
    errno = EINVAL;
    fail("bad size in", step);
  }
  unsigned long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') {
      errno = EINVAL;
      fail("bad size in", step);
    }
    value = value * 10 + static_cast<unsigned long>(*c - '0');
  }
  return value;
}

// PATH:BYTES; the path may hold colons of its own, the size follows the last one.
void writeFile(char* body) {
  char* colon = strrchr(body, ':');
  if (colon == nullptr) {
    errno = EINVAL;
    fail("bad step", body);
  }
  const unsigned long bytes = parseSize(colon + 1, body);
  *colon = '\0';
  const int fd = open(body, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("create", body);
  writeBytes(fd, bytes, body);
  if (close(fd) != 0) fail("close", body);
}

}  // namespace

int main(int argc, char** argv) {
  // Text-like bytes, so that no file system can store the output files as holes.
  for (unsigned long i = 0; i < kBufferSize; ++i) output[i] = static_cast<char>('A' + i % 26);

  for (int i = 1; i < argc; ++i) {
    char* step = argv[i];
    if (step[0] == '\0' || step[1] != ':') {
      errno = EINVAL;
      fail("unknown step", step);
    }
    char* body = step + 2;
    switch (step[0]) {
      case 'r':
        readAll(body);
        break;
      case 'w':
        writeFile(body);
        break;
      case 'd':
        if (unlink(body) != 0) fail("erase", body);
        break;
      case 'o':
        writeBytes(STDOUT_FILENO, parseSize(body, step), "standard output");
        break;
      default:
        errno = EINVAL;
        fail("unknown step", step);
    }
  }
  return 0;
}
