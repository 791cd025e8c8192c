// Runs the built zynforge binary in a directory with the given standard input, as an author would.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;
  std::string output;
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

// The console text after the banner and its pause prompt.
inline std::string afterBanner(const std::string& output) {
  const std::string prompt = "Press any key to continue, <Esc> to quit\r";
  std::size_t at = output.find(prompt);
  return at == std::string::npos ? output : output.substr(at + prompt.size());
}

}  // namespace testing_support
