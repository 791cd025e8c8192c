/*
 * Resets the world tables to their defaults and keeps the count of nouns at each location.
 * countNounAt applies a single change, and computeNounCounts rebuilds all the counts through it,
 * so both agree on which locations count. Both rely on maxRoom, maxNoun and maxCreature, which a
 * reset puts at 0; until these are raised, only locations 1 and 1000 are counted.
 */
#include "world/world_tables.h"

namespace world {

void allocateWorldTables(WorldTables& world) {
  // Table by table: a whole default WorldTables would be a temporary of a few hundred kilobytes.
  world.rooms.fill(RoomRecord{});
  world.nouns.fill(NounRecord{});
  world.creatures.fill(CreatureRecord{});
  world.maxRoom = 0;
  world.maxNoun = 0;
  world.maxCreature = 0;

  for (auto* refs : {&world.roomDescrRefs, &world.roomHelpRefs, &world.roomSpecialRefs})
    refs->fill(TextRef{});
  for (auto* refs : {&world.nounDescrRefs, &world.nounPushRefs, &world.nounPullRefs, &world.nounTextRefs,
                     &world.nounTurnRefs, &world.nounPlayRefs}) {
    refs->fill(TextRef{});
  }
  for (auto* refs : {&world.creatureDescrRefs, &world.creatureTalkRefs, &world.creatureAskRefs}) {
    refs->fill(TextRef{});
  }
  world.questionRefs.fill(TextRef{});
  world.answerRefs.fill(TextRef{});
  world.introRef = TextRef{0, 0};  // the one table entry whose "no text" start is 0

  world.flagNounNames.fill("NONE");
  world.globalNounNames.fill("NONE");
  world.globalNounCount = 0;
  world.settings = GlobalSettings{};
  world.nounsAtLocation1 = 0;
  world.nounsAtLocation1000 = 0;
}

std::int32_t bitValue(std::int16_t n) {
  // Bit 15 is never produced: 16 and up are shifted one bit higher.
  if (n >= 1 && n <= 15) return std::int32_t{1} << (n - 1);
  // 15 gives 1 << 14 = 16384 and 16 gives 1 << 16 = 65536, so bit 15 stays clear.
  if (n >= 16 && n <= 29) return std::int32_t{1} << n;
  return 0;
}

void countNounAt(WorldTables& world, std::int16_t location, std::int16_t amount) {
  if (location == 1000)
    world.nounsAtLocation1000 = static_cast<std::int16_t>(world.nounsAtLocation1000 + amount);
  if (location == 1) world.nounsAtLocation1 = static_cast<std::int16_t>(world.nounsAtLocation1 + amount);
  // Stays null for 1, 1000 and the number of an undefined object, such as a room above maxRoom.
  std::int16_t* count = nullptr;
  if (location >= kFirstRoom && location <= world.maxRoom) count = &world.room(location).nounCount;
  if (location >= kFirstNoun && location <= world.maxNoun) count = &world.noun(location).nounCount;
  if (location >= kFirstCreature && location <= world.maxCreature)
    count = &world.creature(location).nounCount;
  if (count != nullptr) *count = static_cast<std::int16_t>(*count + amount);
}

void computeNounCounts(WorldTables& world) {
  world.nounsAtLocation1 = 0;
  world.nounsAtLocation1000 = 0;
  for (int r = kFirstRoom; r <= world.maxRoom; ++r) world.room(r).nounCount = 0;
  for (int n = kFirstNoun; n <= world.maxNoun; ++n) world.noun(n).nounCount = 0;
  for (int c = kFirstCreature; c <= world.maxCreature; ++c) world.creature(c).nounCount = 0;
  // Runs after all the zeroing, since a noun may lie in another noun: one located at 300 adds 1 to
  // noun 300's own count, which a later reset would lose.
  for (int n = kFirstNoun; n <= world.maxNoun; ++n) countNounAt(world, world.noun(n).location, 1);
}

}  // namespace world
