#include "parser/verb_synonym_index.h"

#include <algorithm>

#include "text/text_utils.h"

namespace parser {
namespace {

// A synonym line is cut to 80 characters, so it holds at most 40 words: the index never fills.
static_assert(sizeof(VerbSynonymIndex::lastEntry) / 2 > text::kHighestVerbNumber * (text::kLineLength / 2));

std::string_view wordOf(const VerbSynonymIndex& index, int entry) {
  return index.entries[static_cast<std::size_t>(entry - 1)].word;
}

}  // namespace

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
  // Inserted last to first, so that each word's index entry is its last entry, the highest verb.
  for (std::size_t i = index.entries.size(); i-- > 0;) {
    index.lastEntry.insertFirst(static_cast<int>(i + 1),
                                [&index](int entry) { return wordOf(index, entry); });
  }
  return index;
}

std::int16_t declaredVerbOf(const VerbSynonymIndex& index, std::string_view word) {
  const int entry = index.lastEntry.find(word, [&index](int e) { return wordOf(index, e); });
  return entry == 0 ? 0 : index.entries[static_cast<std::size_t>(entry - 1)].verb;
}

}  // namespace parser
