// The .DAT reader on arbitrary bytes, followed by the rest of the second stage: the reference checks of
// whatever world it read, and the final files written from it. Nothing of the game may be half written.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::ScratchDir dir;
  dir.write("GAME.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  dir.write("ZYN.STD", fuzz_support::kStandardMessages);
  int code = fuzz_support::compile({"GAME", "/O"});
  fuzz_support::requireWholeGameOrNone(code);
  return 0;
}
