// The names besides the objects' own words that make a word a noun word: every noun's related name and the
// declared noun names (PIX words 1 to 30, flag noun names, global noun names). Without it, each header word
// that names no object is compared with all of them. Built once the world tables and the first stage's
// lists are final (the .CMD file is compiled after the .DAT file is read); they must not change while it is
// in use.
#pragma once

#include <string_view>
#include <vector>

#include "platform/name_index.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace parser {

struct NounNameIndex {
  std::vector<std::string_view> names;  // into the tables, each name once
  bool anyEmpty = false;                // some name is empty, and so names the empty word
  // Each name's entry (its place in `names` from 1), by the name. At most 200 related names and 160
  // declared ones.
  platform::NameIndex<1024> entries;
};

void buildNounNameIndex(NounNameIndex& index, const world::WorldTables& world,
                        const world::SourceLists& lists);

// The word is one of the names, compared as they are stored (upper case, trimmed).
bool holdsNounName(const NounNameIndex& index, std::string_view word);

}  // namespace parser
