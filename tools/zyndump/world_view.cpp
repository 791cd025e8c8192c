/*
 * Turns the raw numbers of room, noun and creature records into places, named fields and text
 * lists that an output can print. Numbers are classified by the ranges the loaded game defines,
 * and a number outside them becomes Place::Kind::Other or an empty reference instead of an error.
 * The field functions compare a record with a default-constructed one of its type, and the
 * unused-slot tests do the same on the written bytes and then look at the texts. Nothing here
 * changes the game or keeps state between calls.
 */
#include "world_view.h"

#include "platform/le_writer.h"
#include "world/record_layout.h"

namespace zyndump {
namespace {

// Added to a message number to store it as an exit, so message 3 is stored as 1003.
constexpr int kMessageExitBase = 1000;
constexpr int kPlayerLocation = 1;
constexpr int kPlayerLocation2 = 1000;

// The blank is added only when there is an adjective: BRASS and LANTERN give "BRASS LANTERN", and
// LANTERN alone stays as it is.
std::string nounName(const world::NounRecord& noun) {
  return noun.adjective.empty() ? noun.name : noun.adjective + " " + noun.name;
}

std::string creatureName(const world::CreatureRecord& creature) {
  return creature.adjective.empty() ? creature.name : creature.adjective + " " + creature.name;
}

// Both ends are inclusive, and the upper one comes from the loaded game. A true result is what
// allows the functions below to pass the number to game.world.room; isNoun and isCreature guard
// their records the same way.
bool isRoom(const GameImage& game, int value) {
  return value >= world::kFirstRoom && value <= game.world.maxRoom;
}
bool isNoun(const GameImage& game, int value) {
  return value >= world::kFirstNoun && value <= game.world.maxNoun;
}
bool isCreature(const GameImage& game, int value) {
  return value >= world::kFirstCreature && value <= game.world.maxCreature;
}

// Collects fields against a default record of the same type.
class Fields {
 public:
  // The field keeps only a view of its name, so callers must pass a string that outlives the
  // result, such as a literal.
  void add(std::string_view name, int value, int fallback) {
    fields_.push_back({name, value, value == fallback});
  }
  void add(std::string_view name, bool value, bool fallback) {
    fields_.push_back({name, value, value == fallback});
  }
  // Text values must arrive as std::string. A bare literal would pick the bool overload, because
  // pointer to bool is a built-in conversion and is preferred to constructing a string.
  void add(std::string_view name, const std::string& value, const std::string& fallback) {
    fields_.push_back({name, value, value == fallback});
  }
  // Moves the collected fields out, so it is called once, as the last step.
  std::vector<Field> take() { return std::move(fields_); }

