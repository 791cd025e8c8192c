// How the inspector names the places and properties of the world records. The text, JSON and map outputs
// all describe a record through these, so they always agree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game_image.h"

namespace zyndump {

// The exits in record order, as an author writes them.
inline constexpr std::array<std::string_view, world::kExitCount> kDirectionNames = {
    "north",     "south",     "east", "west", "northeast", "northwest",
    "southeast", "southwest", "up",   "down", "enter",     "exit"};

// What a room exit, a location or a setting points at.
struct Place {
  enum class Kind { Nowhere, Player, Room, Noun, Creature, Message, Other };
  Kind kind = Kind::Nowhere;
  int number = 0;     // the value as stored (for a message exit, the message number)
  std::string name;   // a room's, noun's or creature's name; empty otherwise
  std::string label;  // the author's label of the room, noun, creature or message, when it is known
};

// An exit: 0 none, a room, or 1000 plus a message number.
Place exitPlace(const GameImage& game, int value);
// A location: 0 nowhere, 1 or 1000 with the player, a room, a noun (inside it) or a creature.
Place locationPlace(const GameImage& game, int value);
// "room 5 (Village Green)", "message 3", "with the player (1000)", "nowhere", "noun 301 (LAMP)"; with a
// label: "room 5 [R_GREEN] (Village Green)".
std::string describePlace(const Place& place);

// The numbers an author writes after FLAGS or PIX that give this mask, in increasing order.
std::vector<int> bitNumbers(std::int32_t mask);

// One property of a record, with whether it still holds the compiler's default.
using FieldValue = std::variant<int, bool, std::string>;
struct Field {
  std::string_view name;  // the record field's name
  FieldValue value;
  bool atDefault = false;
};

// Every field but the name, exits, flags and PIX bits (shown on their own).
std::vector<Field> roomFields(const world::RoomRecord& room);
// Every field but the name, adjective, description and location.
std::vector<Field> nounFields(const world::NounRecord& noun);
// Every field but the name, adjective, description and location.
std::vector<Field> creatureFields(const world::CreatureRecord& creature);

// What a number field refers to, for a person: "noun 300 BRASS LANTERN", "room 16 Clock Face Ledge" or
// "message 18: <its first line>"; empty when the field holds no reference or the value names nothing.
std::string fieldReference(const GameImage& game, std::string_view field, int value);

// True for a slot that no ROOM, NOUN or CREATURE block filled: its record and texts are the defaults.
bool isUnusedRoom(const GameImage& game, int number);
bool isUnusedNoun(const GameImage& game, int number);
bool isUnusedCreature(const GameImage& game, int number);

// The texts of an object, in the order the settings file lists them, with the keyword of their block.
struct NamedText {
  std::string_view keyword;  // ROOM_DESCR, HELP, ...
  text::TextRef ref;
};
std::vector<NamedText> roomTexts(const GameImage& game, int number);
std::vector<NamedText> nounTexts(const GameImage& game, int number);
std::vector<NamedText> creatureTexts(const GameImage& game, int number);

// The words of a synonym line (a declared verb's, a noun's or a creature's), blanks, commas and the closing
// "*" of a verb line removed.
std::vector<std::string> synonymWords(std::string_view line);

}  // namespace zyndump
