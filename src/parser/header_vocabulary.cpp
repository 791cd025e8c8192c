#include "parser/header_vocabulary.h"

#include <algorithm>

#include "parser/word_lookup.h"

namespace parser {
namespace {

using text::ShortWord;

constexpr std::size_t kFirstSlots = 2048;
constexpr std::size_t kFixedCapacity = 320;

// A table of words being built, into fixed arrays: the fixed words of the language are entered so while
// this file is compiled, and a vocabulary begins as a copy of them.
struct FixedWords {
  std::array<VocabularyEntry, kFixedCapacity> entries{};
  std::size_t count = 1;  // entry 0 is no word
  std::array<std::uint16_t, kFirstSlots> slots{};
  std::array<std::uint16_t, kAbbreviations.size()> abbreviated{};
  std::array<std::uint16_t, kVerbForms.size()> formVerbs{};
  std::array<std::uint16_t, text::kVerbCount> verbs{};

  constexpr std::uint16_t addEntry(const ShortWord& word) {
    std::size_t slot = vocabularyHash(word) & (kFirstSlots - 1);
    for (; slots[slot] != 0; slot = (slot + 1) & (kFirstSlots - 1)) {
      if (entries[slots[slot]].word == word) return slots[slot];
    }
    if (count == kFixedCapacity) throw "more fixed words than kFixedCapacity";
    entries[count].word = word;
    slots[slot] = static_cast<std::uint16_t>(count);
    return static_cast<std::uint16_t>(count++);
  }
  constexpr WordFacts& add(std::string_view word) { return entries[addEntry(ShortWord(word))].facts; }
};

constexpr FixedWords makeFixedWords() {
  FixedWords fixed;
  for (std::string_view word : kNoiseWords) fixed.add(word).kinds |= kNoiseWord;
  for (std::string_view word : kPrepositions) fixed.add(word).kinds |= kPreposition;
  for (std::string_view word : kPronouns) fixed.add(word).kinds |= kPronoun;
  for (std::string_view word : kSpecialNounWords) fixed.add(word).kinds |= kSpecialNoun;
  fixed.add("VERB").kinds |= kTheWordVerb;
  fixed.add("AND").kinds |= kTheWordAnd;
  fixed.add("ANY").kinds |= kTheWordAny;
  for (const AddresseeWord& a : kAddresseeWords) fixed.add(a.word).addressee = a.number;
  for (int number = 0; number < text::kVerbCount; ++number) {
    const std::uint16_t entry = fixed.addEntry(text::verbWord(number));
    WordFacts& facts = fixed.entries[entry].facts;
    if (facts.verbNumber < 0) facts.verbNumber = static_cast<std::int16_t>(number);  // the lower keeps it
    fixed.verbs[static_cast<std::size_t>(number)] = entry;
  }
  for (std::size_t row = 0; row < kAbbreviations.size(); ++row) {
    fixed.add(kAbbreviations[row].find).abbreviation = static_cast<std::uint8_t>(row + 1);
    fixed.abbreviated[row] = fixed.addEntry(ShortWord(kAbbreviations[row].replacement));
  }
  for (std::size_t row = 0; row < kVerbForms.size(); ++row) {
    const VerbForm& form = kVerbForms[row];
    for (std::size_t i = 0; i < form.firsts.size(); ++i) {
      if (!form.firsts[i].empty()) fixed.add(form.firsts[i]).formFirsts |= std::uint32_t{1} << row;
    }
    for (std::size_t i = 0; i < form.seconds.size(); ++i) {
      if (!form.seconds[i].empty()) fixed.add(form.seconds[i]).formSeconds |= std::uint32_t{1} << row;
    }
    fixed.formVerbs[row] = fixed.addEntry(ShortWord(form.verb));
  }
  return fixed;
}

constexpr FixedWords kFixedWords = makeFixedWords();

// Each word of a line that stands between two blanks, as "contains blank, word, blank" finds a word that
// holds no blank: the first word counts only after a leading blank, the last only before a trailing one.
template <typename Visit>
void wordsBetweenBlanks(std::string_view line, Visit visit) {
  const std::size_t n = line.size();
  std::size_t pos = 0;
  while (pos < n && line[pos] == ' ') ++pos;
  const bool leadingBlank = pos > 0;
  for (bool first = true;; first = false) {
    const std::size_t start = pos;
    while (pos < n && line[pos] != ' ') ++pos;
    if (pos == n) return;  // the last word has no blank after it
    if (!first || leadingBlank) visit(line.substr(start, pos - start));
    while (pos < n && line[pos] == ' ') ++pos;
    if (pos == n) return;
  }
}

// A word the parser can be given: no longer than a word is cut. A longer name equals none of them.
bool fitsWord(std::string_view name) { return name.size() <= ShortWord::kCapacity; }

bool isDecimalNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool adjectiveIs(const ObjectFacts& object, const ShortWord& adjective) {
  return object.adjectiveIsWord && object.adjective == adjective;
}

}  // namespace

bool isObjectWord(const HeaderVocabulary& vocabulary, const KnownWord& word) {
  if (word.word.empty()) return vocabulary.anyEmptyNounName();
  return word.facts->objectCount != 0 || (word.facts->kinds & (kSpecialNoun | kNounName)) != 0 ||
         isDecimalNumber(word.word);
}

// The first object named whose adjective is the one given; else a single match; else the highest-numbered
// present match above the first one; else the first match.
std::int16_t resolveObject(const HeaderVocabulary& vocabulary, const KnownWord& word,
                           const ShortWord& adjective) {
  if (word.word.empty() || word.facts->is(kTheWordAny)) return 0;
  const std::span<const std::int16_t> named = vocabulary.objectsNamed(*word.facts);
  if (named.empty()) return 0;
  for (std::int16_t object : named) {
    if (adjectiveIs(vocabulary.object(object), adjective)) return object;
  }
  if (named.size() == 1) return named[0];
  std::int16_t lastPresent = 0;
  for (std::size_t i = 1; i < named.size(); ++i) {
    if (vocabulary.object(named[i]).present) lastPresent = named[i];
  }
  return lastPresent != 0 ? lastPresent : named[0];
}

std::int16_t objectWithAdjective(const HeaderVocabulary& vocabulary, const KnownWord& word,
                                 const ShortWord& adjective) {
  if (word.word.empty()) return 0;
  for (std::int16_t object : vocabulary.objectsNamed(*word.facts)) {
    if (adjectiveIs(vocabulary.object(object), adjective)) return object;
  }
  return 0;
}

std::uint16_t HeaderVocabulary::addEntry(const ShortWord& word) {
  if (2 * entries_.size() >= slots_.size()) {
    // Grown before a probe could meet no empty slot: every entry placed again in twice the slots.
    slots_.assign(2 * slots_.size(), 0);
    mask_ = slots_.size() - 1;
    for (std::size_t e = 1; e < entries_.size(); ++e) {
      std::size_t slot = vocabularyHash(entries_[e].word) & mask_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      slots_[slot] = static_cast<std::uint16_t>(e);
    }
  }
  std::size_t slot = vocabularyHash(word) & mask_;
  for (; slots_[slot] != 0; slot = (slot + 1) & mask_) {
    if (entries_[slots_[slot]].word == word) return slots_[slot];
  }
  slots_[slot] = static_cast<std::uint16_t>(entries_.size());
  entries_.push_back({word, {}});
  return slots_[slot];
}

void buildHeaderVocabulary(HeaderVocabulary& v, const world::WorldTables& world,
                           const world::SourceLists& lists) {
  const std::size_t nouns = static_cast<std::size_t>(std::max(0, world.maxNoun - world::kFirstNoun + 1));
  const std::size_t creatures =
      static_cast<std::size_t>(std::max(0, world.maxCreature - world::kFirstCreature + 1));
  v.entries_.reserve(kFirstSlots / 2);
  v.entries_.assign(kFixedWords.entries.begin(),
                    kFixedWords.entries.begin() + static_cast<std::ptrdiff_t>(kFixedWords.count));
  v.slots_.assign(kFixedWords.slots.begin(), kFixedWords.slots.end());
  v.mask_ = kFirstSlots - 1;
  v.anyEmptyNounName_ = false;

  // The objects each word names, grouped by word in ascending object number: each (entry, object) pair as
  // the lines give it, then counted, placed and filled. A word given twice in one line names its object once.
  struct Named {
    std::uint16_t entry;
    std::int16_t object;
  };
  std::vector<Named> named;
  named.reserve(4 * (nouns + creatures));
  const auto name = [&](int object, std::string_view word) {
    if (word.empty() || !fitsWord(word) || word.find(' ') != std::string_view::npos) return;
    const std::uint16_t entry = v.addEntry(ShortWord(word));
    for (auto it = named.rbegin(); it != named.rend() && it->object == object; ++it) {
      if (it->entry == entry) return;
    }
    named.push_back({entry, static_cast<std::int16_t>(object)});
  };
  const auto nameObject = [&](int object, bool hasSynonyms, std::string_view objectName,
                              std::string_view synonyms) {
    if (hasSynonyms) {
      wordsBetweenBlanks(synonyms, [&](std::string_view word) { name(object, word); });
    } else {
      name(object, objectName);
    }
  };
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) {
    const world::NounRecord& noun = world.noun(i);
    nameObject(i, noun.hasSynonyms, noun.name, noun.synonyms);
  }
  for (int i = world::kFirstCreature; i <= world.maxCreature; ++i) {
    const world::CreatureRecord& creature = world.creature(i);
    nameObject(i, creature.hasSynonyms, creature.name, creature.synonyms);
  }

