// The ROOM block of the .DAT file:
//   ROOM number / name line / { property line } / END_ROOM
#include <algorithm>
#include <cstdint>

#include "text/verb_table.h"
#include "world/dat_reader_blocks.h"

namespace world {
namespace {

constexpr std::size_t kRoomNameLength = 30;

struct ExitKeyword {
  std::string_view keyword;
  int index;
};

constexpr ExitKeyword kExitKeywords[] = {
    {"N", 0},  {"NORTH", 0},     {"S", 1},      {"SOUTH", 1},     {"E", 2},  {"EAST", 2},
    {"W", 3},  {"WEST", 3},      {"NE", 4},     {"NORTHEAST", 4}, {"NW", 5}, {"NORTHWEST", 5},
    {"SE", 6}, {"SOUTHEAST", 6}, {"SW", 7},     {"SOUTHWEST", 7}, {"U", 8},  {"UP", 8},
    {"D", 9},  {"DOWN", 9},      {"ENTER", 10}, {"EXIT", 11},
};

constexpr NumberProperty<RoomRecord> kNumberProperties[] = {
    {"SPECIAL", &RoomRecord::special}, {"KEY", &RoomRecord::key},     {"INITIAL", &RoomRecord::initial},
    {"PICTURE", &RoomRecord::picture}, {"LIGHT", &RoomRecord::light}, {"POINTS", &RoomRecord::points},
    {"SCORE", &RoomRecord::points},
};

// The last four alternatives are recognised only as a whole line, so 'KILLPLAYER NOW' is passed over.
constexpr FlagProperty<RoomRecord> kFlagProperties[] = {
    {"LOCKED_DOOR", &RoomRecord::lockedDoor, true}, {"PLAYER_DEAD", &RoomRecord::playerDead, true},
    {"GAME_END", &RoomRecord::gameEnd, true},       {"GAME_WIN", &RoomRecord::gameWin, true},
    {"GAME_WON", &RoomRecord::gameWin, true},
};
constexpr FlagProperty<RoomRecord> kWholeLineFlags[] = {
    {"KILLPLAYER", &RoomRecord::playerDead, true},
    {"GAME-END", &RoomRecord::gameEnd, true},
    {"GAME-WIN", &RoomRecord::gameWin, true},
    {"GAME-WON", &RoomRecord::gameWin, true},
};

// The exits, the number fields and the flags in the order applyRoomProperty tries them, then END_ROOM.
constexpr auto kFastProperties = [] {
  constexpr std::size_t kCount =
      std::size(kExitKeywords) + std::size(kNumberProperties) + std::size(kFlagProperties) + 1;
  std::array<FastProperty<RoomRecord>, kCount> rows{};
  std::size_t n = 0;
  for (const ExitKeyword& exit : kExitKeywords) rows[n++] = {exit.keyword, FastKind::Exit, exit.index};
  for (const auto& row : kNumberProperties) {
    rows[n] = {row.keyword, FastKind::Number, 0, row.field};
    // The reference checks look for the lines of these three (and of the exits, noted by number).
    rows[n++].noted = row.keyword == "SPECIAL" || row.keyword == "KEY" || row.keyword == "LIGHT";
  }
  for (const auto& row : kFlagProperties) {
    rows[n++] = {row.keyword, FastKind::Flag, 0, nullptr, row.field, row.value};
  }
  rows[n++] = {"END_ROOM", FastKind::End};
  return fastProperties(rows);
}();

// PIX and FLAGS: every word after the keyword adds the bit of its own number. The mask is the sum of those
// bits, not their union, so a number given twice carries into the next bit.
void addBits(std::int32_t& mask, std::string_view line) {
  auto bits = static_cast<std::uint32_t>(mask);
  for (text::WordSplit split = text::splitFirstWord(text::afterFirstWord(line)); !split.word.empty();
       split = text::splitFirstWord(split.rest)) {
    bits += static_cast<std::uint32_t>(bitValue(text::firstNumber(split.word)));
  }
  mask = static_cast<std::int32_t>(bits);
}

// End of the first word's run of characters (0 when the line has no word).
std::size_t firstWordEnd(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && !text::isWordChar(line[pos])) ++pos;
  if (pos == line.size()) return 0;
  while (pos < line.size() && text::isWordChar(line[pos])) ++pos;
  return pos;
}

// ROOM_SYNONYMS verb words...: the verb, and the words after it with two blanks on each side. The verb is
// looked for after the keyword, so a verb such as ROOM cannot be found inside the keyword itself.
void setRoomSynonyms(DatReading& reading, RoomRecord& room, std::string_view line) {
  std::string verb = text::secondWord(line);
  std::size_t at = line.find(verb, firstWordEnd(line));
  std::size_t after = at == std::string_view::npos ? line.size() : at + verb.size();
  if (!text::isVerb(verb)) reportInvalidVerb(reading.console, verb);
  room.synonymVerb = verb;
  std::string synonyms = " ";  // appended: a "literal" + temporary sum draws a false GCC 12 -Wrestrict
  synonyms += line.substr(after);
  synonyms += "  ";
  room.synonymText = text::cut(synonyms, text::kLineLength);
}

// `line` is the property line, trimmed and upper case; `keyword` its first word.
bool applyRoomProperty(DatReading& reading, RoomRecord& room, std::int16_t number, std::string_view keyword,
                       std::string_view line) {
  if (kKeywordsOf<kExitKeywords>.mayHold(keyword)) {
    for (const ExitKeyword& exit : kExitKeywords) {
      if (text::sameWord(exit.keyword, keyword)) {
        noteProperty(reading, number, exitProperty(exit.index));
        room.exits[static_cast<std::size_t>(exit.index)] = text::firstNumber(line);
        return true;
      }
    }
  }
  if (setNumberProperty<kNumberProperties>(room, keyword, line)) return true;
  if (setFlagProperty<kFlagProperties>(room, keyword)) return true;
  if (setFlagProperty<kWholeLineFlags>(room, line)) return true;
  if (keyword == "PIX") {
    addBits(room.pixBits, line);
  } else if (keyword == "FLAGS") {
    addBits(room.flagBits, line);
  } else if (keyword == "AUTOEXEC") {
    std::string word = text::secondWord(line);
    if (!word.empty()) room.autoexec = word;
  } else if (keyword == "ROOM_SYNONYMS") {
    setRoomSynonyms(reading, room, line);
  } else {
    return keyword == "END_ROOM";
  }
  return true;
}

}  // namespace

