// The message file reader on arbitrary bytes: the standard message file GAME.STD and the unique message
// file GAME.MSG into the game text file, then a small world that refers to the messages, through the second
// stage to the final files.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

namespace {

constexpr std::string_view kWorld =
    "ROOM 2\r\nHall\r\nNORTH 3\r\nSOUTH 1002\r\nEND_ROOM\r\n"
    "ROOM 3\r\nCellar\r\nSOUTH 2\r\nEND_ROOM\r\n"
    "ROOM_DESCR 2\r\nA draughty hall.\r\nEND_ROOM_DESCR\r\n"
    "QUESTION 1\r\nWhat walks on four legs?\r\nEND_QUESTION\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> files = fuzz_support::splitFiles(data, size, 2);
  fuzz_support::ScratchDir dir;
  dir.write("GAME.STD", files[0]);
  dir.write("GAME.MSG", files[1]);
  dir.write("GAME.DAT", kWorld);
  int code = fuzz_support::compile({"GAME", "/O"});
  fuzz_support::requireWholeGameOrNone(code);
  return 0;
}
