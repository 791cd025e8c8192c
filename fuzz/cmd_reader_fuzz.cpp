// The .CMD reader and the sentence parser of its headers on arbitrary bytes, against a small fixed world
// with nouns, creatures, declared synonyms and lists, through the second stage to the final files. Besides
// the promise about half-written games, every command record written must point into the data pool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "commands/command_store.h"
#include "fuzz_support.h"
#include "platform/le_reader.h"

namespace {

constexpr std::string_view kWorld =
    "ROOM 2\r\nHall\r\nNORTH 3\r\nEND_ROOM\r\n"
    "ROOM 3\r\nCellar\r\nSOUTH 2\r\nEND_ROOM\r\n"
    "NOUN 300\r\nLAMP\r\nBRASS\r\nA brass lamp.\r\nLOCATION 2\r\nNOUN_SYNONYMS LANTERN LIGHT\r\nEND_NOUN\r\n"
    "NOUN 301\r\nKEY\r\nIRON\r\nAn iron key.\r\nLOCATION 1\r\nEND_NOUN\r\n"
    "NOUN 302\r\nKEY\r\nGOLD\r\nA gold key.\r\nLOCATION 300\r\nEND_NOUN\r\n"
    "NOUN 303\r\nBOX\r\n\r\nA box.\r\nLOCATION 1000\r\nOPEN\r\nEND_NOUN\r\n"
    "CREATURE 500\r\nTROLL\r\nUGLY\r\nA troll.\r\nLOCATION 3\r\nCREATURE_SYNONYMS OGRE\r\nEND_CREATURE\r\n"
    "CREATURE 501\r\nCAT\r\n\r\nA cat.\r\nLOCATION 2\r\nFEMALE\r\nEND_CREATURE\r\n"
    "SYNONYMS\r\nGET TAKE GRAB\r\nEND_SYNONYMS\r\n"
    "GLOBAL_NOUNS\r\nSKY\r\nEND_GLOBAL_NOUNS\r\n"
    "FLAG_NOUNS\r\n1 BELL\r\nEND_FLAG_NOUNS\r\n";

// Every record of GAME.DA5 either redirects (dataStart 0) or starts its token list inside the pool.
void requireRecordsInsideThePool() {
  std::ifstream in("GAME.DA5", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kRecordSize = 68;
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    platform::LeReader record(std::string_view(bytes).substr(at + 66, 2));
    std::int16_t dataStart = record.i16();
    if (dataStart < 0 || dataStart > commands::kDataCells) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::ScratchDir dir;
  dir.write("GAME.CMD", std::string_view(reinterpret_cast<const char*>(data), size));
  dir.write("GAME.DAT", kWorld);
  dir.write("ZYN.STD", fuzz_support::kStandardMessages);
  int code = fuzz_support::compile({"GAME", "/O"});
  fuzz_support::requireWholeGameOrNone(code);
  if (code == 0) requireRecordsInsideThePool();
  return 0;
}
