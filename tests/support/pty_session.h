// Runs the built zynforge with a pseudo-terminal as its keyboard, the way an interactive shell runs a job:
// in a process group of its own in the foreground of the terminal's session, so Ctrl-C, Ctrl-\ and Ctrl-Z
// typed on the terminal reach it, and a stopped compile can be continued with `fg`. A small child process
// plays the shell; the test types on the master side, reads the program's output from a pipe (so the
// closing beep does not wait) and asks the shell to continue a stopped job.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/exec_zynforge.h"

namespace testing_support {

class PtySession {
 public:
  PtySession(const std::vector<std::string>& args, const std::string& directory) {
    int output[2], report[2], control[2];
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0 || pipe2(output, O_CLOEXEC) != 0 ||
        pipe2(report, O_CLOEXEC) != 0 || pipe2(control, O_CLOEXEC) != 0) {
      return;
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    shell_ = fork();
    if (shell_ == 0) {
      close(master_);
      close(output[0]);
      close(report[0]);
      close(control[1]);
      runShell(args, directory, output[1], report[1], control[0]);
    }
    close(slave_);
    close(output[1]);
    close(report[1]);
    close(control[0]);
    output_ = output[0];
    report_ = report[0];
    control_ = control[1];
    fcntl(output_, F_SETFL, O_NONBLOCK);
    readReport(&program_, sizeof program_);
  }

  ~PtySession() {
    if (program_ > 0 && !ended_) kill(program_, SIGKILL);
    close(control_);  // a shell waiting to continue a stopped program gives up
    if (shell_ > 0) waitpid(shell_, nullptr, 0);
    for (int fd : {master_, output_, report_}) close(fd);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void type(std::string_view bytes) const {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
  }
  void signal(int number) const {
    if (program_ > 0) kill(program_, number);
  }

  // Reads the program's output until it holds `text` after everything seen before; false after a time-out
  // or the end of the output.
  bool waitFor(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (output.find(text, searchedTo_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !readOutput(100)) return false;
    }
    searchedTo_ = output.find(text, searchedTo_) + text.size();
    return true;
  }

  termios terminalMode() const {
    termios mode{};
    tcgetattr(master_, &mode);  // a pseudo-terminal's master reports the slave's settings
    return mode;
  }
  bool inKeyMode() const { return (terminalMode().c_lflag & (ICANON | ECHO)) == 0; }
  bool inLineMode() const { return (terminalMode().c_lflag & (ICANON | ECHO)) == (ICANON | ECHO); }

  // Waits (briefly polling: the program switches the terminal right after its prompt) for key mode.
  bool waitForKeyMode(bool wanted) const {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (inKeyMode() != wanted) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // True when the shell saw the program stop.
  bool waitStopped() {
    char what = 0;
    return readReport(&what, 1) && what == 'S';
  }
  // `fg`: the terminal goes back to the program, which is continued.
  void foreground() const {
    if (::write(control_, "f", 1) != 1) return;
  }

  // How the program ended: "exit N" or "signal N".
  std::string waitEnd() {
    char what = 0;
    int status = 0;
    if (!readReport(&what, 1) || what != 'E' || !readReport(&status, sizeof status)) return "no end";
    ended_ = true;
    while (readOutput(0)) {
    }
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
  }

  std::string output;

 private:
  static constexpr auto kTimeout = std::chrono::seconds(20);

  // The shell: a session of its own with the terminal as its controlling terminal, the program in the
  // foreground; it reports the program's id, each stop ('S') and the end ('E' and the wait status).
  [[noreturn]] void runShell(const std::vector<std::string>& args, const std::string& directory, int output,
                             int report, int control) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    std::signal(SIGTTOU, SIG_IGN);  // the shell takes the terminal back while the program is stopped
    pid_t program = fork();
    if (program == 0) {
      setpgid(0, 0);
      tcsetpgrp(slave_, getpid());
      for (int s : {SIGTTOU, SIGINT, SIGQUIT, SIGTSTP, SIGHUP, SIGTERM}) std::signal(s, SIG_DFL);
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);  // a SIGQUIT leaves no core file among the game's files
      dup2(slave_, 0);
      dup2(output, 1);
      dup2(output, 2);
      for (int fd : {slave_, output, report, control}) close(fd);
      execZynforge(directory, args);
    }
    setpgid(program, program);
    tcsetpgrp(slave_, program);
    close(output);
    if (::write(report, &program, sizeof program) != sizeof program) _exit(1);
    for (;;) {
      int status = 0;
      if (waitpid(program, &status, WUNTRACED) != program) _exit(1);
      if (WIFSTOPPED(status)) {
        tcsetpgrp(slave_, getpgrp());
        char command = 0;
        if (::write(report, "S", 1) != 1 || ::read(control, &command, 1) != 1) _exit(1);
        tcsetpgrp(slave_, program);
        kill(-program, SIGCONT);
        continue;
      }
      if (::write(report, "E", 1) != 1 || ::write(report, &status, sizeof status) != sizeof status) _exit(1);
      _exit(0);
    }
  }

  bool readReport(void* into, std::size_t size) const {
    pollfd p{report_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kTimeout).count())) != 1) return false;
    return ::read(report_, into, size) == static_cast<ssize_t>(size);
  }

  // False at the end of the output or when nothing came within the wait.
  bool readOutput(int waitMs) {
    pollfd p{output_, POLLIN, 0};
    if (poll(&p, 1, waitMs) != 1) return waitMs > 0;
    char buffer[4096];
    ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1, slave_ = -1, output_ = -1, report_ = -1, control_ = -1;
  pid_t shell_ = -1;
  pid_t program_ = -1;
  bool ended_ = false;
  std::size_t searchedTo_ = 0;
};

}  // namespace testing_support
