#include "platform/signal_cleanup.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

namespace platform {
namespace {

constexpr std::size_t kSlots = 32;
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kShortPathBytes = 256;
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A slot's path is written while the slot is marked unused, and the mark is set only after it: a handler,
// which runs on the thread it interrupts, sees either no path or a whole one, without the signals being
// blocked around every file a compile registers (two system calls each time). Clearing the mark is one
// store. A path shorter than kShortPathBytes, as nearly every one is, goes into the short places, which
// share two pages; a longer one into its slot's own page. Each place is a page of memory touched for the
// first time, and a compile registers a dozen files.
std::array<std::array<char, kShortPathBytes>, kSlots> shortPaths;
std::array<std::array<char, kPathBytes>, kSlots> longPaths;
std::array<volatile sig_atomic_t, kSlots> slotUsed{};  // 0, or 1 for a short path, 2 for a long one

const char* pathOfSlot(std::size_t i) {
  return slotUsed[i] == 1 ? shortPaths[i].data() : longPaths[i].data();
}

termios terminalAsFound;
volatile sig_atomic_t keyModeFd = -1;

termios keyModeOf(const termios& found) {
  termios keys = found;
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  return keys;
}

// Blocks the handled signals for the lifetime of the object.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : kEndingSignals) sigaddset(&held, s);
    sigaddset(&held, SIGTSTP);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A handler runs with every handled signal held.
struct sigaction actionOf(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  sigaddset(&action.sa_mask, SIGTSTP);
  return action;
}

void install(int signal, void (*handler)(int)) {
  const struct sigaction action = actionOf(handler);
  sigaction(signal, &action, nullptr);
}

void raiseWithDefaultAction(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

void onEndingSignal(int signal) {
  if (keyModeFd >= 0) tcsetattr(keyModeFd, TCSANOW, &terminalAsFound);
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (slotUsed[i] == 0) continue;
    std::atomic_signal_fence(std::memory_order_acquire);
    unlink(pathOfSlot(i));
  }
  raiseWithDefaultAction(signal);
}

void onTerminalStop(int) {
  int savedErrno = errno;
  const int fd = keyModeFd;
  if (fd >= 0) tcsetattr(fd, TCSANOW, &terminalAsFound);
  raiseWithDefaultAction(SIGTSTP);  // the process stops here until it is continued
  install(SIGTSTP, onTerminalStop);
  if (fd >= 0 && keyModeFd == fd && tcgetattr(fd, &terminalAsFound) == 0) {
    termios keys = keyModeOf(terminalAsFound);
    tcsetattr(fd, TCSANOW, &keys);
  }
  errno = savedErrno;
}

// The callers give absolute paths; a relative one (when the current directory could not be known) is made
// absolute here, as far as it can be.
std::string absolute(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  std::error_code ignored;
  return (std::filesystem::current_path(ignored) / path).string();
}

// Installs the handler in place of the signal's action, unless the caller chose to ignore the signal
// (nohup ignores SIGHUP): that stays ignored. One call each, the action found coming back with the handler
// put in its place; the signals are held meanwhile, so none finds the handler where it is to be ignored (one
// that arrives is dropped when it is ignored again).
void installUnlessIgnored(int signal, void (*handler)(int)) {
  const struct sigaction action = actionOf(handler);
  struct sigaction found {};
  if (sigaction(signal, &action, &found) == 0 && found.sa_handler == SIG_IGN)
    sigaction(signal, &found, nullptr);
}

// Ctrl-Z needs its handler only once the terminal is in single-key mode: until then the handler would do
// what the default action does, so it is installed when that mode is first entered.
bool terminalStopHandled = false;

}  // namespace

void installSignalCleanup() {
  SignalsHeld held;
  for (int s : kEndingSignals) installUnlessIgnored(s, onEndingSignal);
}

void registerTemporaryFile(std::string_view path) {
  const std::string full = absolute(path);
  if (full.size() >= kPathBytes) return;
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (slotUsed[i]) continue;
    const bool isShort = full.size() < kShortPathBytes;
    std::memcpy(isShort ? shortPaths[i].data() : longPaths[i].data(), full.c_str(), full.size() + 1);
    std::atomic_signal_fence(std::memory_order_release);  // the whole path before the mark
    slotUsed[i] = isShort ? 1 : 2;
    return;
  }
}

void unregisterTemporaryFile(std::string_view path) {
  const std::string full = absolute(path);
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (slotUsed[i] && full == pathOfSlot(i)) {
      slotUsed[i] = 0;
      return;
    }
  }
}

bool enterKeyMode(int fd) {
  SignalsHeld held;
  if (!terminalStopHandled) {
    installUnlessIgnored(SIGTSTP, onTerminalStop);
    terminalStopHandled = true;
  }
  termios found{};
  if (tcgetattr(fd, &found) != 0) return false;
  terminalAsFound = found;
  termios keys = keyModeOf(found);
  if (tcsetattr(fd, TCSANOW, &keys) != 0) return false;
  keyModeFd = fd;
  return true;
}

void leaveKeyMode() {
  SignalsHeld held;
  if (keyModeFd < 0) return;
  tcsetattr(keyModeFd, TCSANOW, &terminalAsFound);
  keyModeFd = -1;
}

}  // namespace platform