void readRoomBlock(DatReading& reading) {
  std::int16_t number = lineNumber(reading);
  checkNumber(reading.console, reading.limits, number, "", reading.header, CheckKind::Room);
  noteProperty(reading, number, {});  // the header, for a property the block leaves unset
  if (number < kFirstRoom || number > kLastRoom) objectNumberFatal(reading.console);
  reading.world.maxRoom = std::max(reading.world.maxRoom, number);
  RoomRecord& room = reading.world.room(number);

  TakenLine line;
  if (!takeLine(reading, line)) return;
  std::string_view name = line.text.substr(0, kRoomNameLength);
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  room.name = name;

  const auto buffered = [&](std::string_view bytes) {
    return readBufferedProperties(bytes, kFastProperties, reading, room, number);
  };
  readPropertyLines(reading, buffered, [&](std::string_view line, std::string_view) {
    const text::FoundKeyword found = kFastProperties.table.findLeading(line);
    const std::string_view keyword = found.word;
    if (isNoted(kFastProperties, found)) noteProperty(reading, number, keyword);
    if (!applyFastProperty(kFastProperties, reading, room, number, found, line, {}) &&
        !applyRoomProperty(reading, room, number, keyword, line)) {
      lintUnknownLine(reading, line, "ROOM");
    }
    return keyword == "END_ROOM";
  });
}

}  // namespace world
