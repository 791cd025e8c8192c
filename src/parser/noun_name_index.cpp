/*
 * Answers whether a word is a noun name by hashing instead of comparing it with every name.
 * Building gives each name a number that encodes its table and place, and both insertion and
 * lookup turn that number back into text through nameOf. The empty word is kept apart as a flag.
 */
#include "parser/noun_name_index.h"

#include <algorithm>

namespace parser {
namespace {

// The entries, numbered from 1: the nouns' related names, then the PIX words, the flag noun slots and the
// global noun names, each by its own number.
constexpr int kFirstPixEntry = world::kNounSlots + 1;
// With 200 noun slots the PIX words begin at 201, the flag nouns at 231 and the global nouns at
// 262.
constexpr int kFirstFlagEntry = kFirstPixEntry + kLastDeclaredPixWord;
constexpr int kFirstGlobalEntry = kFirstFlagEntry + kLastFlagNounSlot;
static_assert(kFirstGlobalEntry + world::kGlobalNounSlots < 512);

std::string_view nameOf(const NounNameIndex& index, int entry) {
  const auto at = [](int n) { return static_cast<std::size_t>(n); };
  // Tested from the highest range down, so each test needs only a lower bound.
  if (entry >= kFirstGlobalEntry) return index.world->globalNounNames[at(entry - kFirstGlobalEntry + 1)];
  if (entry >= kFirstFlagEntry) return index.world->flagNounNames[at(entry - kFirstFlagEntry + 1)];
  if (entry >= kFirstPixEntry) return index.lists->pixWords[at(entry - kFirstPixEntry + 1)];
  return index.world->noun(world::kFirstNoun + entry - 1).relatedName;
}

void add(NounNameIndex& index, int entry) {
  if (nameOf(index, entry).empty()) {
    index.anyEmpty = true;
    return;
  }
  index.entries.insertFirst(entry, [&index](int e) { return nameOf(index, e); });
}

}  // namespace

void buildNounNameIndex(NounNameIndex& index, const world::WorldTables& world,
                        const world::SourceLists& lists) {
  // Both pointers must be set before the first add, because nameOf reads the names through them.
  index.world = &world;
  index.lists = &lists;
  index.anyEmpty = false;
  index.entries.clear();
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) add(index, i - world::kFirstNoun + 1);
  for (int i = 1; i <= kLastDeclaredPixWord; ++i) add(index, kFirstPixEntry + i - 1);
  for (int slot = 1; slot <= kLastFlagNounSlot; ++slot) {
    // Adding the unfilled slot would set anyEmpty whenever its name is empty, and the empty word
    // would then count as a noun name.
    if (slot != kUnfilledFlagNounSlot) add(index, kFirstFlagEntry + slot - 1);
  }
  const int globals = std::min<int>(world.globalNounCount, world::kGlobalNounSlots);
  for (int i = 1; i <= globals; ++i) add(index, kFirstGlobalEntry + i - 1);
}

bool holdsNounName(const NounNameIndex& index, std::string_view word) {
  if (word.empty()) return index.anyEmpty;
  // Entries are numbered from 1, which leaves 0 free to mean that nothing was found.
  return index.entries.find(word, [&index](int entry) { return nameOf(index, entry); }) != 0;
}

}  // namespace parser
