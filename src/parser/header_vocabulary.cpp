#include "parser/header_vocabulary.h"

#include <algorithm>

#include "parser/word_lookup.h"

namespace parser {
namespace {

constexpr std::size_t kFirstSlots = 2048;

// Each word of a line that stands between two blanks, as "contains blank, word, blank" finds a word that
// holds no blank: the first word counts only after a leading blank, the last only before a trailing one.
template <typename Visit>
void wordsBetweenBlanks(std::string_view line, Visit visit) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) return;
    const std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) return;
    if (start > 0) visit(line.substr(start, end - start));
    pos = end;
  }
}

// A word the parser can be given: no longer than a word is cut. A longer name equals none of them.
bool fitsWord(std::string_view name) { return name.size() <= text::ShortWord::kCapacity; }

bool isDecimalNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool adjectiveIs(const ObjectFacts& object, const text::ShortWord& adjective) {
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
                           const text::ShortWord& adjective) {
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
                                 const text::ShortWord& adjective) {
  if (word.word.empty()) return 0;
  for (std::int16_t object : vocabulary.objectsNamed(*word.facts)) {
    if (adjectiveIs(vocabulary.object(object), adjective)) return object;
  }
  return 0;
}

std::uint16_t HeaderVocabulary::addEntry(const text::ShortWord& word) {
  if (2 * entries_.size() >= slots_.size()) {
    // Grown before a probe could meet no empty slot: every entry placed again in twice the slots.
    slots_.assign(2 * slots_.size(), 0);
    mask_ = slots_.size() - 1;
    for (std::size_t e = 1; e < entries_.size(); ++e) {
      std::size_t slot = hashOf(entries_[e].word) & mask_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      slots_[slot] = static_cast<std::uint16_t>(e);
    }
  }
  std::size_t slot = hashOf(word) & mask_;
  for (; slots_[slot] != 0; slot = (slot + 1) & mask_) {
    if (entries_[slots_[slot]].word == word) return slots_[slot];
  }
  slots_[slot] = static_cast<std::uint16_t>(entries_.size());
  entries_.push_back({word, {}});
  return slots_[slot];
}

void buildHeaderVocabulary(HeaderVocabulary& v, const world::WorldTables& world,
                           const world::SourceLists& lists) {
  using text::ShortWord;
  v.entries_.assign(1, {});
  v.entries_.reserve(kFirstSlots / 2);
  v.slots_.assign(kFirstSlots, 0);
  v.mask_ = kFirstSlots - 1;
  v.objects_.clear();
  v.anyEmptyNounName_ = false;
  const auto mark = [&v](std::string_view word, WordKind kind) { v.add(ShortWord(word)).kinds |= kind; };

  for (std::string_view word : kNoiseWords) mark(word, kNoiseWord);
  for (std::string_view word : kPrepositions) mark(word, kPreposition);
  for (std::string_view word : kPronouns) mark(word, kPronoun);
  for (std::string_view word : kSpecialNounWords) mark(word, kSpecialNoun);
  mark("VERB", kTheWordVerb);
  mark("AND", kTheWordAnd);
  mark("ANY", kTheWordAny);
  for (const AddresseeWord& a : kAddresseeWords) v.add(ShortWord(a.word)).addressee = a.number;
  for (int number = 0; number < text::kVerbCount; ++number) {
    WordFacts& facts = v.add(ShortWord(text::verbTable()[static_cast<std::size_t>(number)]));
    if (facts.verbNumber < 0) facts.verbNumber = static_cast<std::int16_t>(number);  // the lower keeps it
  }
  for (std::size_t row = 0; row < kAbbreviations.size(); ++row) {
    v.add(ShortWord(kAbbreviations[row].find)).abbreviation = static_cast<std::uint8_t>(row + 1);
    v.add(ShortWord(kAbbreviations[row].replacement));
  }
  for (std::size_t row = 0; row < kVerbForms.size(); ++row) {
    const VerbForm& form = kVerbForms[row];
    for (std::string_view first : form.firsts) {
      if (!first.empty()) v.add(ShortWord(first)).formFirsts |= std::uint32_t{1} << row;
    }
    for (std::string_view second : form.seconds) {
      if (!second.empty()) v.add(ShortWord(second)).formSeconds |= std::uint32_t{1} << row;
    }
    v.add(ShortWord(form.verb));
  }

  // The objects each word names, grouped by word in ascending object number: each (entry, object) pair as
  // the lines give it, then counted, placed and filled. A word given twice in one line names its object once.
  struct Named {
    std::uint16_t entry;
    std::int16_t object;
  };
  std::vector<Named> named;
  named.reserve(4 * static_cast<std::size_t>(std::max(0, world.maxNoun - world::kFirstNoun + 1) +
                                             std::max(0, world.maxCreature - world::kFirstCreature + 1)));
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
      mark(word, kNounName);
    }
  };
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) nounName(world.noun(i).relatedName);
  for (int i = 1; i <= kLastDeclaredPixWord; ++i) nounName(lists.pixWords[static_cast<std::size_t>(i)]);
  for (int slot = 1; slot <= kLastFlagNounSlot; ++slot) {
    if (slot != kUnfilledFlagNounSlot) nounName(world.flagNounNames[static_cast<std::size_t>(slot)]);
  }
  const int globals = std::min<int>(world.globalNounCount, world::kGlobalNounSlots);
  for (int i = 1; i <= globals; ++i) nounName(world.globalNounNames[static_cast<std::size_t>(i)]);

  std::vector<std::uint16_t> next(v.entries_.size(), 0);
  for (const Named& n : named) ++v.entries_[n.entry].facts.objectCount;
  std::size_t placed = 0;
  for (std::size_t e = 0; e < v.entries_.size(); ++e) {
    WordFacts& facts = v.entries_[e].facts;
    facts.firstObject = static_cast<std::uint16_t>(placed);
    next[e] = static_cast<std::uint16_t>(placed);
    placed += facts.objectCount;
  }
  v.objects_.resize(placed);
  for (const Named& n : named) v.objects_[next[n.entry]++] = n.object;

  const auto describe = [&](int object, const std::string& adjective, const std::string& objectName) {
    ObjectFacts& facts = v.objectFacts_[static_cast<std::size_t>(
        object < world::kFirstCreature ? object - world::kFirstNoun
                                       : object - world::kFirstCreature + world::kNounSlots)];
    facts.adjectiveIsWord = fitsWord(adjective);
    facts.adjective = facts.adjectiveIsWord ? ShortWord(adjective) : ShortWord();
    facts.present = isPresent(world, object);
    facts.name = objectName;
  };
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) {
    describe(i, world.noun(i).adjective, world.noun(i).name);
  }
  for (int i = world::kFirstCreature; i <= world.maxCreature; ++i) {
    describe(i, world.creature(i).adjective, world.creature(i).name);
  }

  // Last, once no entry moves any more.
  for (std::size_t row = 0; row < kAbbreviations.size(); ++row) {
    v.abbreviated_[row] = v.known(ShortWord(kAbbreviations[row].replacement));
  }
  for (std::size_t row = 0; row < kVerbForms.size(); ++row)
    v.formVerbs_[row] = v.known(ShortWord(kVerbForms[row].verb));
  for (int number = 0; number < text::kVerbCount; ++number) {
    v.verbs_[static_cast<std::size_t>(number)] =
        v.known(ShortWord(text::verbTable()[static_cast<std::size_t>(number)]));
  }
}

}  // namespace parser
