// The world of a game in memory: every room, noun and creature slot with its defaults, the text references
// that point into the game text file, the name tables and the global settings. The .DAT reader fills them,
// the reference checks read them, and the final writer writes them.
//
// Rooms, nouns and creatures share one numbering, the object number: rooms 2 to 299, nouns 300 to 499,
// creatures 500 to 699. Every slot exists from the start; an undefined slot keeps its default record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text/text_ref.h"
#include "text/verb_table.h"

namespace world {

using text::TextRef;

inline constexpr int kFirstRoom = 2;
inline constexpr int kLastRoom = 299;
inline constexpr int kFirstNoun = 300;
inline constexpr int kLastNoun = 499;
inline constexpr int kFirstCreature = 500;
inline constexpr int kLastCreature = 699;
inline constexpr int kRoomSlots = kLastRoom - kFirstRoom + 1;
inline constexpr int kNounSlots = kLastNoun - kFirstNoun + 1;
inline constexpr int kCreatureSlots = kLastCreature - kFirstCreature + 1;
inline constexpr int kExitCount = 12;
inline constexpr int kQuestionSlots = 100;  // questions and answers 1 to 100 (entry 0 exists, never written)
inline constexpr int kFlagNounSlots = 33;   // slots 0 to 32
inline constexpr int kGlobalNounSlots = 100;
inline constexpr std::int16_t kNoTreasureRoom = 3000;

// 195 bytes in .DA2.
struct RoomRecord {
  std::string name = "none";                     // str 30
  std::string synonymVerb = "none";              // str 15
  std::string synonymText = "none";              // str 80
  std::array<std::int16_t, kExitCount> exits{};  // N S E W NE NW SE SW U D ENTER EXIT
  std::int32_t flagBits = 0;
  std::int32_t pixBits = 0;
  std::int16_t special = 0;
  std::int16_t key = 0;
  bool lockedDoor = false;
  std::int16_t nounCount = 0;
  std::int16_t points = 0;
  std::int16_t light = 0;
  bool gameEnd = false;
  bool gameWin = false;
  bool playerDead = false;
  std::int16_t initial = 0;
  std::int16_t picture = 0;
  std::string autoexec = "NONE";  // str 15
};

// 282 bytes in .DA3.
struct NounRecord {
  std::string name = "none";     // str 15
  std::string shortDescription;  // str 80
  std::string adjective;         // str 15
  std::int16_t initial = 0;
  bool plural = false;
  std::string position = "none";  // str 30
  bool hasSynonyms = false;
  std::string synonyms;              // str 80
  std::string relatedName = "NONE";  // str 15
  std::int16_t location = 0;
  std::int16_t weight = 1;
  std::int16_t size = 1;
  std::int16_t key = 0;
  bool pushable = false;
  bool pullable = false;
  bool turnable = false;
  bool playable = false;
  bool readable = false;
  bool isOn = false;
  bool closable = false;
  bool isOpen = false;
  bool lockable = false;
  bool locked = false;
  bool edible = false;
  bool wearable = false;
  bool drinkable = false;
  bool poisonous = false;
  bool movable = true;
  bool light = false;
  bool canShoot = false;
  std::int16_t shots = 0;
  std::int16_t points = 0;
  std::int16_t nounCount = 0;
  bool gameWin = false;
  std::int16_t picture = 0;
};

// 218 bytes in .DA4.
struct CreatureRecord {
  std::string name = "none";     // str 15
  std::string shortDescription;  // str 80
  std::string adjective;         // str 15
  std::int16_t initial = 0;
  bool hasSynonyms = false;
  std::string synonyms;  // str 80
  bool groupMember = false;
  std::int16_t location = 0;
  std::int16_t weapon = 0;
  bool hostile = false;
  std::int16_t points = 0;
  std::int16_t nounCount = 0;
  std::int16_t threshold = 3;
  std::int16_t timeThreshold = -1;
  std::uint8_t gender = 0;  // 1 woman, 2 man, 0 a thing
  std::int16_t picture = 0;
};

struct GlobalSettings {
  bool debugEnabled = true;
  bool freezeEnabled = false;
  std::int16_t startingRoom = 2;
  std::int16_t treasureRoom = kNoTreasureRoom;
  std::int16_t resurrectionRoom = 2;
  std::int16_t scoreOption = 0;
  std::int16_t statusOption = 0;
  std::int16_t startingTime = 1200;
  std::int16_t deltaTime = 5;
  std::int16_t maxLives = 3;
  std::int16_t maximumScore = 0;
};

// Arrays indexed by object number minus the first number of the range; use the accessors.
struct WorldTables {
  // Written out, so that a value-initialised table (make_unique) is not zeroed whole before the members'
  // own initialisers run: every member has one. New tables are as allocateWorldTables leaves them.
  WorldTables() {
    flagNounNames.fill("NONE");
    globalNounNames.fill("NONE");
  }

