// Runs a built program in a directory with the given standard input, as an author would: started directly
// with its argument list (no shell in between), its standard streams on pipes that the launcher serves.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exitCode = -1;  // a death by a signal reads as 128 + the signal (137 after a time-out)
  std::string output;
  std::string errors;  // standard error, unless joined to the output
};

// How a program is started, besides its arguments and directory.
struct RunOptions {
  std::string input;             // standard input, any size
  long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored: a longer write fails with EFBIG
  bool outputToDevFull = false;  // standard output on /dev/full
  bool errorsToOutput = false;   // standard error on the output's pipe, as `2>&1` would put it
  bool unprivileged = false;     // when started as root, run as nobody, so that file permissions hold
  int timeoutSeconds = 60;       // a program still running then is killed: a hang fails the test
  std::map<std::string, std::string> environment;  // variables set (or replaced) for the program
  std::string program = std::string(ZYN_BINARY_DIR) + "/zynforge";
};

// Standard input, output and error are all served at once, so that no size of either blocks the other.
// The program runs with this process's environment, except that a sanitized program leaves out its leak
// scan at exit: it costs more than a whole small compile, and the in-process tests and the fuzzers still
// look for leaks in the same code.
RunResult runProgramWith(const std::vector<std::string>& args, const std::string& directory,
                         const RunOptions& options);

inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& directory, const std::string& input) {
  RunOptions options;
  options.program = program;
  options.input = input;
  return runProgramWith(args, directory, options);
}

inline RunResult runZynforge(const std::vector<std::string>& args, const std::string& directory,
                             const std::string& input = "") {
  RunOptions options;
  options.input = input;
  return runProgramWith(args, directory, options);
}

inline RunResult runZynforgeWith(const std::vector<std::string>& args, const std::string& directory,
                                 const RunOptions& options) {
  return runProgramWith(args, directory, options);
}

// The console text after the banner and its pause prompt.
inline std::string afterBanner(const std::string& output) {
  const std::string prompt = "Press any key to continue, <Esc> to quit\r";
  std::size_t at = output.find(prompt);
  return at == std::string::npos ? output : output.substr(at + prompt.size());
}

}  // namespace testing_support
