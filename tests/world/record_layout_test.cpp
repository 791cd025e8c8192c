#include "world/record_layout.h"

#include <gtest/gtest.h>

#include "support/golden_bytes.h"

namespace world {
namespace {

using namespace std::string_view_literals;
using testing_support::goldenRecord;
using testing_support::sameBytes;

RoomRecord sampleRoom() {
  RoomRecord r;
  r.name = "Dusty Hall";
  r.synonymVerb = "GO";
  r.synonymText = "HALLWAY CORRIDOR";
  r.exits[0] = 3;     // N
  r.exits[2] = 1001;  // E
  r.exits[11] = 299;  // EXIT
  r.flagBits = bitValue(1) | bitValue(16);
  r.pixBits = bitValue(29);
  r.special = 7;
  r.key = 305;
  r.lockedDoor = true;
  r.nounCount = 2;
  r.points = -5;
  r.light = 1;
  r.gameEnd = true;
  r.playerDead = true;
  r.initial = 12;
  r.picture = 258;
  return r;
}

// clang-format off
const std::string kRoomBytes = goldenRecord(195, {
    {0, "\x0a" "Dusty Hall"sv},          // name, str 30
    {31, "\x02" "GO"sv},                 // synonymVerb, str 15
    {47, "\x10" "HALLWAY CORRIDOR"sv},   // synonymText, str 80
    {128, "\x03\x00"sv},                 // exits N = 3
    {132, "\xe9\x03"sv},                 // exits E = 1001
    {150, "\x2b\x01"sv},                 // exits EXIT = 299
    {152, "\x01\x00\x01\x00"sv},         // flagBits: bits 0 and 16
    {156, "\x00\x00\x00\x20"sv},         // pixBits: bit 29
    {160, "\x07\x00"sv},                 // special
                                         // 162 spare1 stays 0
    {163, "\x31\x01"sv},                 // key = 305
    {165, "\x01"sv},                     // lockedDoor
    {166, "\x02\x00"sv},                 // nounCount
    {168, "\xfb\xff"sv},                 // points = -5
    {170, "\x01\x00"sv},                 // light
    {172, "\x01"sv},                     // gameEnd; 173 gameWin stays 0
    {174, "\x01"sv},                     // playerDead
    {175, "\x0c\x00"sv},                 // initial
    {177, "\x02\x01"sv},                 // picture = 258
    {179, "\x04" "NONE"sv},              // autoexec, str 15
});
// clang-format on

NounRecord sampleNoun() {
  NounRecord n;
  n.name = "LAMP";
  n.shortDescription = "a brass lamp";
  n.adjective = "BRASS";
  n.initial = 4;
  n.plural = true;
  n.position = "on the shelf";
  n.hasSynonyms = true;
  n.synonyms = "LAMP LANTERN";
  n.location = 1000;
  n.weight = 3;
  n.size = 2;
  n.key = 301;
  n.pushable = n.turnable = n.readable = n.closable = n.isOpen = n.locked = n.drinkable = true;
  n.canShoot = true;
  n.movable = true;
  n.shots = 6;
  n.points = 25;
  n.nounCount = 1;
  n.gameWin = true;
  n.picture = 3;
  return n;
}

// clang-format off
const std::string kNounBytes = goldenRecord(282, {
    {0, "\x04" "LAMP"sv},                // name, str 15
    {16, "\x0c" "a brass lamp"sv},       // shortDescription, str 80
    {97, "\x05" "BRASS"sv},              // adjective, str 15
    {113, "\x04\x00"sv},                 // initial
    {115, "\x01"sv},                     // plural
    {116, "\x0c" "on the shelf"sv},      // position, str 30
                                         // 147 spare1 and 148 spare2 stay 0
    {150, "\x01"sv},                     // hasSynonyms
    {151, "\x0c" "LAMP LANTERN"sv},      // synonyms, str 80
    {232, "\x04" "NONE"sv},              // relatedName, str 15
    {248, "\xe8\x03"sv},                 // location = 1000
    {250, "\x03\x00"sv},                 // weight
    {252, "\x02\x00"sv},                 // size
    {254, "\x2d\x01"sv},                 // key = 301
    // 256 to 272, one byte each: pushable, pullable, turnable, playable, readable, isOn, closable, isOpen,
    // lockable, locked, edible, wearable, drinkable, poisonous, movable, light, canShoot
    {256, "\x01\x00\x01\x00\x01\x00\x01\x01\x00\x01\x00\x00\x01\x00\x01\x00\x01"sv},
    {273, "\x06\x00"sv},                 // shots
    {275, "\x19\x00"sv},                 // points = 25
    {277, "\x01\x00"sv},                 // nounCount
    {279, "\x01"sv},                     // gameWin
    {280, "\x03\x00"sv},                 // picture
});
// clang-format on

CreatureRecord sampleCreature() {
  CreatureRecord c;
  c.name = "TROLL";
  c.shortDescription = "a grumpy troll";
  c.adjective = "GREEN";
  c.initial = 9;
  c.hasSynonyms = true;
  c.synonyms = "TROLL OGRE";
  c.groupMember = true;
  c.location = 7;
  c.weapon = 310;
  c.hostile = true;
  c.points = 50;
  c.nounCount = 2;
  c.gender = 2;
  c.picture = 4;
  return c;
}

// clang-format off
const std::string kCreatureBytes = goldenRecord(218, {
    {0, "\x05" "TROLL"sv},               // name, str 15
    {16, "\x0e" "a grumpy troll"sv},     // shortDescription, str 80
    {97, "\x05" "GREEN"sv},              // adjective, str 15
    {113, "\x09\x00"sv},                 // initial
    {115, "\x01"sv},                     // hasSynonyms
    {116, "\x0a" "TROLL OGRE"sv},        // synonyms, str 80
    {197, "\x01"sv},                     // groupMember
    {198, "\x07\x00"sv},                 // location
    {200, "\x36\x01"sv},                 // weapon = 310
    {202, "\x01"sv},                     // hostile
    {203, "\x32\x00"sv},                 // points = 50
    {205, "\x02\x00"sv},                 // nounCount
                                         // 207 spare1 stays 0
    {209, "\x03\x00"sv},                 // threshold (default 3)
    {211, "\xff\xff"sv},                 // timeThreshold (default -1)
                                         // 213 spare2 stays 0
    {215, "\x02"sv},                     // gender: a man
    {216, "\x04\x00"sv},                 // picture
});
// clang-format on

TEST(RecordLayout, WritersPlaceEveryFieldAtItsOffset) {
  platform::LeWriter room, noun, creature;
  writeRoomRecord(room, sampleRoom());
  writeNounRecord(noun, sampleNoun());
  writeCreatureRecord(creature, sampleCreature());
  EXPECT_TRUE(sameBytes(kRoomBytes, room.bytes()));
  EXPECT_TRUE(sameBytes(kNounBytes, noun.bytes()));
  EXPECT_TRUE(sameBytes(kCreatureBytes, creature.bytes()));
}

// An undefined slot is written with its defaults, so the run-time sees "none" names and working weights.
// clang-format off
const std::string kDefaultRoomBytes = goldenRecord(195, {
    {0, "\x04" "none"sv},                // name
    {31, "\x04" "none"sv},               // synonymVerb
    {47, "\x04" "none"sv},               // synonymText
    {179, "\x04" "NONE"sv},              // autoexec
});
const std::string kDefaultNounBytes = goldenRecord(282, {
    {0, "\x04" "none"sv},                // name
    {116, "\x04" "none"sv},              // position
    {232, "\x04" "NONE"sv},              // relatedName
    {250, "\x01\x00"sv},                 // weight
    {252, "\x01\x00"sv},                 // size
    {270, "\x01"sv},                     // movable
});
const std::string kDefaultCreatureBytes = goldenRecord(218, {
    {0, "\x04" "none"sv},                // name
    {209, "\x03\x00"sv},                 // threshold
    {211, "\xff\xff"sv},                 // timeThreshold
});
// clang-format on

TEST(RecordLayout, DefaultRecordsCarryTheirDefaults) {
  platform::LeWriter room, noun, creature;
  writeRoomRecord(room, RoomRecord{});
  writeNounRecord(noun, NounRecord{});
  writeCreatureRecord(creature, CreatureRecord{});
  EXPECT_TRUE(sameBytes(kDefaultRoomBytes, room.bytes()));
  EXPECT_TRUE(sameBytes(kDefaultNounBytes, noun.bytes()));
  EXPECT_TRUE(sameBytes(kDefaultCreatureBytes, creature.bytes()));
}

TEST(RecordLayout, ReadersGiveBackWhatTheWritersWrote) {
  struct Case {
    const char* name;
    const std::string& bytes;
    std::string (*roundTrip)(platform::LeReader&);
  };
  const Case cases[] = {
      {"room", kRoomBytes,
       [](platform::LeReader& in) {
         platform::LeWriter out;
         writeRoomRecord(out, readRoomRecord(in));
         return out.bytes();
       }},
      {"noun", kNounBytes,
       [](platform::LeReader& in) {
         platform::LeWriter out;
         writeNounRecord(out, readNounRecord(in));
         return out.bytes();
       }},
      {"creature", kCreatureBytes,
       [](platform::LeReader& in) {
         platform::LeWriter out;
         writeCreatureRecord(out, readCreatureRecord(in));
         return out.bytes();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LeReader in(c.bytes);
    EXPECT_TRUE(sameBytes(c.bytes, c.roundTrip(in)));
    EXPECT_EQ(c.bytes.size(), in.position());
    EXPECT_TRUE(in.complete());
  }
}

TEST(RecordLayout, ReaderKeepsOnlyTheCountedCharacters) {
  std::string bytes = kNounBytes;
  bytes.replace(0, 16,
                "\x03"
                "BOXJUNKJUNKJUNK"sv);  // name "BOX" with stray bytes after it
  platform::LeReader in(bytes);
  EXPECT_EQ("BOX", readNounRecord(in).name);
}

TEST(RecordLayout, ShortInputReadsAsIncomplete) {
  platform::LeReader in(std::string_view(kCreatureBytes).substr(0, 217));
  EXPECT_EQ(4, readCreatureRecord(in).picture);  // the missing high byte reads as 0
  EXPECT_FALSE(in.complete());
}

}  // namespace
}  // namespace world
