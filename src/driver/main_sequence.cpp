#include "driver/main_sequence.h"

#include "platform/program_exit.h"
#include "platform/reports.h"

namespace driver {
namespace {

void reportIoFailure(platform::Console& console, const platform::IoFailure& failure) {
  if (!console.atLineStart()) console.write("\n");
  console.write(platform::describeIoFailure(failure));
  console.write("\n");
  console.flush();
}

}  // namespace

int runCompiler(Compilation& compilation, std::size_t first, std::size_t end) {
  int code = 0;
  try {
    runSteps(compilation, first, end);
    return 0;
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  } catch (const platform::IoFailure& failure) {
    code = platform::kIoFailureExitCode;
    try {
      reportIoFailure(compilation.console, failure);
    } catch (const platform::IoFailure&) {
      // The console itself failed; main reports on standard error.
    }
  }
  // A stop leaves no file of an unfinished game. After steps that ran to their end the staged files stay
  // open for the steps after them (the final writer commits them; the Compilation discards the rest).
  compilation.front.files.staged.discardAll();
  compilation.staged.discardAll();
  return code;
}

}  // namespace driver
