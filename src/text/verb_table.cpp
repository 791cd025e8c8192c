#include "text/verb_table.h"

#include "platform/name_index.h"
#include "text/text_utils.h"

namespace text {
namespace {

std::array<std::string, kVerbCount> makeVerbTable() {
  std::array<std::string, kVerbCount> table;
  for (int verb = 0; verb < kVerbCount; ++verb) table[static_cast<std::size_t>(verb)] = verbWord(verb).view();
  return table;
}

// Every command header asks for its verb several times: the verbs in a hash index by their word (entry
// verb + 1). Of two verbs with the same word the lower number keeps it.
using VerbIndex = platform::NameIndex<256>;
// Keeps the index at most half full: 2 * 123 is 246.
static_assert(256 >= 2 * kVerbCount);

// The returned view stays valid because the table is static and const.
std::string_view verbOfEntry(int entry) { return verbTable()[static_cast<std::size_t>(entry - 1)]; }

const VerbIndex& verbIndex() {
  static const auto index = [] {
    VerbIndex made;
    for (int verb = 0; verb < kVerbCount; ++verb) made.insertFirst(verb + 1, verbOfEntry);
    return made;
  }();
  return index;
}

// The word is cut as the table's words were, or a longer spelling would never match. Entries start
// at 1, so a miss comes back as 0 and leaves here as -1, distinct from ANY at 0.
int findVerb(std::string_view word) { return verbIndex().find(word.substr(0, kWordLength), verbOfEntry) - 1; }

}  // namespace

const std::array<std::string, kVerbCount>& verbTable() {
  static const std::array<std::string, kVerbCount> table = makeVerbTable();
  return table;
}

void buildVerbTable(VerbSynonyms& synonyms) { synonyms.fill("none"); }

std::int16_t lookUpVerb(std::string_view word) {
  int n = findVerb(word);
  // Folds a miss into 0, so callers that must tell it from ANY need findVerbNumber.
  return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

int findVerbNumber(std::string_view word) { return findVerb(word); }

// The overload also accepts VERB, which has no number in the table.
bool isVerb(std::string_view word) { return isVerb(word, findVerb(word)); }

bool isDirectionVerb(std::string_view word) {
  int n = findVerb(word);
  // The lower bound shuts out both ANY and a miss.
  return n >= 1 && n <= kLastDirectionVerb;
}

}  // namespace text
