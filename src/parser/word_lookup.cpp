/*
 * Answers the header parser's questions about a word by scanning the world tables and the PIX
 * words, changing neither. Questions about objects go through visitObjectsNamed, which offers each
 * match in ascending number, nouns before creatures, to a visitor that decides when to stop. That
 * order settles which object wins when several share a word. resolveObject adds adjectives and,
 * for a word that is still ambiguous, the place where each candidate lies.
 */
#include "parser/word_lookup.h"

#include <algorithm>
#include <array>
#include <string>

#include "parser/language_words.h"
#include "text/text_utils.h"

namespace parser {
namespace {

constexpr int kMaxLocationLinks = 200;

// The word with a blank on either side, built once so that scanning the objects' synonym lines needs no
// further copies.
class WordMatcher {
 public:
  // Keeps a view of the word, so the caller's text must outlive the matcher.
  explicit WordMatcher(std::string_view word) : word_(word), blanked_(" ") {
    blanked_.append(word);
    blanked_.push_back(' ');
  }
  // The blanks make whole words match: " LAMP " is not found in " CLAMP ". Once an object has
  // synonyms its name is not consulted, so the name counts only if the line repeats it.
  bool matches(bool hasSynonyms, const std::string& name, const std::string& synonyms) const {
    return hasSynonyms ? synonyms.find(blanked_) != std::string::npos : name == word_;
  }
  bool matches(const world::WorldTables& world, int object) const {
    if (object >= world::kFirstCreature) {
      const world::CreatureRecord& c = world.creature(object);
      return matches(c.hasSynonyms, c.name, c.synonyms);
    }
    const world::NounRecord& n = world.noun(object);
    return matches(n.hasSynonyms, n.name, n.synonyms);
  }

