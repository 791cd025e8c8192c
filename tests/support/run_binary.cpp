/*
 * Starts a program with its three standard streams on pipes and collects what it writes and how it
 * ends. The argument and environment strings are built first and stay alive in the caller, because
 * start() gets only raw pointers into them and chooses between posix_spawn and a fork. The parent
 * then closes the child's pipe ends, feeds the input and drains both outputs in one poll loop
 * until both have ended or the time is up, and waits for the process last.
 */
#include "support/run_binary.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string_view>

extern char** environ;

namespace testing_support {
namespace {

// This process's environment with the leak scan turned off and the options' variables set; a later flag in
// ASAN_OPTIONS overrides an earlier one, so whatever else the caller set there still holds.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& wanted) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable = *entry;
    std::size_t equals = variable.find('=');
    if (equals != std::string_view::npos) {
      variables[std::string(variable.substr(0, equals))] = variable.substr(equals + 1);
    }
  }
  // The lookup creates an empty entry when the variable is not set; a setting "a=1" becomes
  // "a=1:detect_leaks=0".
  std::string& asanOptions = variables["ASAN_OPTIONS"];
  asanOptions += asanOptions.empty() ? "detect_leaks=0" : ":detect_leaks=0";
  // Applied last, so a caller's own ASAN_OPTIONS replaces the value just built, leak setting
  // included.
  for (const auto& [name, value] : wanted) variables[name] = value;
  std::vector<std::string> environment;
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  return environment;
}

// The pointers lead into the strings themselves, so the vector must outlive them unchanged. The
// closing null marks the end of the list for exec and posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Index 0 is the read end and 1 the write end. -1 marks an end that is not open, so closeAll()
// also works after open() failed halfway.
struct Pipes {
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};

  // Close-on-exec, so that the program inherits only the ends it is given as its standard streams.
  bool open() {
    return pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0;
  }
  void closeAll() {
    for (int* p : {in, out, err}) {
      for (int i = 0; i < 2; ++i) {
        if (p[i] >= 0) close(p[i]);
        p[i] = -1;
      }
    }
  }
};

// Most runs need nothing but redirections and a directory, which posix_spawn does without copying this
// process; a file-size limit or another user needs a child of our own to set them before the exec.
pid_t start(const RunOptions& options, const std::string& directory, const Pipes& pipes, char** argv,
            char** envp) {
  const int errorsTo = options.errorsToOutput ? pipes.out[1] : pipes.err[1];
  if (options.fileSizeLimit < 0 && !options.unprivileged) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not inherit close-on-exec, so descriptors 0 to 2 survive the exec
    // while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, pipes.in[0], 0);
    if (options.outputToDevFull) {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else {
      posix_spawn_file_actions_adddup2(&actions, pipes.out[1], 1);
    }
    posix_spawn_file_actions_adddup2(&actions, errorsTo, 2);
    // A relative program path is looked up from this directory, as in the forked branch, where
    // chdir also precedes execve.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = -1;
    // Failure comes back as an error number and becomes -1 here; the forked child can only report
    // it by exiting with 127.
    int failed = posix_spawn(&pid, options.program.c_str(), &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
  }
  pid_t pid = fork();
  if (pid != 0) return pid;
  dup2(pipes.in[0], 0);
  if (options.outputToDevFull) {
    int full = open("/dev/full", O_WRONLY);
    dup2(full, 1);
  } else {
    dup2(pipes.out[1], 1);
  }
  dup2(errorsTo, 2);
  if (options.fileSizeLimit >= 0) {
    // An ignored signal stays ignored across exec, so the setting reaches the program.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.unprivileged && geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    // Groups go first: after setuid has given up root they could no longer be changed. 126 keeps
    // this failure apart from the 127 below.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
  }
  if (chdir(directory.c_str()) != 0) _exit(127);
  execve(options.program.c_str(), argv, envp);
  _exit(127);
}

}  // namespace

RunResult runProgramWith(const std::vector<std::string>& args, const std::string& directory,
                         const RunOptions& options) {
  std::vector<std::string> argStrings{options.program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> environment = childEnvironment(options.environment);
  std::vector<char*> argv = pointersTo(argStrings);
  std::vector<char*> envp = pointersTo(environment);

  Pipes pipes;
  if (!pipes.open()) {
    pipes.closeAll();
    return {};
  }
  const pid_t pid = start(options, directory, pipes, argv.data(), envp.data());
  // While the parent held a write end open, its reads would never reach end of file.
  close(pipes.in[0]);
  close(pipes.out[1]);
  close(pipes.err[1]);
  if (pid < 0) {
    close(pipes.in[1]);
    close(pipes.out[0]);
    close(pipes.err[0]);
    return {127, {}, {}};  // as a shell reports a program it cannot start
  }

  std::signal(SIGPIPE, SIG_IGN);  // a program that stops early closes its input: a write error, not a death
  RunResult result;
  std::size_t written = 0;
  bool inputOpen = !options.input.empty(), outputOpen = true, errorsOpen = true;
  if (inputOpen) {
    // A write then takes what fits in the pipe and returns, so the outputs are still drained
    // during a large input.
    fcntl(pipes.in[1], F_SETFL, O_NONBLOCK);
  } else {
    close(pipes.in[1]);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  while (outputOpen || errorsOpen) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    // poll skips negative descriptors and clears their revents, so finished streams drop out while
    // the indexes stay fixed.
    pollfd fds[3] = {{outputOpen ? pipes.out[0] : -1, POLLIN, 0},
                     {errorsOpen ? pipes.err[0] : -1, POLLIN, 0},
                     {inputOpen ? pipes.in[1] : -1, POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0) continue;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      // A hang-up can arrive without POLLIN; the read then returns 0, which marks the stream as
      // ended.
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(n));
      } else {
        (i == 0 ? outputOpen : errorsOpen) = false;
      }
    }
    if (inputOpen && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      ssize_t n = write(pipes.in[1], options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A full pipe is retried in a later round; another error or the last byte closes the input,
      // which gives the program its end of file.
      if ((n < 0 && errno != EAGAIN) || written == options.input.size()) {
        close(pipes.in[1]);
        inputOpen = false;
      }
    }
  }
  if (inputOpen) close(pipes.in[1]);
  close(pipes.out[0]);
  close(pipes.err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace testing_support
