// The kinds of a source line and the keywords that tell them: a line's kind is told by its first word.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ascii.h"

namespace preproc {

// Each kind has a fixed number, 0 to 48 with 47 unused; the tests pin some of them so that a kind added
// later cannot shift the others.
enum class LineKind : std::uint8_t {
  kCommand = 0,
  kCommentLine = 1,
  kInitial = 2,
  kIntroduction = 3,
  kInstructions = 4,
  kTitle = 5,
  kVocabulary = 6,
  kCreature = 7,
  kCreatureDescr = 8,
  kMessage = 9,
  kBlockEnd = 10,
  kRoom = 11,
  kNoun = 12,
  kRoomDescr = 13,
  kNounDescr = 14,
  kText = 15,
  kPushDescr = 16,
  kPullDescr = 17,
  kPlayDescr = 18,
  kTurnDescr = 19,
  kSpecial = 20,
  kFlag = 21,
  kCounter = 22,
  kVariable = 23,
  kQuestion = 24,
  kAnswer = 25,
  kOrdinary = 26,
  kInclude = 27,
  kDefine = 28,
  kLabelEntry = 29,
  kPictures = 30,
  kRoomPix = 31,
  kSounds = 32,
  kGlobalNouns = 33,
  kFlagNouns = 34,
  kFonts = 35,
  kStrings = 36,
  kSubroutines = 37,
  kUndef = 38,
  kIfdef = 39,
  kIfndef = 40,
  kElse = 41,
  kEndif = 42,
  kComment = 43,     // #COMMENT
  kCommentEnd = 44,  // #END_...
  kOptions = 45,
  kPrintMessage = 46,
  kEmpty = 48,
};

namespace keywords {

inline constexpr std::size_t kFirstWordLength = 20;

// The first match decides among three groups tried in order, with the label-entry test between the first
// two and the END_ prefix tests between the last two. No word is in two groups, so one lookup finds the
// word's group and the order is kept by testing the group.
enum class Group : std::uint8_t { kList, kDefinition, kSection };

// A kind that opens a block or a list is named in reports by one of its words, marked kNamesBlock.
enum class Naming : std::uint8_t { kNone, kNamesBlock };

struct Keyword {
  std::string_view word;
  LineKind kind;
  Group group = Group::kSection;
  Naming naming = Naming::kNone;
};

inline constexpr std::array<Keyword, 50> kKeywords = {{
    {"PICTURE", LineKind::kPictures, Group::kList},
    {"PICTURES", LineKind::kPictures, Group::kList, Naming::kNamesBlock},
    {"ROOM_PIX", LineKind::kRoomPix, Group::kList, Naming::kNamesBlock},
    {"ROOM_PICS", LineKind::kRoomPix, Group::kList},
    {"SOUND", LineKind::kSounds, Group::kList},
    {"SOUNDS", LineKind::kSounds, Group::kList, Naming::kNamesBlock},
    {"FONT", LineKind::kFonts, Group::kList},
    {"FONTS", LineKind::kFonts, Group::kList, Naming::kNamesBlock},
    {"STRING", LineKind::kStrings, Group::kList},
    {"STRINGS", LineKind::kStrings, Group::kList, Naming::kNamesBlock},
    {"SUBROUTINE", LineKind::kSubroutines, Group::kList},
    {"SUBROUTINES", LineKind::kSubroutines, Group::kList, Naming::kNamesBlock},
    {"GLOBAL_NOUN", LineKind::kGlobalNouns, Group::kList},
    {"GLOBAL_NOUNS", LineKind::kGlobalNouns, Group::kList, Naming::kNamesBlock},
    {"FLAG_NOUN", LineKind::kFlagNouns, Group::kList},
    {"FLAG_NOUNS", LineKind::kFlagNouns, Group::kList, Naming::kNamesBlock},
    {"CREATURE", LineKind::kCreature, Group::kDefinition, Naming::kNamesBlock},
    {"CREATURE_DESCR", LineKind::kCreatureDescr, Group::kDefinition, Naming::kNamesBlock},
    {"MESSAGE", LineKind::kMessage, Group::kDefinition, Naming::kNamesBlock},
    {"VARIABLE", LineKind::kVariable, Group::kDefinition},
    {"COUNTER", LineKind::kCounter, Group::kDefinition},
    {"FLAG", LineKind::kFlag, Group::kDefinition},
    {"QUESTION", LineKind::kQuestion, Group::kDefinition},
    {"ANSWER", LineKind::kAnswer, Group::kDefinition},
    {"#INCLUDE", LineKind::kInclude, Group::kDefinition},
    {"#DEFINE", LineKind::kDefine, Group::kDefinition},
    {"#UNDEF", LineKind::kUndef, Group::kDefinition},
    {"#IFDEF", LineKind::kIfdef, Group::kDefinition},
    {"#IFNDEF", LineKind::kIfndef, Group::kDefinition},
    {"#ELSE", LineKind::kElse, Group::kDefinition},
    {"#ENDIF", LineKind::kEndif, Group::kDefinition},
    {"#COMMENT", LineKind::kComment, Group::kDefinition},
    {"#OPTIONS", LineKind::kOptions, Group::kDefinition},
    {"TITLE", LineKind::kTitle, Group::kSection, Naming::kNamesBlock},
    {"INSTRUCTIONS", LineKind::kInstructions, Group::kSection, Naming::kNamesBlock},
    {"INTRODUCTION", LineKind::kIntroduction, Group::kSection, Naming::kNamesBlock},
    {"INITIAL", LineKind::kInitial, Group::kSection, Naming::kNamesBlock},
    {"VOCABULARY", LineKind::kVocabulary, Group::kSection, Naming::kNamesBlock},
    {"ROOM", LineKind::kRoom, Group::kSection, Naming::kNamesBlock},
    {"ROOM_DESCR", LineKind::kRoomDescr, Group::kSection, Naming::kNamesBlock},
    {"COMMAND", LineKind::kCommand, Group::kSection, Naming::kNamesBlock},
    {"NOUN_DESCR", LineKind::kNounDescr, Group::kSection, Naming::kNamesBlock},
    {"PUSH_DESCR", LineKind::kPushDescr, Group::kSection, Naming::kNamesBlock},
    {"PLAY_DESCR", LineKind::kPlayDescr, Group::kSection, Naming::kNamesBlock},
    {"TURN_DESCR", LineKind::kTurnDescr, Group::kSection, Naming::kNamesBlock},
    {"PULL_DESCR", LineKind::kPullDescr, Group::kSection, Naming::kNamesBlock},
    {"SPECIAL", LineKind::kSpecial, Group::kSection, Naming::kNamesBlock},
    {"PRINTMESSAGE", LineKind::kPrintMessage, Group::kSection, Naming::kNamesBlock},
    {"NOUN", LineKind::kNoun, Group::kSection, Naming::kNamesBlock},
    {"TEXT", LineKind::kText, Group::kSection, Naming::kNamesBlock},
}};

// Every line of all three passes is classified, most of them text, and most first words are no keyword: a
// word is looked up by a perfect hash of its length and its first eight characters in upper case, which
// names the one keyword it can be, then compared with that keyword in full.
constexpr std::size_t kHeadLength = 8;

// The word's first eight characters (fewer for a shorter word) in upper case, the first in the low byte.
constexpr std::uint64_t headOf(std::string_view word) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < word.size() && i < kHeadLength; ++i)
    head |= std::uint64_t{static_cast<unsigned char>(platform::upperAscii(word[i]))} << (8 * i);
  return head;
}

