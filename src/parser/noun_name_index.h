// The names besides the objects' own words that make a word a noun word: every noun's related name and the
// declared noun names (PIX words 1 to 30, flag noun names, global noun names). Without it, each header word
// that names no object is compared with all of them. Built once the world tables and the first stage's
// lists are final (the .CMD file is compiled after the .DAT file is read); they must not change while it is
// in use.
#pragma once

#include <string_view>

#include "platform/name_index.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace parser {

// Where the declared noun names stand: PIX words 1 to 30 of the first stage's lists; flag nouns 1 to 30 in
// slots 1 to 15 and 17 to 31 of the world tables (slot 16 is never filled); the global noun names.
inline constexpr int kLastDeclaredPixWord = 30;
inline constexpr int kLastFlagNounSlot = 31;
inline constexpr int kUnfilledFlagNounSlot = 16;

struct NounNameIndex {
  // The tables it was built from, which hold the names: an entry stands for its place in them, so the
  // index holds no text and allocates nothing.
  const world::WorldTables* world = nullptr;
  const world::SourceLists* lists = nullptr;
  bool anyEmpty = false;  // some name is empty, and so names the empty word
  // Each name's first entry, by the name. At most 200 related names and 161 declared ones.
  platform::NameIndex<1024> entries;
};

void buildNounNameIndex(NounNameIndex& index, const world::WorldTables& world,
                        const world::SourceLists& lists);

// The word is one of the names, compared as they are stored (upper case, trimmed).
bool holdsNounName(const NounNameIndex& index, std::string_view word);

}  // namespace parser
