// zynforge GameName [Other] [/O]: compiles GameName.ZYN into the files of a ready-to-play game.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "driver/main_sequence.h"
#include "platform/program_exit.h"
#include "platform/signal_cleanup.h"
#include "platform/terminal_console.h"

namespace {

// A closed standard descriptor is opened on /dev/null, so no file the compiler opens can take its number.
void openMissingStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) {
      int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Memory given back by one step is kept for the next, and large tables come from that same pool: a
  // fresh page costs a run more than anything it computes on it.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  openMissingStandardDescriptors();
  // A closed pipe on standard output is an output failure to report, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  platform::installSignalCleanup();

  std::vector<std::string> args(argv + 1, argv + argc);
  platform::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
  platform::TerminalSound sound(console, console.outputIsTerminal(),
                                console.inputIsTerminal() && console.outputIsTerminal(),
                                [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
  platform::StatvfsDiskSpace disk;
  auto compilation = std::make_unique<driver::Compilation>(console, sound, disk, std::move(args));
  int code = driver::runCompiler(*compilation);
  try {
    console.writeOut();
  } catch (const platform::IoFailure& failure) {
    std::fprintf(stderr, "%s\n", platform::describeIoFailure(failure).c_str());
    if (code == 0) code = platform::kIoFailureExitCode;
  }
  return code;
}
