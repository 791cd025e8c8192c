/*
 * Carries a failed input or output operation as an exception and words it as one line for the
 * report.
 */
#include "platform/program_exit.h"

#include <cstring>

namespace platform {

void throwIoFailure(std::string operation, std::string file, int error) {
  throw IoFailure{std::move(operation), std::move(file), error};
}

std::string describeIoFailure(const IoFailure& failure) {
  // An error of 0 names no errno value, so strerror is not asked about it.
  std::string reason = failure.error != 0 ? std::strerror(failure.error) : "unknown error";
  return "I/O error: " + failure.operation + " " + failure.file + ": " + reason;
}

}  // namespace platform
