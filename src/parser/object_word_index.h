// Which nouns and creatures each word names, for the header parser. Without it every question about a word
// reads the synonym line of every object, and a game with a few hundred objects and commands asks thousands
// of them. Built once the world tables are final (the .CMD file is compiled after the .DAT file is read);
// the tables must not change while it is in use.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "world/world_tables.h"

namespace parser {

// An object names a word when its synonym line holds the word between two blanks, or, for an object
// without synonyms, when its name is the word. Every such (word, object) pair is one entry: the word is
// given by its place in that line, so the index holds no text of its own.
struct ObjectWordEntry {
  std::int16_t object;
  std::uint8_t offset;
  std::uint8_t length;
};

// A line of at most 80 characters holds at most 40 words between blanks.
inline constexpr std::size_t kObjectWordCapacity =
    static_cast<std::size_t>(world::kNounSlots + world::kCreatureSlots) * 40;

// Allocate it with make_unique_for_overwrite: the entries past `count` are never read, and leaving them
// untouched spares the pages that a full-capacity array would otherwise cost.
struct ObjectWordIndex {
  const world::WorldTables* world = nullptr;  // the tables it was built from
  std::array<ObjectWordEntry, kObjectWordCapacity> entries;
  std::size_t count = 0;  // entries in use, each word's together in ascending object number
  // The run of entries of each word, found by the word's hash: the parser asks thousands of questions, and
  // a search of the sorted entries compares a dozen words for each. A power of two of slots, at least
  // twice the entries, so that every probe ends on an empty slot; sized to the game's entries, not to the
  // capacity, so it touches few pages.
  struct Run {
    std::uint16_t first = 0;
    std::uint16_t count = 0;  // 0 for an empty slot
  };
  std::vector<Run> runs;
};

// Indexes the nouns 300 to maxNoun and the creatures 500 to maxCreature.
void buildObjectWordIndex(ObjectWordIndex& index, const world::WorldTables& world);

// The entries of the objects the word names, in ascending object number. Only for a word that is not empty
// and holds no blank (the parser's words never do); callers scan the objects for any other word.
std::span<const ObjectWordEntry> objectsNamedBy(const ObjectWordIndex& index, std::string_view word);

}  // namespace parser
