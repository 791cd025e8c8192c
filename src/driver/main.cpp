// zynforge GameName [Other] [/O]: compiles GameName.ZYN into the files of a ready-to-play game.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "driver/main_sequence.h"
#include "platform/heap_reuse.h"
#include "platform/huge_page_heap.h"
#include "platform/mode_console.h"
#include "platform/program_exit.h"
#include "platform/signal_cleanup.h"
#include "platform/terminal_console.h"

namespace {

// A closed standard descriptor is opened on /dev/null, so no file the compiler opens can take its number.
// One poll tells which of the three are closed (it marks them invalid); should it fail, each is asked.
void openMissingStandardDescriptors() {
  std::array<pollfd, 3> standard = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
  const bool polled = ::poll(standard.data(), standard.size(), 0) >= 0;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool closed =
        polled ? (standard[static_cast<std::size_t>(fd)].revents & POLLNVAL) != 0 : fcntl(fd, F_GETFD) == -1;
    if (closed) {
      int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
      }
    }
  }
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  platform::keepFreedMemoryForReuse();
  platform::HugePageHeap heap;
  openMissingStandardDescriptors();
  // A closed pipe on standard output is an output failure to report, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  platform::installSignalCleanup();

  std::vector<std::string> args(argv + 1, argv + argc);
  driver::OwnOptions options = driver::takeOwnOptions(args);
  platform::TerminalConsole terminal(STDIN_FILENO, STDOUT_FILENO);
  platform::ModeConsole console(terminal, options.batch, options.quiet);
  const bool waits = !options.batch && terminal.inputIsTerminal() && terminal.outputIsTerminal();
  platform::TerminalSound sound(console, terminal.outputIsTerminal(), waits,
                                [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
  platform::StatvfsDiskSpace disk;
  auto compilation = std::make_unique<driver::Compilation>(console, sound, disk, std::move(args));
  compilation->options = std::move(options);
  int code = driver::runCompiler(*compilation);
  try {
    terminal.writeOut();
  } catch (const platform::IoFailure& failure) {
    std::fprintf(stderr, "%s\n", platform::describeIoFailure(failure).c_str());
    if (code == 0) code = platform::kIoFailureExitCode;
  }
  // The options' own output comes after the console's; a failure to write it is an output failure too.
  if (!writeAll(STDOUT_FILENO, compilation->ownOutput) && code == 0) code = platform::kIoFailureExitCode;
  writeAll(STDERR_FILENO, compilation->ownErrors);
  return code;
}
