#include "platform/terminal_console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/program_exit.h"

namespace platform {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;
constexpr unsigned char kEscape = 27;

// A signal handler can reach no object, so the terminal settings to restore on Ctrl-C or SIGTERM while a
// key is awaited are kept here. They are set only for the duration of one key read.
struct sigaction savedInterrupt;
struct sigaction savedTerminate;
termios savedTerminal;
int rawTerminalFd = -1;

void restoreTerminalAndReraise(int signal) {
  if (rawTerminalFd >= 0) tcsetattr(rawTerminalFd, TCSANOW, &savedTerminal);
  sigaction(SIGINT, &savedInterrupt, nullptr);
  sigaction(SIGTERM, &savedTerminate, nullptr);
  raise(signal);
}

// Puts the terminal into single-key mode for the lifetime of the object.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {
    if (tcgetattr(fd, &savedTerminal) != 0) return;
    termios raw = savedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    struct sigaction action {};
    action.sa_handler = restoreTerminalAndReraise;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &savedInterrupt);
    sigaction(SIGTERM, &action, &savedTerminate);
    rawTerminalFd = fd;
    active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
  }
  ~RawMode() {
    if (rawTerminalFd == fd_) {
      if (active_) tcsetattr(fd_, TCSANOW, &savedTerminal);
      rawTerminalFd = -1;
      sigaction(SIGINT, &savedInterrupt, nullptr);
      sigaction(SIGTERM, &savedTerminate, nullptr);
    }
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  int fd_;
  bool active_ = false;
};

}  // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, int escapeWaitMs)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      escapeWaitMs_(escapeWaitMs),
      inputIsTerminal_(isatty(inputFd) == 1),
      outputIsTerminal_(isatty(outputFd) == 1) {
  buffer_.reserve(kFlushThreshold);
}

TerminalConsole::~TerminalConsole() {
  try {
    writeOut();
  } catch (const IoFailure&) {
    // Nothing more can be reported once the output itself has failed.
  }
}

void TerminalConsole::write(std::string_view text) {
  // The buffer is reserved once and written out rather than grown: growing it by doubling would copy it
  // into ever new memory, and fresh pages are what a short run pays most for.
  if (buffer_.size() + text.size() > buffer_.capacity()) writeOut();
  buffer_.append(text);
  noteWritten(text);
  if (buffer_.size() >= kFlushThreshold) writeOut();
}

void TerminalConsole::flush() {
  if (outputIsTerminal_) writeOut();
}

void TerminalConsole::writeOut() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(outputFd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      buffer_.clear();
      throwIoFailure("write", "standard output", error);
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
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
  // An escape sequence: consume the bytes of the one key press.
  for (int i = 0; i < 16 && byteArrivesWithin(i == 0 ? 0 : std::min(escapeWaitMs_, 10)); ++i) {
    if (!readByte(byte)) break;
  }
  return Key::Other;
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
