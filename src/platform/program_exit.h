// How the compiler ends: every stop is thrown to main, which flushes the console and returns the code.
#pragma once

#include <string>

namespace platform {

// Thrown wherever the compiler must end; only main and the test harness catch it.
struct ProgramExit {
  int code = 0;
};

// An input or output failure that has no message of its own. main reports it as
// "I/O error: <operation> <file>: <reason>" and ends with exit code 2.
struct IoFailure {
  std::string operation;
  std::string file;
  int error = 0;  // errno value
};

inline constexpr int kIoFailureExitCode = 2;

[[noreturn]] void throwIoFailure(std::string operation, std::string file, int error);

// The one line main prints for an IoFailure.
std::string describeIoFailure(const IoFailure& failure);

}  // namespace platform
