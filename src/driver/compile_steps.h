// The steps of one compile, in the order the compiler runs them, each a named function of the Compilation
// that makes its own resets before it reads or fills anything. The compiler runs them all; the benchmark
// times them one at a time, and the tests, the fuzzers and the language server run a part of them
// in-process. This list is the only place that says which step comes after which.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "driver/compilation.h"

namespace driver {

// The first stage: the source read three times into the intermediate files. Passes 1 to 3 and the report
// after them do nothing under /O, which compiles the intermediate files already there.
void showBanner(Compilation& c);              // the banner and the first pause
void readCommandLine(Compilation& c);         // the game name and /O
void countDefinitions(Compilation& c);        // pass 1: rooms, nouns, messages, list entries ...
void numberLabels(Compilation& c);            // pass 2: labels and symbols numbered, the lists filled
void writeIntermediateFiles(Compilation& c);  // pass 3: .TTL, .INS, .VOC, .MSG, .CMD and .DAT
void reportUnreferenced(Compilation& c);      // names never used; the label tables given back

// The second stage: the intermediate files into the finished game.
void startSecondStage(Compilation& c);  // its command line, file names and empty tables
void readMessageFiles(Compilation& c);  // the game text file begun; the .DAT file opened
void readDatFile(Compilation& c);       // the world tables, to the end of the .DAT file
void checkReferences(Compilation& c);
void compileCommands(Compilation& c);
void closingPrompt(Compilation& c);  // --strict's refusal, the beep and the wait for RETURN
void writeGameFiles(Compilation& c);

struct CompileStep {
  std::string_view name;
  void (*run)(Compilation&);
};

inline constexpr std::array<CompileStep, 13> kCompileSteps = {{
    {"banner", showBanner},
    {"command line", readCommandLine},
    {"pass 1: counting", countDefinitions},
    {"pass 2: labels", numberLabels},
    {"pass 3: intermediate files", writeIntermediateFiles},
    {"unreferenced names", reportUnreferenced},
    {"second stage start", startSecondStage},
    {"message files", readMessageFiles},
    {".DAT file", readDatFile},
    {"reference checks", checkReferences},
    {"commands", compileCommands},
    {"closing prompt", closingPrompt},
    {"final files", writeGameFiles},
}};

// The position of the named step; a name that is not in the list does not compile where a constant is
// wanted, and throws otherwise.
constexpr std::size_t stepIndex(std::string_view name) {
  for (std::size_t i = 0; i < kCompileSteps.size(); ++i) {
    if (kCompileSteps[i].name == name) return i;
  }
  throw std::invalid_argument("no compile step of that name");
}

// The end of the first stage: the steps before this position leave the intermediate files.
inline constexpr std::size_t kFirstStageEnd = stepIndex("unreferenced names") + 1;

// The closing two-tone beep: 220 Hz for 2000 ms, then 1220 Hz for 2000 ms.
void beep(platform::Sound& sound);

// Runs the steps at positions first to end - 1. A stop is thrown on, as ProgramExit or IoFailure.
void runSteps(Compilation& c, std::size_t first, std::size_t end);

}  // namespace driver