 private:
  std::vector<Field> fields_;
};

// Compares two records by what the writer puts out for them, so a new field counts as soon as the
// writer handles it, and a field the writer leaves out does not affect the result.
template <typename Record, typename Writer>
bool sameBytes(const Record& a, const Record& b, Writer write) {
  platform::LeWriter x, y;
  write(x, a);
  write(y, b);
  return x.bytes() == y.bytes();
}

std::string labelOf(const GameImage& game, std::string_view kind, int number) {
  return std::string(game.labels.find(kind, number));
}

// A text exists when its reference counts at least one line; an empty list has no text.
bool noText(const std::vector<NamedText>& texts) {
  for (const NamedText& t : texts) {
    if (t.ref.count > 0) return false;
  }
  return true;
}

}  // namespace

// The tests run in order, so a number that is a defined room is taken as a room before the message
// range is tried.
Place exitPlace(const GameImage& game, int value) {
  if (value == 0) return {Place::Kind::Nowhere, 0, "", ""};
  if (isRoom(game, value)) {
    return {Place::Kind::Room, value, game.world.room(value).name, labelOf(game, "room", value)};
  }
  // The lower bound is strict because message numbers start at 1. The value 1000 itself would be
  // message 0 and is therefore not taken as a message.
  if (value > kMessageExitBase && value <= kMessageExitBase + text::kMessageSlots) {
    int message = value - kMessageExitBase;
    return {Place::Kind::Message, message, "", labelOf(game, "message", message)};
  }
  return {Place::Kind::Other, value, "", ""};
}

// The player's two values are tested before the rooms, so they mean the player whatever room range
// the game has. The stored value is kept in the place, so the description can show which of the
// two was used.
Place locationPlace(const GameImage& game, int value) {
  if (value == 0) return {Place::Kind::Nowhere, 0, "", ""};
  if (value == kPlayerLocation || value == kPlayerLocation2) return {Place::Kind::Player, value, "", ""};
  if (isRoom(game, value)) {
    return {Place::Kind::Room, value, game.world.room(value).name, labelOf(game, "room", value)};
  }
  if (isNoun(game, value)) {
    return {Place::Kind::Noun, value, nounName(game.world.noun(value)), labelOf(game, "noun", value)};
  }
  if (isCreature(game, value)) {
    return {Place::Kind::Creature, value, creatureName(game.world.creature(value)),
            labelOf(game, "creature", value)};
  }
  return {Place::Kind::Other, value, "", ""};
}

// The label goes directly after the number, ahead of the name in parentheses. Kind::Other leaves
// the switch and reaches the last line, which still shows the number so that a dangling reference
// can be traced.
std::string describePlace(const Place& place) {
  std::string number = std::to_string(place.number) + labelSuffix(place.label);
  switch (place.kind) {
    case Place::Kind::Nowhere:
      return "nowhere";
    case Place::Kind::Player:
      return "with the player (" + number + ")";
    case Place::Kind::Room:
      return "room " + number + " (" + place.name + ")";
    case Place::Kind::Noun:
      return "inside noun " + number + " (" + place.name + ")";
    case Place::Kind::Creature:
      return "with creature " + number + " (" + place.name + ")";
    case Place::Kind::Message:
      return "message " + number;
    case Place::Kind::Other:
      break;
  }
  return number + " (nothing defined)";
}

std::vector<int> bitNumbers(std::int32_t mask) {
  std::vector<int> numbers;
  // Shifting an unsigned copy brings in zeros from the left, so a mask with its top bit set is
  // read bit by bit like any other. For example, 0x10005 has bits 0, 2 and 16 set and gives 1, 3
  // and 16.
  auto bits = static_cast<std::uint32_t>(mask);
  for (int bit = 0; bit < 32; ++bit) {
    if ((bits >> bit & 1u) == 0) continue;
    // Bits 0 to 14 are the numbers 1 to 15; bit 15 is skipped, so bits 16 to 29 are the numbers 16 to 29.
    numbers.push_back(bit < 15 ? bit + 1 : bit);
  }
  return numbers;
}

// The field is recognised by the name that roomFields, nounFields or creatureFields gives it, so
// renaming a field there must be matched here, or its reference silently disappears.
std::string fieldReference(const GameImage& game, std::string_view field, int value) {
  // Room light 0 and 1 are levels; a higher value names the noun that gives the light.
  bool nounField = field == "key" || field == "weapon" || (field == "light" && value > 1);
  // A key, weapon or light value outside the noun range drops through to the empty result at the
  // end.
  if (nounField && isNoun(game, value)) {
    return "noun " + std::to_string(value) + labelSuffix(game.labels.find("noun", value)) + " " +
           nounName(game.world.noun(value));
  }
  if (field == "special" && isRoom(game, value)) {
    return "room " + std::to_string(value) + labelSuffix(game.labels.find("room", value)) + " " +
           game.world.room(value).name;
  }
  if (field == "initial" && value >= 1 && value <= text::kMessageSlots) {
    // This table is indexed by the message number itself, unlike the object texts further down,
    // which are indexed from the first number of their kind.
    const text::TextRef& ref = game.messageRefs[static_cast<std::size_t>(value)];
    // A message slot without lines gives no reference, and the test keeps front() from being
    // called for a text that has none.
    if (ref.count > 0) {
      return "message " + std::to_string(value) + labelSuffix(game.labels.find("message", value)) + ": " +
             textLines(game, ref).front();
    }
  }
  return "";
}

std::vector<Field> roomFields(const world::RoomRecord& r) {
  // The fallbacks come from the record type's own initial values, so a default changed there is
  // followed here without an edit. The order of the add calls is the order in which the fields are
  // returned.
  const world::RoomRecord d;
  Fields f;
  f.add("special", r.special, d.special);
  f.add("key", r.key, d.key);
  f.add("lockedDoor", r.lockedDoor, d.lockedDoor);
  f.add("light", r.light, d.light);
  f.add("points", r.points, d.points);
  f.add("initial", r.initial, d.initial);
  f.add("picture", r.picture, d.picture);
  f.add("playerDead", r.playerDead, d.playerDead);
  f.add("gameEnd", r.gameEnd, d.gameEnd);
  f.add("gameWin", r.gameWin, d.gameWin);
  f.add("autoexec", r.autoexec, d.autoexec);
  f.add("synonymVerb", r.synonymVerb, d.synonymVerb);
  f.add("synonymText", r.synonymText, d.synonymText);
  f.add("nounCount", r.nounCount, d.nounCount);
  return f.take();
}

std::vector<Field> nounFields(const world::NounRecord& n) {
  const world::NounRecord d;
  Fields f;
  f.add("weight", n.weight, d.weight);
  f.add("size", n.size, d.size);
  f.add("key", n.key, d.key);
  f.add("points", n.points, d.points);
  f.add("initial", n.initial, d.initial);
  f.add("picture", n.picture, d.picture);
  f.add("position", n.position, d.position);
  f.add("relatedName", n.relatedName, d.relatedName);
  f.add("hasSynonyms", n.hasSynonyms, d.hasSynonyms);
  f.add("synonyms", n.synonyms, d.synonyms);
  // Gathers the yes/no properties so that one loop can add them; each must be given its own
  // default from d.
  struct Flag {
    std::string_view name;
    bool value, fallback;
  };
  // Only the first entry spells out Flag. The element type of the list is deduced from it, and the
  // plain braces after it are then converted.
  for (const Flag& flag : {Flag{"movable", n.movable, d.movable},
                           {"plural", n.plural, d.plural},
                           {"pushable", n.pushable, d.pushable},
                           {"pullable", n.pullable, d.pullable},
                           {"turnable", n.turnable, d.turnable},
                           {"playable", n.playable, d.playable},
                           {"readable", n.readable, d.readable},
                           {"isOn", n.isOn, d.isOn},
                           {"closable", n.closable, d.closable},
                           {"isOpen", n.isOpen, d.isOpen},
                           {"lockable", n.lockable, d.lockable},
                           {"locked", n.locked, d.locked},
                           {"edible", n.edible, d.edible},
                           {"drinkable", n.drinkable, d.drinkable},
                           {"poisonous", n.poisonous, d.poisonous},
                           {"wearable", n.wearable, d.wearable},
                           {"light", n.light, d.light},
                           {"canShoot", n.canShoot, d.canShoot},
                           {"gameWin", n.gameWin, d.gameWin}}) {
    f.add(flag.name, flag.value, flag.fallback);
  }
  f.add("shots", n.shots, d.shots);
  f.add("nounCount", n.nounCount, d.nounCount);
  return f.take();
}

std::vector<Field> creatureFields(const world::CreatureRecord& c) {
  const world::CreatureRecord d;
  Fields f;
  f.add("hostile", c.hostile, d.hostile);
  // Gender is shown as a word: 1 is woman, 2 is man and any other number is thing. The default is
  // judged on the word, so every number shown as thing counts as default.
  f.add("gender",
        c.gender == 1   ? std::string("woman")
        : c.gender == 2 ? std::string("man")
                        : std::string("thing"),
        std::string("thing"));
  f.add("weapon", c.weapon, d.weapon);
  f.add("points", c.points, d.points);
  f.add("threshold", c.threshold, d.threshold);
  f.add("timeThreshold", c.timeThreshold, d.timeThreshold);
  f.add("groupMember", c.groupMember, d.groupMember);
  f.add("initial", c.initial, d.initial);
  f.add("picture", c.picture, d.picture);
  f.add("hasSynonyms", c.hasSynonyms, d.hasSynonyms);
  f.add("synonyms", c.synonyms, d.synonyms);
  f.add("nounCount", c.nounCount, d.nounCount);
  return f.take();
}

// Both halves are needed: a room whose record is all defaults but which has a HELP text is in use.
// The number must be a valid room number, since roomTexts indexes its tables without checking.
bool isUnusedRoom(const GameImage& game, int number) {
  return sameBytes(game.world.room(number), world::RoomRecord{}, world::writeRoomRecord) &&
         noText(roomTexts(game, number));
}

// A noun with only a name is already in use if the writer puts the name out, because its bytes
// then differ from those of a default record.
bool isUnusedNoun(const GameImage& game, int number) {
  return sameBytes(game.world.noun(number), world::NounRecord{}, world::writeNounRecord) &&
         noText(nounTexts(game, number));
}

bool isUnusedCreature(const GameImage& game, int number) {
  return sameBytes(game.world.creature(number), world::CreatureRecord{}, world::writeCreatureRecord) &&
         noText(creatureTexts(game, number));
}

// The tables start at the first room, so that room is index 0. A smaller number would wrap to a
// huge index in the cast. The list has an entry for every keyword even when its text is empty, so
// callers must look at ref.count.
std::vector<NamedText> roomTexts(const GameImage& game, int number) {
  const world::WorldTables& w = game.world;
  auto i = static_cast<std::size_t>(number - world::kFirstRoom);
  return {{"ROOM_DESCR", w.roomDescrRefs[i]}, {"HELP", w.roomHelpRefs[i]}, {"SPECIAL", w.roomSpecialRefs[i]}};
}

// Indexed from the first noun in the same way; all six references are returned, whether or not the
// noun's flags make use of them.
std::vector<NamedText> nounTexts(const GameImage& game, int number) {
  const world::WorldTables& w = game.world;
  auto i = static_cast<std::size_t>(number - world::kFirstNoun);
  return {{"NOUN_DESCR", w.nounDescrRefs[i]}, {"PUSH_DESCR", w.nounPushRefs[i]},
          {"PULL_DESCR", w.nounPullRefs[i]},  {"TEXT", w.nounTextRefs[i]},
          {"TURN_DESCR", w.nounTurnRefs[i]},  {"PLAY_DESCR", w.nounPlayRefs[i]}};
}

std::vector<NamedText> creatureTexts(const GameImage& game, int number) {
  const world::WorldTables& w = game.world;
  auto i = static_cast<std::size_t>(number - world::kFirstCreature);
  return {{"CREATURE_DESCR", w.creatureDescrRefs[i]},
          {"TALK_DESCR", w.creatureTalkRefs[i]},
          {"ASK_DESCR", w.creatureAskRefs[i]}};
}

// Runs of separators produce no empty words, and letter case is left alone. "GET, TAKE *" gives
// GET and TAKE: the comma ends GET, and the blank after it finds nothing to add.
std::vector<std::string> synonymWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // The added blank ends the last word, which would otherwise be lost when the line does not close
  // with a separator.
  for (char c : std::string(line) + " ") {
    if (c == ' ' || c == ',' || c == '*') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // collected.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  return words;
}

}  // namespace zyndump
