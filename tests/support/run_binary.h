// Runs the built zynforge binary in a directory with the given standard input, as an author would.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;
  std::string output;
  std::string errors;  // standard error, collected by runZynforgeWith only
};

inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& directory, const std::string& input) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // The input is small; the pipe holds it whole before the program reads.
  ssize_t ignored = write(in[1], input.data(), input.size());
  (void)ignored;
  close(in[1]);
  RunResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline RunResult runZynforge(const std::vector<std::string>& args, const std::string& directory,
                             const std::string& input = "") {
  return runProgram(std::string(ZYN_BINARY_DIR) + "/zynforge", args, directory, input);
}

// How runZynforgeWith starts the program, besides its arguments and directory.
struct RunOptions {
  std::string input;             // standard input, any size
  long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored: a longer write fails with EFBIG
  bool outputToDevFull = false;  // standard output on /dev/full
  bool unprivileged = false;     // when started as root, run as nobody, so that file permissions hold
  int timeoutSeconds = 60;       // a program still running then is killed: a hang fails the test
  std::string program = std::string(ZYN_BINARY_DIR) + "/zynforge";
};

// Runs the program with standard input, output and error on pipes, all served at once so that no size of
// either blocks the other. A death by a signal reads as exit code 128 + the signal (137 after a time-out).
inline RunResult runZynforgeWith(const std::vector<std::string>& args, const std::string& directory,
                                 const RunOptions& options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(err[1], 2);
    if (options.outputToDevFull) {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
    } else {
      dup2(out[1], 1);
    }
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (options.fileSizeLimit >= 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.unprivileged && geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    }
    if (chdir(directory.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(options.program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(options.program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  std::signal(SIGPIPE, SIG_IGN);  // a program that stops early closes its input: a write error, not a death
  RunResult result;
  std::size_t written = 0;
  bool inputOpen = !options.input.empty(), outputOpen = true, errorsOpen = true;
  if (inputOpen) {
    fcntl(in[1], F_SETFL, O_NONBLOCK);
  } else {
    close(in[1]);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  while (outputOpen || errorsOpen) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3] = {{outputOpen ? out[0] : -1, POLLIN, 0},
                     {errorsOpen ? err[0] : -1, POLLIN, 0},
                     {inputOpen ? in[1] : -1, POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0) continue;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(n));
      } else {
        (i == 0 ? outputOpen : errorsOpen) = false;
      }
    }
    if (inputOpen && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      ssize_t n = write(in[1], options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EAGAIN) || written == options.input.size()) {
        close(in[1]);
        inputOpen = false;
      }
    }
  }
  if (inputOpen) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// The console text after the banner and its pause prompt.
inline std::string afterBanner(const std::string& output) {
  const std::string prompt = "Press any key to continue, <Esc> to quit\r";
  std::size_t at = output.find(prompt);
  return at == std::string::npos ? output : output.substr(at + prompt.size());
}

}  // namespace testing_support