  for (int verb = 1; verb <= text::kHighestVerbNumber; ++verb) {
    wordsBetweenBlanks(world.verbSynonyms[static_cast<std::size_t>(verb)], [&](std::string_view word) {
      if (fitsWord(word)) v.add(ShortWord(word)).declaredVerb = static_cast<std::int16_t>(verb);
    });
  }
  const auto nounName = [&](std::string_view word) {
    if (word.empty()) {
      v.anyEmptyNounName_ = true;
    } else if (fitsWord(word)) {
      v.add(ShortWord(word)).kinds |= kNounName;
    }
  };
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) nounName(world.noun(i).relatedName);
  for (int i = 1; i <= kLastDeclaredPixWord; ++i) nounName(lists.pixWords[static_cast<std::size_t>(i)]);
  for (int slot = 1; slot <= kLastFlagNounSlot; ++slot) {
    if (slot != kUnfilledFlagNounSlot) nounName(world.flagNounNames[static_cast<std::size_t>(slot)]);
  }
  const int globals = std::min<int>(world.globalNounCount, world::kGlobalNounSlots);
  for (int i = 1; i <= globals; ++i) nounName(world.globalNounNames[static_cast<std::size_t>(i)]);

  // Every entry's run of objects placed after those of the entries before it.
  std::vector<std::uint16_t> next(v.entries_.size(), 0);
  for (const Named& n : named) ++next[n.entry];
  std::uint16_t placed = 0;
  for (std::size_t e = 0; e < v.entries_.size(); ++e) {
    WordFacts& facts = v.entries_[e].facts;
    facts.objectCount = next[e];
    facts.firstObject = placed;
    next[e] = placed;
    placed = static_cast<std::uint16_t>(placed + facts.objectCount);
  }
  v.objects_.resize(placed);
  for (const Named& n : named) v.objects_[next[n.entry]++] = n.object;

  const auto describe = [&](ObjectFacts& facts, int object, const std::string& adjective,
                            const std::string& objectName) {
    facts.adjectiveIsWord = fitsWord(adjective);
    facts.adjective = facts.adjectiveIsWord ? ShortWord(adjective) : ShortWord();
    facts.present = isPresent(world, object);
    facts.name = ShortWord(objectName);
  };
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) {
    describe(v.objectFacts_[static_cast<std::size_t>(i - world::kFirstNoun)], i, world.noun(i).adjective,
             world.noun(i).name);
  }
  for (int i = world::kFirstCreature; i <= world.maxCreature; ++i) {
    describe(v.objectFacts_[static_cast<std::size_t>(i - world::kFirstCreature + world::kNounSlots)], i,
             world.creature(i).adjective, world.creature(i).name);
  }

  // Last, once no entry moves any more.
  const auto known = [&v](std::uint16_t entry) {
    return KnownWord{v.entries_[entry].word, &v.entries_[entry].facts};
  };
  for (std::size_t row = 0; row < kAbbreviations.size(); ++row) {
    v.abbreviated_[row] = known(kFixedWords.abbreviated[row]);
  }
  for (std::size_t row = 0; row < kVerbForms.size(); ++row)
    v.formVerbs_[row] = known(kFixedWords.formVerbs[row]);
  for (std::size_t number = 0; number < v.verbs_.size(); ++number)
    v.verbs_[number] = known(kFixedWords.verbs[number]);
}

}  // namespace parser
