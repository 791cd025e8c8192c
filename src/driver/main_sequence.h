// The whole compiler, step by step: the first stage, then the second stage from its start-up to the final
// files. Every stop is a ProgramExit; runCompiler turns it (and an I/O failure) into the exit code.
#pragma once

#include "driver/compilation.h"

namespace driver {

// Runs every step in order and returns the exit code: 0 after a successful compile.
int runCompiler(Compilation& compilation);

// Makes the world tables and the command store, when the second stage starts.
void createSecondStageTables(Compilation& c);

// The closing two-tone beep: 220 Hz for 2000 ms, then 1220 Hz for 2000 ms.
void beep(platform::Sound& sound);

}  // namespace driver
