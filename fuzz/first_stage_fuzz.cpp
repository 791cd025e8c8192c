// The first stage on arbitrary source text: GAME.ZYN and INC.ZYN (which it may include, or which may include
// itself or GAME.ZYN), through the command line and the three passes to the intermediate files.
#include <cstddef>
#include <cstdint>

#include "driver/compilation.h"
#include "driver/run_front_end.h"
#include "fuzz_support.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> files = fuzz_support::splitFiles(data, size, 2);
  fuzz_support::ScratchDir dir;
  dir.write("GAME.ZYN", files[0]);
  dir.write("INC.ZYN", files[1]);

  platform::ScriptedConsole console;  // every prompt goes on
  world::SourceCounts counts;
  world::SourceLists lists;
  platform::StagedFiles gameFiles;  // never committed: the raw sections are left behind by no run
  fuzz_support::ReusedStorage<preproc::FrontEnd> front(console, counts, lists, gameFiles);
  try {
    driver::runFrontEnd(*front, {"GAME"}, driver::kVersionText);
  } catch (const platform::ProgramExit&) {
    // A stop with its message is a normal outcome.
  } catch (const platform::IoFailure&) {
  }
  return 0;
}
