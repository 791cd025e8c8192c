#include "platform/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/program_exit.h"
#include "platform/signal_cleanup.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr unsigned char kEscape = 27;

// Most writes are a few bytes, the progress counter's ten for every line read above all: 8 to 16 bytes are
// copied as two words that may overlap, without a call.
void copyShort(char* to, std::string_view text) {
  const std::size_t n = text.size();
  if (n < 8 || n > 16) {
    if (n > 0) std::memcpy(to, text.data(), n);
    return;
  }
  std::uint64_t head;
  std::uint64_t tail;
  std::memcpy(&head, text.data(), 8);
  std::memcpy(&tail, text.data() + n - 8, 8);
  std::memcpy(to, &head, 8);
  std::memcpy(to + n - 8, &tail, 8);
}

// Puts the terminal into single-key mode for the lifetime of the object; the signal handlers of
// signal_cleanup restore it when a signal ends or stops the process meanwhile.
class RawMode {
 public:
  explicit RawMode(int fd) : active_(enterKeyMode(fd)) {}
  ~RawMode() {
    if (active_) leaveKeyMode();
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  bool active_;
};

}  // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, int escapeWaitMs)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      escapeWaitMs_(escapeWaitMs),
      inputIsTerminal_(isatty(inputFd) == 1),
      outputIsTerminal_(isatty(outputFd) == 1),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      block_{buffer_.get(), 0, kBufferSize} {
  if (!outputIsTerminal_) lendBlock(&block_);
}

TerminalConsole::~TerminalConsole() {
  try {
    writeOut();
  } catch (const IoFailure&) {
    // Nothing more can be reported once the output itself has failed.
  }
}

void TerminalConsole::write(std::string_view text) {
  // The block is allocated once and written out when full rather than grown: growing it by doubling would
  // copy it into ever new memory, and fresh pages are what a short run pays most for.
  if (text.size() > kBufferSize - block_.used) {
    writeOut();
    if (text.size() >= kBufferSize) {
      writeAll(text.data(), text.size());
      noteWritten(text);
      return;
    }
  }
  copyShort(buffer_.get() + block_.used, text);
  block_.used += text.size();
  noteWritten(text);
  if (block_.used == kBufferSize) writeOut();
}

void TerminalConsole::flush() {
  if (outputIsTerminal_) writeOut();
}

void TerminalConsole::writeAndFlush(std::string_view text) {
  write(text);
  flush();
}

void TerminalConsole::writeOut() {
  const std::size_t length = block_.used;
  block_.used = 0;
  writeAll(buffer_.get(), length);
}

void TerminalConsole::writeAll(const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::write(outputFd_, bytes + done, length - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwIoFailure("write", "standard output", errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

bool TerminalConsole::readByte(unsigned char& byte) {
  for (;;) {
    ssize_t n = ::read(inputFd_, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;  // end of input or an unreadable input: both count as no key
  }
}

bool TerminalConsole::byteArrivesWithin(int milliseconds) {
  pollfd p{inputFd_, POLLIN, 0};
  for (;;) {
    int r = poll(&p, 1, milliseconds);
    if (r < 0 && errno == EINTR) continue;
    return r > 0 && (p.revents & POLLIN) != 0;
  }
}

Key TerminalConsole::readKey() {
  writeOut();
  if (inputIsTerminal_) return readTerminalKey();
  unsigned char byte = 0;
  if (!readByte(byte)) return Key::Other;
  return byte == kEscape ? Key::Escape : Key::Other;
}

Key TerminalConsole::readTerminalKey() {
  RawMode raw(inputFd_);
  unsigned char byte = 0;
  if (!readByte(byte)) return Key::Other;
  if (byte != kEscape) return Key::Other;
  if (!byteArrivesWithin(escapeWaitMs_)) return Key::Escape;
  consumeEscapeSequence(2);
  return Key::Other;
}

// The bytes after the ESC of one key press, and no more: a key typed right after it stays for the next
// prompt. CSI sequences (ESC [ ... final byte, also the console's ESC [ [ A), SS3 sequences (ESC O x), an
// Alt key (ESC x), and an ESC before any of these (ESC ESC [ A).
void TerminalConsole::consumeEscapeSequence(int depth) {
  constexpr std::size_t kLongestSequence = 32;
  unsigned char byte = 0;
  if (!readByte(byte)) return;
  if (byte == kEscape && depth > 1) {
    if (byteArrivesWithin(escapeWaitMs_)) consumeEscapeSequence(depth - 1);
    return;
  }
  if (byte == 'O') {
    if (byteArrivesWithin(escapeWaitMs_)) readByte(byte);
    return;
  }
  if (byte != '[') return;
  for (std::size_t i = 0; i < kLongestSequence && byteArrivesWithin(escapeWaitMs_); ++i) {
    if (!readByte(byte)) return;
    if (i == 0 && byte == '[') continue;       // ESC [ [ A: the next byte is the final one
    if (byte >= 0x40 && byte <= 0x7e) return;  // the final byte
  }
}

std::string TerminalConsole::readLine() {
  writeOut();
  std::string line;
  unsigned char byte = 0;
  while (readByte(byte) && byte != '\n') line.push_back(static_cast<char>(byte));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TerminalConsole::clearScreen() {
  if (outputIsTerminal_) write("\x1b[2J\x1b[H");
}

void TerminalConsole::clearToEndOfLine() {
  if (outputIsTerminal_) write("\x1b[K");
}

}  // namespace platform