  std::array<RoomRecord, kRoomSlots> rooms;
  std::array<NounRecord, kNounSlots> nouns;
  std::array<CreatureRecord, kCreatureSlots> creatures;
  std::int16_t maxRoom = 0;
  std::int16_t maxNoun = 0;
  std::int16_t maxCreature = 0;

  std::array<TextRef, kRoomSlots> roomDescrRefs;
  std::array<TextRef, kRoomSlots> roomHelpRefs;
  std::array<TextRef, kRoomSlots> roomSpecialRefs;
  std::array<TextRef, kNounSlots> nounDescrRefs;
  std::array<TextRef, kNounSlots> nounPushRefs;
  std::array<TextRef, kNounSlots> nounPullRefs;
  std::array<TextRef, kNounSlots> nounTextRefs;
  std::array<TextRef, kNounSlots> nounTurnRefs;
  std::array<TextRef, kNounSlots> nounPlayRefs;
  std::array<TextRef, kCreatureSlots> creatureDescrRefs;
  std::array<TextRef, kCreatureSlots> creatureTalkRefs;
  std::array<TextRef, kCreatureSlots> creatureAskRefs;
  std::array<TextRef, kQuestionSlots + 1> questionRefs;  // 0 to 100
  std::array<TextRef, kQuestionSlots + 1> answerRefs;    // 0 to 100
  TextRef introRef{0, 0};

  std::array<std::string, kFlagNounSlots> flagNounNames;          // "NONE" until set
  std::array<std::string, kGlobalNounSlots + 1> globalNounNames;  // 1 to 100, "NONE" until set
  std::int16_t globalNounCount = 0;
  // Declared verb synonyms, one line per built-in verb; set to "none" by text::buildVerbTable.
  text::VerbSynonyms verbSynonyms;

  GlobalSettings settings;
  std::int16_t nounsAtLocation1 = 0;
  std::int16_t nounsAtLocation1000 = 0;

  RoomRecord& room(int number) { return rooms[static_cast<std::size_t>(number - kFirstRoom)]; }
  const RoomRecord& room(int number) const { return rooms[static_cast<std::size_t>(number - kFirstRoom)]; }
  NounRecord& noun(int number) { return nouns[static_cast<std::size_t>(number - kFirstNoun)]; }
  const NounRecord& noun(int number) const { return nouns[static_cast<std::size_t>(number - kFirstNoun)]; }
  CreatureRecord& creature(int number) {
    return creatures[static_cast<std::size_t>(number - kFirstCreature)];
  }
  const CreatureRecord& creature(int number) const {
    return creatures[static_cast<std::size_t>(number - kFirstCreature)];
  }
};

// Every record and table back to its default, as new tables have them; maxRoom, maxNoun and maxCreature to 0.
// The verb synonyms are left as they are (they belong to the verb table, built before).
void allocateWorldTables(WorldTables& world);

// A mask with one bit for a FLAGS or PIX number: 1 to 15 give bits 0 to 14, 16 to 29 give bits 16 to 29,
// anything else gives 0.
std::int32_t bitValue(std::int16_t n);

// Adds amount to the count of the location: the player's locations 1 and 1000, or the nounCount of a
// defined room, noun or creature.
void countNounAt(WorldTables& world, std::int16_t location, std::int16_t amount);

// Recomputes every nounCount and the two player-location counts from the nouns' locations.
void computeNounCounts(WorldTables& world);

}  // namespace world
