// The .DAT file is read once, top to bottom. Outside a block a line is a comment (";" or "!" first), blank,
// or a keyword line; inside a block every line belongs to the block. Reading stops at a line holding
// "END OF FILE" or at the end of the file.
#include "world/dat_reader.h"

#include "platform/program_exit.h"
#include "world/dat_reader_blocks.h"

namespace world {
namespace {

bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

void readTopLevelLine(DatReading& reading) {
  reading.header = reading.line;
  text::trimUpper(reading.line);
  std::string keyword = text::firstWord(reading.line);
  if (keyword.empty()) return;
  if (keyword == "ROOM") {
    readRoomBlock(reading);
  } else if (keyword == "NOUN") {
    readNounBlock(reading);
  } else if (keyword == "CREATURE") {
    readCreatureBlock(reading);
  } else {
    readOtherTopLevelLine(reading, keyword);  // any other keyword is passed over without a message
  }
}

void finishDatFile(DatReading& reading) {
  text::closeTextFile(reading.console, reading.text);
  reading.console.write("\n");  // ends the progress counter's line
  GlobalSettings& settings = reading.world.settings;
  // A game that moves only its start also rises again there.
  if (settings.startingRoom != 2 && settings.resurrectionRoom == 2) {
    settings.resurrectionRoom = settings.startingRoom;
  }
  computeNounCounts(reading.world);
}

}  // namespace

bool nextLine(DatReading& reading) {
  return text::readCountedLine(reading.dat, reading.line, reading.progress);
}

void objectNumberFatal(platform::Console& console) {
  console.write("This is a FATAL error!!!  Fix it, then FORGE again.\n");
  throw platform::ProgramExit{1};
}

void reportInvalidVerb(platform::Console& console, std::string_view word) {
  console.write("ERROR: \"");
  console.write(word);
  console.write("\" is not a valid verb!\n");
}

void readDatFile(platform::Console& console, platform::LineReader& dat, platform::LineProgress& progress,
                 text::TextStore& text, WorldTables& world, CheckLimits& limits) {
  DatReading reading{console, dat, progress, text, world, limits, {}, {}, {}};
  reading.line.reserve(text::kLineLength + 1);
  reading.header.reserve(text::kLineLength + 1);
  reading.copy.reserve(text::kLineLength + 1);
  while (nextLine(reading)) {
    if (!text::isCommentLine(reading.line) && !isBlank(reading.line)) readTopLevelLine(reading);
    // Tested on the line as it now stands: trimmed after a keyword line, the last line of a block.
    if (reading.line.find("END OF FILE") != std::string::npos) break;
  }
  finishDatFile(reading);
}

}  // namespace world
