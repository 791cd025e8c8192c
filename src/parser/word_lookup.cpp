/*
 * Decides whether a word can be a noun, a creature or a preposition, and turns a noun word into an
 * object number. Searches for objects go through visitObjectsNamed, which takes the candidates
 * from the index when it applies and otherwise scans nouns, then creatures. Both ways must give
 * ascending numbers, because namesNoun and resolve choose by first or last match. A visitor ends
 * its search by returning true. When several objects share a word and no adjective settles it,
 * ultimateLocation and isPresent decide by where each one is.
 */
#include "parser/word_lookup.h"

#include <algorithm>
#include <array>
#include <string>

#include "text/text_utils.h"
#include "text/word_filter.h"

namespace parser {
namespace {

// Bounds the walk in ultimateLocation: two open nouns located in each other would otherwise keep
// it going for ever.
constexpr int kMaxLocationLinks = 200;

// Accepted by isNounWord even when no object bears the name. ANY is also in kPrepositions, so it
// passes both tests.
constexpr text::WordList kSpecialNounWords{
    std::to_array<std::string_view>({"ALL", "EXITS", "DOORS", "GAME", "SCENE", "IT", "THEM", "HIM", "HER",
                                     "VERB", "NAME", "NOUN", "OBJECT", "ANY", "DOOR"})};

constexpr text::WordList kPrepositions{std::to_array<std::string_view>(
    {"IN",     "ON",   "OFF",     "UP",     "DOWN", "TOWARD", "TOWARDS", "BETWEEN", "OUT",  "AROUND",
     "UPON",   "THRU", "THROUGH", "INSIDE", "NEAR", "BESIDE", "BY",      "UNDER",   "OVER", "ACROSS",
     "BEHIND", "ANY",  "ABOUT",   "AT",     "FROM", "FOR",    "WITH",    "INTO",    "TO"})};

// The word with a blank on either side, built once so that scanning the objects' synonym lines needs no
// further copies.
class WordMatcher {
 public:
  // The matcher keeps only a view of the word, which must outlive it.
  explicit WordMatcher(std::string_view word) : word_(word), blanked_(" ") {
    blanked_.append(word);
    blanked_.push_back(' ');
  }
  bool matches(bool hasSynonyms, const std::string& name, const std::string& synonyms) const {
    // The blanks make it a whole-word test: with synonyms " LAMP LANTERN ", LAMP is found but LAN
    // is not. An object with synonyms is not matched by its name unless the name is among them.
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

bool isDecimalNumber(std::string_view word) {
  // The empty word is no number, though all_of alone would say yes; a sign or a point also rules a
  // word out.
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isOpenNoun(const world::WorldTables& world, int location) {
  // The range test comes first because a location may be a room or another number that is no noun
  // and must not reach world.noun.
  return location >= world::kFirstNoun && location <= world.maxNoun && world.noun(location).isOpen;
}

// Visits the nouns from `first` to maxNoun, then the creatures from max(first, 500) to maxCreature, in
// ascending order, until the visitor returns true.
template <typename Visit>
void scanObjects(const world::WorldTables& world, int first, Visit visit) {
  for (int i = std::max(first, world::kFirstNoun); i <= world.maxNoun; ++i) {
    if (visit(i)) return;
  }
  for (int i = std::max(first, world::kFirstCreature); i <= world.maxCreature; ++i) {
    if (visit(i)) return;
  }
}

// Visits the objects the word names, in the order of scanObjects, until the visitor returns true.
template <typename Visit>
void visitObjectsNamed(const world::WorldTables& world, const ObjectWordIndex* index, std::string_view word,
                       int first, Visit visit) {
  // The index serves only the tables it was built from and single words. A word holding a blank
  // needs the scan, where it can match two neighbouring synonyms or a whole name.
  if (index != nullptr && index->world == &world && !word.empty() &&
      word.find(' ') == std::string_view::npos) {
    for (const ObjectWordEntry& e : objectsNamedBy(*index, word)) {
      if (e.object >= first && visit(e.object)) return;
    }
    // The index's answer is final: finding nothing there does not lead to a scan.
    return;
  }
  WordMatcher matcher(word);
  scanObjects(world, first, [&](int i) { return matcher.matches(world, i) && visit(i); });
}

bool namesNoun(const ParserWorld& in, std::string_view word) {
  bool found = false;
  visitObjectsNamed(in.world, in.index, word, world::kFirstNoun, [&found](int i) {
    found = i < world::kFirstCreature;
    return true;  // nouns come first: the first object named decides
  });
  return found;
}

bool namesCreature(const world::WorldTables& world, const ObjectWordIndex* index, std::string_view word) {
  // Without this an empty word would match a creature that has no synonyms and an empty name.
  if (word.empty()) return false;
  bool found = false;
  visitObjectsNamed(world, index, word, world::kFirstCreature, [&found](int) { return found = true; });
  return found;
}

std::int16_t resolve(const world::WorldTables& world, const ObjectWordIndex* index, std::string_view word,
                     std::string_view adjective) {
  std::string scratch;
  const std::string_view w = text::trimmedUpper(word, scratch);
  // ANY denotes no particular object, so it gives 0 even if an object has that name.
  if (w.empty() || w == "ANY") return 0;
  int firstMatch = 0;
  int matchCount = 0;
  int exact = 0;
  visitObjectsNamed(world, index, w, world::kFirstNoun, [&](int i) {
    ++matchCount;
    if (firstMatch == 0) firstMatch = i;
    // The adjective is compared as given, without trimming or upper-casing; an empty one picks the
    // first match that has no adjective.
    if (adjectiveOf(world, i) == adjective) exact = i;
    return exact != 0;
  });
  if (exact != 0) return static_cast<std::int16_t>(exact);
  if (matchCount <= 1) return static_cast<std::int16_t>(firstMatch);
  int lastPresent = 0;
  // Suppose the word names 305, 310 and 520, none with the adjective. If 310 and 520 are present,
  // 520 wins; if only 310 is, 310 wins; if neither is, 305 is returned whether present or not.
  visitObjectsNamed(world, index, w, firstMatch + 1, [&](int i) {
    if (isPresent(world, i)) lastPresent = i;
    return false;
  });
  return static_cast<std::int16_t>(lastPresent != 0 ? lastPresent : firstMatch);
}

}  // namespace

bool wordMatchesObject(const world::WorldTables& world, int object, std::string_view word) {
  return WordMatcher(word).matches(world, object);
}

bool isNounWord(const ParserWorld& in, std::string_view word) {
  std::string scratch;
  const std::string_view w = text::trimmedUpper(word, scratch);
  // The tests that need no walk through the name lists come first.
  if (isDecimalNumber(w)) return true;
  if (!w.empty() && namesNoun(in, w)) return true;
  if (kSpecialNounWords.contains(w)) return true;
  // The noun name index covers both the related names and the declared names, so its answer
  // replaces the loop below and isDeclaredNounName.
  if (in.nounNames != nullptr) return holdsNounName(*in.nounNames, w);
  for (int i = world::kFirstNoun; i <= in.world.maxNoun; ++i) {
    if (text::sameWord(in.world.noun(i).relatedName, w)) return true;
  }
  return isDeclaredNounName(in, w);
}

bool isDeclaredNounName(const ParserWorld& in, std::string_view word) {
  std::string scratch;
  const std::string_view w = text::trimmedUpper(word, scratch);
  for (int i = 1; i <= kLastDeclaredPixWord; ++i) {
    if (text::sameWord(in.lists.pixWords[i], w)) return true;
  }
  for (int slot = 1; slot <= kLastFlagNounSlot; ++slot) {
    // The unfilled slot is passed over, so whatever it holds cannot make a word a noun.
    if (slot != kUnfilledFlagNounSlot && text::sameWord(in.world.flagNounNames[slot], w)) return true;
  }
  for (int i = 1; i <= in.world.globalNounCount; ++i) {
    if (text::sameWord(in.world.globalNounNames[i], w)) return true;
  }
  return false;
}

bool isCreatureWord(const world::WorldTables& world, std::string_view word) {
  // Passes no index, so each call scans the creatures.
  return namesCreature(world, nullptr, word);
}

bool isObjectWord(const ParserWorld& in, std::string_view word) {
  if (in.index != nullptr && in.index->world == &in.world && in.nounNames != nullptr) {
    std::string scratch;
    const std::string_view w = text::trimmedUpper(word, scratch);
    // A word as the splitter gives it, trimmed and upper case already (so both questions below ask about
    // the same word): one look in the index answers the creature and the noun question at once, since
    // every object it holds is one or the other.
    if (!w.empty() && w.data() == word.data() && w.size() == word.size() && w.find(' ') == w.npos) {
      return !objectsNamedBy(*in.index, w).empty() || isDecimalNumber(w) || kSpecialNounWords.contains(w) ||
             holdsNounName(*in.nounNames, w);
    }
  }
  // The creature question first: with the index it is one lookup, while a word that names no noun takes
  // isNounWord through every noun's related name and every declared name.
  return namesCreature(in.world, in.index, word) || isNounWord(in, word);
}

bool isPreposition(std::string_view word) { return kPrepositions.contains(word); }

std::int16_t ultimateLocation(const world::WorldTables& world, int object) {
  std::int16_t location =
      object >= world::kFirstCreature ? world.creature(object).location : world.noun(object).location;
  // A coin in open noun 310, itself in open noun 320 in room 5, goes 310, 320, 5. If 320 is closed
  // the walk ends at 320, so isPresent does not count the coin as present.
  for (int links = 0; links < kMaxLocationLinks && isOpenNoun(world, location); ++links) {
    location = world.noun(location).location;
  }
  return location;
}

bool isPresent(const world::WorldTables& world, int object) {
  const std::int16_t location = ultimateLocation(world, object);
  return location == world.settings.startingRoom || location == 1 || location == 1000;
}

std::int16_t resolveObject(const world::WorldTables& world, std::string_view word,
                           std::string_view adjective) {
  return resolve(world, nullptr, word, adjective);
}

std::int16_t resolveObject(const ParserWorld& in, std::string_view word, std::string_view adjective) {
  return resolve(in.world, in.index, word, adjective);
}

std::int16_t objectWithAdjective(const ParserWorld& in, std::string_view word, std::string_view adjective) {
  // Unlike resolve, this neither trims nor upper-cases the word and has no fallback: a word that
  // matches without the adjective gives 0.
  int found = 0;
  visitObjectsNamed(in.world, in.index, word, world::kFirstNoun, [&](int i) {
    if (adjectiveOf(in.world, i) == adjective) found = i;
    return found != 0;
  });
  return static_cast<std::int16_t>(found);
}

}  // namespace parser
