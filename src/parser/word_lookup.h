// The word questions of the header parser: can a word be a noun, a creature or a preposition, and which
// noun or creature of the world does a noun word denote. They read the world tables once the .DAT file has
// been read completely, and the PIX words of the first stage. These scans define the answers; the
// compiler's parser finds the same answers in its vocabulary (header_vocabulary.h), built from the same
// tables.
#pragma once

#include <cstdint>
#include <string_view>

#include "world/source_lists.h"
#include "world/world_tables.h"

namespace parser {

// Where the declared noun names stand: PIX words 1 to 30 of the first stage's lists; flag nouns 1 to 30 in
// slots 1 to 15 and 17 to 31 of the world tables (slot 16 is never filled); the global noun names.
inline constexpr int kLastDeclaredPixWord = 30;
inline constexpr int kLastFlagNounSlot = 31;
inline constexpr int kUnfilledFlagNounSlot = 16;

// What the parser reads and never changes: the world tables (names, adjectives, synonyms, locations,
// related names, flag and global noun names, verb synonyms, the starting room) and the PIX words.
struct ParserWorld {
  const world::WorldTables& world;
  const world::SourceLists& lists;
};

// The object (a noun or creature number) is named by the word: one of its synonyms when it has any, else
// its name.
bool wordMatchesObject(const world::WorldTables& world, int object, std::string_view word);

// A number, the name of a noun, one of the fifteen special words (ALL, IT, ANY, DOOR and so on), a related
// name, or a declared noun name. The word is trimmed and upper-cased first.
bool isNounWord(const ParserWorld& in, std::string_view word);
// A PIX word 1 to 30, a flag noun name (slots 1 to 15 and 17 to 31) or a global noun name.
bool isDeclaredNounName(const ParserWorld& in, std::string_view word);
// A word (not empty, not trimmed) that names a creature.
bool isCreatureWord(const world::WorldTables& world, std::string_view word);
bool isObjectWord(const ParserWorld& in, std::string_view word);
bool isPreposition(std::string_view word);

// Where the object really is: its location, followed out of open nouns (at most 200 links, so a loop of
// open containers ends on one of them).
std::int16_t ultimateLocation(const world::WorldTables& world, int object);
// The object is in the starting room or with the player (locations 1 and 1000).
bool isPresent(const world::WorldTables& world, int object);

// The noun or creature (300 to 699) the word denotes, 0 when none does. The first object whose adjective
// equals `adjective` wins; else a single match; else the highest-numbered present match above the first
// one; else the first match.
std::int16_t resolveObject(const world::WorldTables& world, std::string_view word,
                           std::string_view adjective);

// The first noun, else the first creature, that the word names and whose adjective is `adjective`; 0 when
// there is none.
std::int16_t objectWithAdjective(const ParserWorld& in, std::string_view word, std::string_view adjective);

}  // namespace parser
