// Runs one program the way the benchmark times it and prints what it cost:
//
//   zyn_measure [--input FILE] OUTPUT_FILE PROGRAM [ARG...]
//
// The program runs with standard input from /dev/null (or FILE) and standard output (and error) to
// OUTPUT_FILE, so it never sees a terminal. Printed on one line: wall nanoseconds from before the fork to
// after the wait, CPU nanoseconds (user and system), peak resident KiB, exit code.
//
// The kernel counts the memory a child had before its exec in its peak, so the launcher must be small:
// started from a big interpreter the compile would be charged with the interpreter's pages and with the
// time to tear them down. This one is linked statically and touches almost nothing before it forks.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

long long nanoseconds(const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }
long long nanoseconds(const timeval& t) { return t.tv_sec * 1000000000LL + t.tv_usec * 1000LL; }

}  // namespace

int main(int argc, char** argv) {
  const char* input = "/dev/null";
  if (argc >= 3 && argv[1][0] == '-' && argv[1][1] == '-') {
    input = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: zyn_measure [--input FILE] OUTPUT_FILE PROGRAM [ARG...]\n");
    return 2;
  }
  timespec start{};
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = fork();
  if (child < 0) {
    std::perror("zyn_measure: fork");
    return 2;
  }
  if (child == 0) {
    int in = open(input, O_RDONLY);
    int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    close(in);
    close(out);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("zyn_measure: wait4");
    return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%lld %lld %ld %d\n", nanoseconds(end) - nanoseconds(start),
              nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime), usage.ru_maxrss, code);
  return 0;
}
