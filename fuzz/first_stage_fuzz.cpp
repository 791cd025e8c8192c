// The first stage on arbitrary source text: GAME.ZYN and INC.ZYN (which it may include, or which may include
// itself or GAME.ZYN), through the command line and the three passes to the intermediate files. The passes
// take runs of lines in one step: the first stage must show and write the same as when every line is read
// one by one, and stop with the same exit code.
#include <cstddef>
#include <cstdint>

#include "driver/compile_steps.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> files = fuzz_support::splitFiles(data, size, 2);
  fuzz_support::ScratchDir dir;
  dir.write("GAME.ZYN", files[0]);
  dir.write("INC.ZYN", files[1]);
  // A stop with its message is a normal outcome.
  const auto [code, output, written] = fuzz_support::firstStage(/*lineByLine=*/false);
  const auto [codeLineByLine, outputLineByLine, writtenLineByLine] =
      fuzz_support::firstStage(/*lineByLine=*/true);
  if (code != codeLineByLine || output != outputLineByLine || written != writtenLineByLine) std::abort();
  return 0;
}
