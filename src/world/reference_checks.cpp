#include "world/reference_checks.h"

#include <array>
#include <string>

#include "platform/diagnostic_log.h"
#include "world/dat_reader_blocks.h"

namespace world {
namespace {

constexpr std::array<std::string_view, kExitCount> kExitNames = {
    "NORTH",     "SOUTH",     "EAST", "WEST", "NORTHEAST", "NORTHWEST",
    "SOUTHEAST", "SOUTHWEST", "UP",   "DOWN", "ENTER",     "EXIT"};

// The context line of a block's check: its keyword and number, as "ROOM 12"; nothing for the settings.
// Made only for a check that fails.
struct Context {
  std::string_view block;
  int number = 0;
  std::string text() const {
    return block.empty() ? std::string() : std::string(block) + " " + std::to_string(number);
  }
};

// A check line reads like the .DAT line it stands for: the keyword, a blank and the value. The diagnostic
// log places it at the line that set the property (noted under `property`), in the block of that number.
// Only a value that fails comes here.
[[gnu::noinline]] void reportField(platform::Console& console, CheckLimits& limits, const Context& block,
                                   std::string_view keyword, std::int16_t value, CheckKind kind, int record,
                                   std::string_view property) {
  const std::string context = block.text();
  const platform::DiagnosticLog* log = console.diagnosticLog();
  std::int32_t line = log ? log->propertyLine(record, property.empty() ? keyword : property) : 0;
  if (log && line == 0 && record != 0) line = log->propertyLine(record, {});
  checkNumber(console, limits, value, context, std::string(keyword) + " " + std::to_string(value), kind,
              line);
}

// Some five thousand checks of a full game, nearly all passing: the test inline, the report out of line.
inline void checkField(platform::Console& console, CheckLimits& limits, const Context& block,
                       std::string_view keyword, std::int16_t value, CheckKind kind, int record = 0,
                       std::string_view property = {}) {
  if (!numberAccepted(limits, value, kind))
    reportField(console, limits, block, keyword, value, kind, record, property);
}

void checkRoom(platform::Console& console, CheckLimits& limits, const RoomRecord& room, int number) {
  const Context context{"ROOM", number};
  for (std::size_t i = 0; i < kExitCount; ++i) {
    checkField(console, limits, context, kExitNames[i], room.exits[i], CheckKind::Exit, number,
               exitProperty(static_cast<int>(i)));
  }
  if (room.special != 0)
    checkField(console, limits, context, "SPECIAL", room.special, CheckKind::Room, number);
  if (room.key != 0) checkField(console, limits, context, "KEY", room.key, CheckKind::Noun, number);
  // A light of 0 or 1 is a plain setting; above that it names the noun that gives the light.
  if (room.light > 1) checkField(console, limits, context, "LIGHT", room.light, CheckKind::Noun, number);
}

void checkNoun(platform::Console& console, CheckLimits& limits, const NounRecord& noun, int number) {
  const Context context{"NOUN", number};
  checkField(console, limits, context, "LOCATION", noun.location, CheckKind::Location, number);
  if (noun.key != 0) checkField(console, limits, context, "KEY", noun.key, CheckKind::Noun, number);
}

}  // namespace

void setCheckLimitsToDefined(CheckLimits& limits, const WorldTables& world, const text::TextStore& text) {
  limits.roomLimit = world.maxRoom;
  limits.nounLimit = world.maxNoun;
  limits.creatureLimit = world.maxCreature;
  limits.messageLimit = text.highestMessageNumber;
}

void checkWorldReferences(platform::Console& console, CheckLimits& limits, const WorldTables& world,
                          const text::TextStore& text) {
  setCheckLimitsToDefined(limits, world, text);
  const GlobalSettings& settings = world.settings;
  checkField(console, limits, {}, "STARTING_ROOM", settings.startingRoom, CheckKind::Room);
  checkField(console, limits, {}, "RESURRECTION_ROOM", settings.resurrectionRoom, CheckKind::Exit, 0,
             asKeyword("RESURRECTION_ROOM"));
  if (settings.treasureRoom != kNoTreasureRoom) {
    checkField(console, limits, {}, "TREASURE_ROOM", settings.treasureRoom, CheckKind::Location);
  }
  // Every slot up to the highest defined number, defined or not: an undefined slot's defaults always pass.
  for (int r = kFirstRoom; r <= world.maxRoom; ++r) checkRoom(console, limits, world.room(r), r);
  for (int n = kFirstNoun; n <= world.maxNoun; ++n) checkNoun(console, limits, world.noun(n), n);
  for (int c = kFirstCreature; c <= world.maxCreature; ++c) {
    checkField(console, limits, {"CREATURE", c}, "LOCATION", world.creature(c).location, CheckKind::Exit, c);
  }
}

}  // namespace world
