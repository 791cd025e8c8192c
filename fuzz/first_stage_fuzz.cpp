// The first stage on arbitrary source text: GAME.ZYN and INC.ZYN (which it may include, or which may include
// itself or GAME.ZYN), through the command line and the three passes to the intermediate files. Pass 2 takes
// the lines it reads from what pass 1 read: the first stage must show the same as when pass 2 reads the
// files, and stop with the same exit code.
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
  const auto [code, output] = fuzz_support::firstStage(/*pass2ReadsFiles=*/false);
  const auto [codeReadingFiles, outputReadingFiles] = fuzz_support::firstStage(/*pass2ReadsFiles=*/true);
  if (code != codeReadingFiles || output != outputReadingFiles) std::abort();
  return 0;
}
