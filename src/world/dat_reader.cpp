// The .DAT file is read once, top to bottom. Outside a block a line is a comment (";" or "!" first), blank,
// or a keyword line; inside a block every line belongs to the block. Reading stops at a line holding
// "END OF FILE" or at the end of the file.
#include "world/dat_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/program_exit.h"
#include "platform/reports.h"
#include "world/dat_reader_blocks.h"

namespace world {
namespace {

bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// A top-level line as it was read (`length` bytes at `asRead`, text::kWordScanReach bytes past which may be
// read), made the current line trimmed and upper case, with the block it opens.
void readTopLevelLine(DatReading& reading, const char* asRead, std::size_t length) {
  reading.header.assign(asRead, length);
  char copy[text::kTrimmedCopySize];
  const std::string_view line = text::trimUpperCopy(asRead, length, copy);
  reading.line.assign(line);
  // The keyword is a view of the copy: the blocks below read further lines into the current line, and the
  // keyword is not looked at again once one of them has begun.
  const TopLevelKeyword found = findTopLevelKeyword(line);
  const std::string_view keyword = found.word;
  if (keyword.empty()) return;
  // Read as any other line all the same; only --lint's report is left out.
  const bool inList = reading.inFirstStageList || found.kind == TopLevel::FirstStageList;
  reading.inFirstStageList = inList && !keyword.starts_with("END_");
  if (found.noted) noteProperty(reading, 0, keyword);
  switch (found.kind) {
    case TopLevel::Room:
      readRoomBlock(reading);
      break;
    case TopLevel::Noun:
      readNounBlock(reading);
      break;
    case TopLevel::Creature:
      readCreatureBlock(reading);
      break;
    case TopLevel::Other:
      readOtherTopLevelLine(reading, found.row);
      break;
    case TopLevel::FirstStageList:
    case TopLevel::Unknown:
      // Any other keyword is passed over without a message; --lint tells of it.
      if (!inList && !text::holdsEndOfFile(reading.line)) {
        lintUnknownLine(reading, reading.line, {});
      }
      break;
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

// An unknown-line lint at the line being read, its first word as the subject.
void lintCurrentLine(DatReading& reading, std::string message) {
  platform::DiagnosticLog& log = *reading.console.diagnosticLog();
  const platform::WrittenLine written = log.currentInput();
  platform::Diagnostic d;
  d.code = "unknown-line";
  d.message = std::move(message);
  d.at = {written.file, written.line, platform::columnOfWord(written.text, 0)};
  d.subject = platform::wordAtColumn(written.text, d.at.column);
  d.sourceLine = written.text;
  platform::lintNote(reading.console, std::move(d));
}

}  // namespace

bool nextLine(DatReading& reading) {
  return text::readCountedLine(reading.dat, reading.line, reading.progress);
}

void objectNumberFatal(platform::Console& console) {
  platform::logAtInput(console, platform::Severity::Error, "object-number",
                       "This is a FATAL error!!!  Fix it, then FORGE again.", 1);
  console.write("This is a FATAL error!!!  Fix it, then FORGE again.\n");
  throw platform::ProgramExit{1};
}

void lintUnknownLine(DatReading& reading, std::string_view line, std::string_view block) {
  if (line.empty() || text::isCommentLine(line) || !platform::lintsWanted(reading.console)) return;
  lintCurrentLine(reading, block.empty() ? "no keyword matches this line, so the compiler passes over it"
                                         : "no keyword of a " + std::string(block) +
                                               " block matches this line, so the compiler passes over it");
}

void lintForgottenAdjective(DatReading& reading, std::string_view block) {
  if (!platform::lintsWanted(reading.console)) return;
  const std::string line = text::trimmedUpper(reading.line);
  const std::string first = text::firstWord(line);
  const std::string second = text::secondWord(line);
  const bool location =
      first == "LOCATION" && !second.empty() && second.find_first_not_of("0123456789") == std::string::npos;
  if (!location && line != "END_" + std::string(block)) return;
  lintCurrentLine(reading, "the description line of a " + std::string(block) +
                               " is a keyword line: the adjective line is missing, so the line after the "
                               "name is taken as the adjective and this one as the description");
}

void reportInvalidVerb(platform::Console& console, std::string_view word) {
  std::string message = "\"";
  message += word;
  message += "\" is not a valid verb!";
  platform::logAtInput(console, platform::Severity::Warning, "invalid-verb", message, 0, word);
  console.write("ERROR: \"");
  console.write(word);
  console.write("\" is not a valid verb!\n");
}

void readDatFile(platform::Console& console, platform::LineReader& dat, platform::LineProgress& progress,
                 text::TextStore& text, WorldTables& world, CheckLimits& limits) {
  DatReading reading{console, dat, progress, text, world, limits, {}, {}, {}, false};
  reading.line.reserve(text::kLineLength + 1);
  reading.header.reserve(text::kLineLength + 1);
  reading.copy.reserve(text::kLineLength + 1);
  for (;;) {
    std::string_view taken;
    if (dat.readablePast() && dat.takeBufferedLine(text::kLineLength, taken)) {
      // A line lying in the buffer, taken as nextLine would read it; a comment or blank line is tested
      // for END OF FILE as it stands, a keyword line as it stands after it is read.
      progress.countLine();
      if (dat.lastLineLength() > text::kLineLength) text::lintCutLine(dat, progress, text::kLineLength);
      if (text::isCommentLine(taken) || isBlank(taken)) {
        if (text::holdsEndOfFile(taken)) break;
        continue;
      }
      readTopLevelLine(reading, taken.data(), taken.size());
    } else {
      if (!nextLine(reading)) break;
      if (!text::isCommentLine(reading.line) && !isBlank(reading.line)) {
        // The line read has nothing readable past its end: it is read from a copy with room after it.
        char read[text::kLineLength + text::kWordScanReach] = {};
        const std::size_t length = std::min(reading.line.size(), text::kLineLength);
        std::memcpy(read, reading.line.data(), length);
        readTopLevelLine(reading, read, length);
      }
    }
    // Tested on the line as it now stands: trimmed after a keyword line, the last line of a block.
    if (text::holdsEndOfFile(reading.line)) break;
  }
  finishDatFile(reading);
}

}  // namespace world
