#include "parser/noun_name_index.h"

#include <algorithm>

namespace parser {
namespace {

constexpr int kFirstDeclaredPixWord = 1;
constexpr int kLastDeclaredPixWord = 30;
static_assert(world::kNounSlots + kLastDeclaredPixWord + world::kFlagNounSlots + world::kGlobalNounSlots <
              512);

void add(NounNameIndex& index, std::string_view name) {
  if (name.empty()) {
    index.anyEmpty = true;
    return;
  }
  const auto nameOf = [&index](int entry) { return index.names[static_cast<std::size_t>(entry - 1)]; };
  if (index.entries.find(name, nameOf) != 0) return;
  index.names.push_back(name);
  index.entries.insertFirst(static_cast<int>(index.names.size()), nameOf);
}

}  // namespace

void buildNounNameIndex(NounNameIndex& index, const world::WorldTables& world,
                        const world::SourceLists& lists) {
  index.names.clear();
  index.anyEmpty = false;
  index.entries.clear();
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) add(index, world.noun(i).relatedName);
  for (int i = kFirstDeclaredPixWord; i <= kLastDeclaredPixWord; ++i) {
    add(index, lists.pixWords[static_cast<std::size_t>(i)]);
  }
  // Flag nouns 1 to 30 live in slots 1 to 15 and 17 to 31; slot 16 is never filled.
  for (int slot = 1; slot <= 31; ++slot) {
    if (slot != 16) add(index, world.flagNounNames[static_cast<std::size_t>(slot)]);
  }
  const int globals = std::min<int>(world.globalNounCount, world::kGlobalNounSlots);
  for (int i = 1; i <= globals; ++i) add(index, world.globalNounNames[static_cast<std::size_t>(i)]);
}

bool holdsNounName(const NounNameIndex& index, std::string_view word) {
  if (word.empty()) return index.anyEmpty;
  return index.entries.find(
             word, [&index](int entry) { return index.names[static_cast<std::size_t>(entry - 1)]; }) != 0;
}

}  // namespace parser
