#include "parser/verb_synonym_index.h"

#include <algorithm>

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
  return index;
}

std::int16_t declaredVerbOf(const VerbSynonymIndex& index, std::string_view word) {
  auto after =
      std::upper_bound(index.entries.begin(), index.entries.end(), word,
                       [](std::string_view w, const VerbSynonymIndex::Entry& e) { return w < e.word; });
  if (after == index.entries.begin() || std::prev(after)->word != word) return 0;
  return std::prev(after)->verb;
}

}  // namespace parser
