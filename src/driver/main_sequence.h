// The whole compiler: the steps of the compile list run in order, every stop (a ProgramExit, or an I/O
// failure, which is reported first) turned into the exit code.
#pragma once

#include <cstddef>

#include "driver/compilation.h"
#include "driver/compile_steps.h"

namespace driver {

// Runs the steps at positions first to end - 1 (all of them unless told otherwise) and returns the exit
// code: 0 when they ran to their end. A stop removes the staged files of the unfinished game.
int runCompiler(Compilation& compilation, std::size_t first = 0, std::size_t end = kCompileSteps.size());

}  // namespace driver