 private:
  std::string_view word_;
  std::string blanked_;
};

const std::string& adjectiveOf(const world::WorldTables& world, int object) {
  return object >= world::kFirstCreature ? world.creature(object).adjective : world.noun(object).adjective;
}

// The test for empty is needed because all_of is true of an empty range.
bool isDecimalNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The range is tested first, so a room or creature number is never used to look up a noun.
bool isOpenNoun(const world::WorldTables& world, int location) {
  return location >= world::kFirstNoun && location <= world.maxNoun && world.noun(location).isOpen;
}

// Visits the objects the word names from `first` on: the nouns up to maxNoun, then the creatures from
// max(first, 500) to maxCreature, in ascending order, until the visitor returns true.
template <typename Visit>
void visitObjectsNamed(const world::WorldTables& world, std::string_view word, int first, Visit visit) {
  const WordMatcher matcher(word);
  // When `first` is a creature number this loop does nothing, as it starts above maxNoun.
  for (int i = std::max(first, world::kFirstNoun); i <= world.maxNoun; ++i) {
    if (matcher.matches(world, i) && visit(i)) return;
  }
  for (int i = std::max(first, world::kFirstCreature); i <= world.maxCreature; ++i) {
    if (matcher.matches(world, i) && visit(i)) return;
  }
}

bool namesNoun(const world::WorldTables& world, std::string_view word) {
  bool found = false;
  visitObjectsNamed(world, word, world::kFirstNoun, [&found](int i) {
    found = i < world::kFirstCreature;
    return true;  // nouns come first: the first object named decides
  });
  return found;
}

}  // namespace

bool wordMatchesObject(const world::WorldTables& world, int object, std::string_view word) {
  return WordMatcher(word).matches(world, object);
}

bool isNounWord(const ParserWorld& in, std::string_view word) {
  const std::string w = text::trimmedUpper(word);
  if (isDecimalNumber(w)) return true;
  // An empty word is kept out because, blanked, it is two blanks and would match a double blank in
  // a synonym line.
  if (!w.empty() && namesNoun(in.world, w)) return true;
  if (text::isOneOf(kSpecialNounWords, w)) return true;
  for (int i = world::kFirstNoun; i <= in.world.maxNoun; ++i) {
    if (text::sameWord(in.world.noun(i).relatedName, w)) return true;
  }
  return isDeclaredNounName(in, w);
}

bool isDeclaredNounName(const ParserWorld& in, std::string_view word) {
  const std::string w = text::trimmedUpper(word);
  for (int i = 1; i <= kLastDeclaredPixWord; ++i) {
    if (text::sameWord(in.lists.pixWords[static_cast<std::size_t>(i)], w)) return true;
  }
  for (int slot = 1; slot <= kLastFlagNounSlot; ++slot) {
    if (slot != kUnfilledFlagNounSlot &&
        text::sameWord(in.world.flagNounNames[static_cast<std::size_t>(slot)], w))
      return true;
  }
  for (int i = 1; i <= in.world.globalNounCount; ++i) {
    if (text::sameWord(in.world.globalNounNames[static_cast<std::size_t>(i)], w)) return true;
  }
  return false;
}

// Starting at the first creature passes over the nouns, so a word that names both a noun and a
// creature passes this test as well as isNounWord.
bool isCreatureWord(const world::WorldTables& world, std::string_view word) {
  if (word.empty()) return false;
  bool found = false;
  visitObjectsNamed(world, word, world::kFirstCreature, [&found](int) { return found = true; });
  return found;
}

bool isObjectWord(const ParserWorld& in, std::string_view word) {
  return isNounWord(in, word) || isCreatureWord(in.world, word);
}

bool isPreposition(std::string_view word) { return text::isOneOf(kPrepositions, word); }

// The walk stops at the first location that is not an open noun. For a coin in open bag 302,
// itself in closed box 303, it goes from 302 to 303 and returns 303, so the coin does not count as
// present.
std::int16_t ultimateLocation(const world::WorldTables& world, int object) {
  std::int16_t location =
      object >= world::kFirstCreature ? world.creature(object).location : world.noun(object).location;
  for (int links = 0; links < kMaxLocationLinks && isOpenNoun(world, location); ++links) {
    location = world.noun(location).location;
  }
  return location;
}

bool isPresent(const world::WorldTables& world, int object) {
  const std::int16_t location = ultimateLocation(world, object);
  return location == world.settings.startingRoom || location == 1 || location == 1000;
}

// Suppose the word names 310, 320 and 530 and no adjective fits. If 320 and 530 are present the
// answer is 530; if neither is, it is 310, whose own presence is never checked.
std::int16_t resolveObject(const world::WorldTables& world, std::string_view word,
                           std::string_view adjective) {
  const std::string w = text::trimmedUpper(word);
  if (w.empty() || w == "ANY") return 0;
  int firstMatch = 0;
  int matchCount = 0;
  int exact = 0;
  visitObjectsNamed(world, w, world::kFirstNoun, [&](int i) {
    ++matchCount;
    if (firstMatch == 0) firstMatch = i;
    // An empty `adjective` equals that of an object without one, so a bare noun prefers the first
    // such object.
    if (adjectiveOf(world, i) == adjective) exact = i;
    return exact != 0;
  });
  if (exact != 0) return static_cast<std::int16_t>(exact);
  // Covers no match too: firstMatch is then still 0.
  if (matchCount <= 1) return static_cast<std::int16_t>(firstMatch);
  int lastPresent = 0;
  visitObjectsNamed(world, w, firstMatch + 1, [&](int i) {
    if (isPresent(world, i)) lastPresent = i;
    // Runs on to the last match, so a later present object replaces an earlier one.
    return false;
  });
  return static_cast<std::int16_t>(lastPresent != 0 ? lastPresent : firstMatch);
}

// Unlike resolveObject it has no fallback when the adjective differs, and it takes the word as
// given, without trimming or upper-casing.
std::int16_t objectWithAdjective(const ParserWorld& in, std::string_view word, std::string_view adjective) {
  int found = 0;
  visitObjectsNamed(in.world, word, world::kFirstNoun, [&](int i) {
    if (adjectiveOf(in.world, i) == adjective) found = i;
    return found != 0;
  });
  return static_cast<std::int16_t>(found);
}

}  // namespace parser
