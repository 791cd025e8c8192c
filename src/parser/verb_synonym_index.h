// Which verb each declared synonym stands for, for the header parser. Without it every command header reads
// all 123 synonym lines of the verb table. Built once the verb table is final (after the .DAT file); the
// lines must not change while it is in use.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/name_index.h"
#include "text/verb_table.h"

namespace parser {

struct VerbSynonymIndex {
  struct Entry {
    std::string_view word;  // into the synonym line it was found in
    std::int16_t verb;
  };
  std::vector<Entry> entries;  // sorted by word, then by ascending verb number
  // Each word's last entry (the highest verb), numbered from 1, by the word: every header asks for its
  // first word. Far more slots than words: at most 40 words a synonym line of 80 characters, 122 lines.
  platform::NameIndex<8192> lastEntry;
};

// Every word that stands between two blanks in the synonym line of verbs 1 to 122.
VerbSynonymIndex buildVerbSynonymIndex(const text::VerbSynonyms& synonyms);

// The highest verb whose synonym line holds the word between two blanks, 0 when none does. Only for a word
// that is not empty and holds no blank.
std::int16_t declaredVerbOf(const VerbSynonymIndex& index, std::string_view word);

}  // namespace parser
