// Every word the header parser can be asked about, with every answer about it, for one finished world:
// the fixed words of the language (the verbs, noise words, prepositions, pronouns, special noun words,
// abbreviations, verb forms and addressee words) and the game's own (the names and synonyms of its nouns and
// creatures, the related and declared noun names, the declared verb synonyms). A header's words are looked
// up once each by their sixteen bytes; each question of the analysis is then a field of what was found,
// where the word questions of word_lookup.h would read the world tables for it. Built once the tables and
// the first stage's lists are final (the .CMD file is compiled after the .DAT file is read); it points into
// the tables, which must not change while it is in use.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "parser/language_words.h"
#include "text/short_word.h"
#include "text/verb_table.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace parser {

// What a word is, as bits of WordFacts::kinds.
enum WordKind : std::uint16_t {
  kNoiseWord = 1,
  kPreposition = 2,
  kPronoun = 4,
  kSpecialNoun = 8,
  kNounName = 16,  // a noun's related name or a declared noun name
  kTheWordVerb = 32,
  kTheWordAnd = 64,
  kTheWordAny = 128,
};

struct WordFacts {
  std::uint16_t kinds = 0;
  // The nouns and creatures it names: objects[firstObject] on, ascending (so nouns first).
  std::uint16_t firstObject = 0;
  std::uint16_t objectCount = 0;
  std::int16_t verbNumber = -1;   // its number in the verb table (0 for ANY), -1 when it has none
  std::int16_t declaredVerb = 0;  // the highest verb whose synonym line holds it between blanks, or 0
  std::int16_t addressee = 0;     // kAddresseeAnyone or kAddresseeEveryone for those words, else 0
  std::uint8_t abbreviation = 0;  // 1 + its row of kAbbreviations, or 0
  std::uint32_t formFirsts = 0;   // bit r: it is among the first words of row r of kVerbForms
  std::uint32_t formSeconds = 0;  // bit r: among the second words of row r
  bool is(WordKind kind) const { return (kinds & kind) != 0; }
};
static_assert(kVerbForms.size() <= 32);

// A word with what is known of it.
struct KnownWord {
  text::ShortWord word;
  const WordFacts* facts = nullptr;
};

// What the parser asks of a noun or creature it resolves a word to.
struct ObjectFacts {
  text::ShortWord adjective;
  bool adjectiveIsWord = false;  // false for an adjective longer than a word, which no word equals
  bool present = false;          // isPresent: in the starting room or with the player
  text::ShortWord name;          // the name a header compiles it to (the reader cuts names to a word)
};

struct VocabularyEntry {
  text::ShortWord word;
  WordFacts facts;
};

constexpr std::uint64_t vocabularyHash(const text::ShortWord& word) {
  const std::uint64_t mixed = (word.low() * 0x9E3779B97F4A7C15u) ^ (word.high() * 0xC2B2AE3D27D4EB4Fu);
  return mixed ^ (mixed >> 29);
}

class HeaderVocabulary {
 public:
  // Written out, so that a value-initialised vocabulary (make_unique) is not zeroed whole before its
  // members' own initialisers run.
  HeaderVocabulary() {}

  // The facts of the word; for a word the vocabulary does not hold, those of no word (no kind, no object,
  // no verb).
  const WordFacts& facts(const text::ShortWord& word) const {
    const std::uint64_t hash = vocabularyHash(word);
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      const std::uint16_t entry = slots_[slot];
      if (entry == 0 || entries_[entry].word == word) return entries_[entry].facts;
    }
  }
  KnownWord known(const text::ShortWord& word) const { return {word, &facts(word)}; }
  const WordFacts& noWord() const { return entries_[0].facts; }

  std::span<const std::int16_t> objectsNamed(const WordFacts& facts) const {
    return {objects_.data() + facts.firstObject, facts.objectCount};
  }
  // Only for a noun 300 to maxNoun or a creature 500 to maxCreature.
  const ObjectFacts& object(int number) const {
    return objectFacts_[static_cast<std::size_t>(number < world::kFirstCreature
                                                     ? number - world::kFirstNoun
                                                     : number - world::kFirstCreature + world::kNounSlots)];
  }
  // Some related or declared noun name is empty, and so names the empty word.
  bool anyEmptyNounName() const { return anyEmptyNounName_; }

  // The words the verb rules put in place of word 1: the full verb of each abbreviation, the verb of each
  // verb form, each verb of the table.
  const KnownWord& abbreviated(int row) const { return abbreviated_[static_cast<std::size_t>(row)]; }
  const KnownWord& formVerb(int row) const { return formVerbs_[static_cast<std::size_t>(row)]; }
  const KnownWord& verb(int number) const { return verbs_[static_cast<std::size_t>(number)]; }

  friend void buildHeaderVocabulary(HeaderVocabulary& vocabulary, const world::WorldTables& world,
                                    const world::SourceLists& lists);

 private:
  // The number of the word's entry, made when it has none.
  std::uint16_t addEntry(const text::ShortWord& word);
  WordFacts& add(const text::ShortWord& word) { return entries_[addEntry(word)].facts; }

  std::vector<VocabularyEntry> entries_;  // entry 0 is no word
  std::vector<std::uint16_t> slots_;      // a power of two of them, at least twice the entries; 0 is empty
  std::size_t mask_ = 0;
  std::vector<std::int16_t> objects_;
  std::array<ObjectFacts, world::kNounSlots + world::kCreatureSlots> objectFacts_;
  bool anyEmptyNounName_ = false;
  std::array<KnownWord, kAbbreviations.size()> abbreviated_;
  std::array<KnownWord, kVerbForms.size()> formVerbs_;
  std::array<KnownWord, text::kVerbCount> verbs_;
};

// The word questions of word_lookup.h, answered from the vocabulary, for words as the header parser takes
// them from a sentence: upper case, without blanks, at most 15 characters (the empty word among them).
// isObjectWord: the word names a noun or creature, is a number, a special noun word or a related or
// declared noun name.
bool isObjectWord(const HeaderVocabulary& vocabulary, const KnownWord& word);
// resolveObject with that adjective.
std::int16_t resolveObject(const HeaderVocabulary& vocabulary, const KnownWord& word,
                           const text::ShortWord& adjective);
// objectWithAdjective: the first object the word names whose adjective is that one, or 0.
std::int16_t objectWithAdjective(const HeaderVocabulary& vocabulary, const KnownWord& word,
                                 const text::ShortWord& adjective);

// Builds it from the nouns 300 to maxNoun and creatures 500 to maxCreature, their related names, the PIX
// words 1 to 30, the flag noun names and the global noun names, and the verb synonym lines.
void buildHeaderVocabulary(HeaderVocabulary& vocabulary, const world::WorldTables& world,
                           const world::SourceLists& lists);

}  // namespace parser
