#include "parser/verb_synonym_index.h"

#include <algorithm>

#include "platform/fnv_hash.h"

namespace parser {

VerbSynonymIndex buildVerbSynonymIndex(const text::VerbSynonyms& synonyms) {
  VerbSynonymIndex index;
  for (int v = 1; v <= text::kHighestVerbNumber; ++v) {
    const std::string_view line = synonyms[static_cast<std::size_t>(v)];
    // A word between two blanks: the first word counts only after a leading blank, the last only before a
    // trailing one.
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t start = line.find_first_not_of(' ', pos);
      if (start == std::string_view::npos) break;
      const std::size_t end = line.find(' ', start);
      if (end == std::string_view::npos) break;
      if (start > 0) index.entries.push_back({line.substr(start, end - start), static_cast<std::int16_t>(v)});
      pos = end;
    }
  }
  std::sort(index.entries.begin(), index.entries.end(), [](const auto& a, const auto& b) {
    return a.word != b.word ? a.word < b.word : a.verb < b.verb;
  });
  std::size_t words = 0;
  for (std::size_t i = 0; i < index.entries.size(); ++i) {
    if (i + 1 == index.entries.size() || index.entries[i + 1].word != index.entries[i].word) ++words;
  }
  std::size_t slots = 16;
  while (slots < 2 * words) slots *= 2;
  index.lastEntries.assign(slots, -1);
  for (std::size_t i = 0; i < index.entries.size(); ++i) {
    if (i + 1 < index.entries.size() && index.entries[i + 1].word == index.entries[i].word) continue;
    std::size_t slot = platform::fnvHash(index.entries[i].word) & (slots - 1);
    while (index.lastEntries[slot] >= 0) slot = (slot + 1) & (slots - 1);
    index.lastEntries[slot] = static_cast<std::int32_t>(i);
  }
  return index;
}

std::int16_t declaredVerbOf(const VerbSynonymIndex& index, std::string_view word) {
  if (index.lastEntries.empty()) return 0;
  const std::size_t mask = index.lastEntries.size() - 1;
  for (std::size_t slot = platform::fnvHash(word) & mask;; slot = (slot + 1) & mask) {
    const std::int32_t at = index.lastEntries[slot];
    if (at < 0) return 0;
    const VerbSynonymIndex::Entry& entry = index.entries[static_cast<std::size_t>(at)];
    if (entry.word == word) return entry.verb;
  }
}

}  // namespace parser