constexpr std::size_t kKeywordSlots = 256;

constexpr std::size_t slotOf(std::uint64_t head, std::size_t length, std::uint64_t multiplier) {
  return static_cast<std::size_t>(((head ^ length) * multiplier) >> 56);
}

struct KeywordSlot {
  std::uint64_t head = 0;
  std::uint8_t length = 0;  // 0 for a slot no keyword takes
  std::uint8_t keyword = 0;
};

struct KeywordTable {
  std::uint64_t multiplier = 0;
  std::array<KeywordSlot, kKeywordSlots> slots{};
};

// A multiplier that sends every keyword to a slot of its own, found by a search over odd numbers from the
// golden ratio's; the table is refused below if two keywords ever share a slot.
inline constexpr std::uint64_t kKeywordMultiplier = 0x9e3779b97f4a823bu;

constexpr KeywordTable makeKeywordTable() {
  KeywordTable table{kKeywordMultiplier, {}};
  for (std::size_t k = 0; k < kKeywords.size(); ++k) {
    KeywordSlot& slot =
        table.slots[slotOf(headOf(kKeywords[k].word), kKeywords[k].word.size(), kKeywordMultiplier)];
    if (slot.length != 0) return KeywordTable{};  // taken: no multiplier
    slot = {headOf(kKeywords[k].word), static_cast<std::uint8_t>(kKeywords[k].word.size()),
            static_cast<std::uint8_t>(k)};
  }
  return table;
}

inline constexpr KeywordTable kKeywordTable = makeKeywordTable();
static_assert(kKeywordTable.multiplier != 0, "two keywords share a slot: search for another multiplier");

// Bit n set when a keyword of n characters begins with c, in either case: most words are told apart by that
// alone.
inline constexpr std::array<std::uint32_t, 256> kKeywordLengths = [] {
  std::array<std::uint32_t, 256> lengths{};
  for (const Keyword& keyword : kKeywords) {
    const auto initial = static_cast<unsigned char>(keyword.word[0]);
    lengths[initial] |= std::uint32_t{1} << keyword.word.size();
    if (initial >= 'A' && initial <= 'Z')
      lengths[initial - 'A' + 'a'] |= std::uint32_t{1} << keyword.word.size();
  }
  return lengths;
}();
static_assert(std::all_of(kKeywords.begin(), kKeywords.end(),
                          [](const Keyword& k) { return k.word.size() <= kFirstWordLength; }));

// The head of a word that stands in a line with `readable` bytes from its start (at least the word).
inline std::uint64_t headAt(const char* word, std::size_t length, std::size_t readable) {
  std::uint64_t head = 0;
  if (readable >= kHeadLength) {
    std::memcpy(&head, word, kHeadLength);
    if (length < kHeadLength) head &= (std::uint64_t{1} << (8 * length)) - 1;
  } else {
    for (std::size_t i = 0; i < length; ++i)
      head |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
  }
  return platform::upperAsciiEight(head);
}

// The keyword the word is in any letter case, or nothing. The word stands in a line with `readable` bytes
// from its start.
inline const Keyword* findKeyword(std::string_view word, std::size_t readable) {
  if (word.size() > kFirstWordLength ||
      (kKeywordLengths[static_cast<unsigned char>(word[0])] >> word.size() & 1) == 0)
    return nullptr;
  const std::uint64_t head = headAt(word.data(), word.size(), readable);
  const KeywordSlot& slot = kKeywordTable.slots[slotOf(head, word.size(), kKeywordTable.multiplier)];
  if (slot.length != word.size() || slot.head != head) return nullptr;
  const Keyword& keyword = kKeywords[slot.keyword];
  for (std::size_t i = kHeadLength; i < word.size(); ++i) {
    if (platform::upperAscii(word[i]) != keyword.word[i]) return nullptr;
  }
  return &keyword;
}

}  // namespace keywords
}  // namespace preproc
