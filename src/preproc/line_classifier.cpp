#include "preproc/line_classifier.h"

#include <algorithm>
#include <array>

#include "platform/ascii.h"
#include "preproc/label_table.h"
#include "text/text_utils.h"

namespace preproc {
namespace {

using platform::upperAscii;

constexpr std::size_t kFirstWordLength = 20;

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

constexpr std::array<Keyword, 50> kKeywords = {{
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

// Every line of all three passes is classified, most of them text: the keywords are sorted by their first
// character, with the range of each character, so that a word is compared only with the few keywords that
// begin as it does.
struct KeywordIndex {
  std::array<Keyword, kKeywords.size()> sorted;
  std::array<std::uint8_t, 257>
      start;  // the keywords beginning with c are sorted[start[c]] to [start[c + 1]]
  // Bit n set when a keyword of n characters begins with c: most words are told apart by that alone.
  std::array<std::uint32_t, 256> lengths;
};

constexpr KeywordIndex makeKeywordIndex() {
  KeywordIndex index{kKeywords, {}, {}};
  std::sort(index.sorted.begin(), index.sorted.end(),
            [](const Keyword& a, const Keyword& b) { return a.word < b.word; });
  std::size_t k = 0;
  for (std::size_t c = 0; c < index.start.size(); ++c) {
    while (k < index.sorted.size() && static_cast<unsigned char>(index.sorted[k].word[0]) < c) ++k;
    index.start[c] = static_cast<std::uint8_t>(k);
  }
  for (const Keyword& keyword : index.sorted) {
    index.lengths[static_cast<unsigned char>(keyword.word[0])] |= std::uint32_t{1} << keyword.word.size();
  }
  return index;
}

constexpr KeywordIndex kKeywordIndex = makeKeywordIndex();
static_assert(std::all_of(kKeywords.begin(), kKeywords.end(),
                          [](const Keyword& k) { return k.word.size() < 32; }));

// The keyword the word is in any letter case, or nothing; `initial` is its first character in upper case.
const Keyword* findKeyword(std::string_view word, unsigned char initial) {
  if (word.size() >= 32 || (kKeywordIndex.lengths[initial] >> word.size() & 1) == 0) return nullptr;
  for (std::size_t k = kKeywordIndex.start[initial]; k < kKeywordIndex.start[initial + 1u]; ++k) {
    const std::string_view keyword = kKeywordIndex.sorted[k].word;
    if (keyword.size() != word.size()) continue;
    std::size_t i = 1;
    while (i < word.size() && upperAscii(word[i]) == keyword[i]) ++i;
    if (i == word.size()) return &kKeywordIndex.sorted[k];
  }
  return nullptr;
}

void upperInPlace(std::string& text) {
  for (char& c : text) c = upperAscii(c);
}

// Each kind that opens a block or a list is named by exactly one word, so a report names it one way.
constexpr bool eachOpenerNamedOnce() {
  std::size_t named = 0;
  for (const Keyword& a : kKeywords) {
    if (a.naming != Naming::kNamesBlock) continue;
    ++named;
    for (const Keyword& b : kKeywords) {
      if (&a != &b && b.kind == a.kind && b.naming == Naming::kNamesBlock) return false;
    }
  }
  return named == 28;
}
static_assert(eachOpenerNamedOnce());

[[noreturn]] void reportUnterminated(SourceReader& source, LineKind opener) {
  switch (opener) {
    case LineKind::kComment:
      sourceFatal(source, "Missing #END_ line", {"missing-comment-end"});
    case LineKind::kIfdef:
    case LineKind::kIfndef:
    case LineKind::kElse:
      sourceFatal(source, "Missing #ELSE or #ENDIF", {"missing-endif"});
    default:
      sourceFatal(source, "Missing END_ line for " + std::string(kindName(opener)), {"missing-block-end"});
  }
}

// hasWord: the line has a first word, and scanning it has set restIsBlank (a line without one leaves
// restIsBlank as it was).
LineKind classifyText(SourceReader& source, bool& hasWord) {
  source.scanPos = 0;
  if (text::isCommentLine(source.currentLine)) return LineKind::kCommentLine;
  if (firstCharacter(source) == 0) return LineKind::kEmpty;

  // The word is compared in upper case without being copied; only its first 20 characters count.
  const std::string_view word = scanWord(source).substr(0, kFirstWordLength);
  if (word.empty()) return LineKind::kOrdinary;
  hasWord = true;
  const auto initial = static_cast<unsigned char>(upperAscii(word[0]));
  const Keyword* keyword = findKeyword(word, initial);
  if (keyword != nullptr && keyword->group == Group::kList) return keyword->kind;
  if (initial == static_cast<unsigned char>(source.delimiters.labelOpen)) return LineKind::kLabelEntry;
  if (keyword != nullptr && keyword->group == Group::kDefinition) return keyword->kind;
  if (initial == '#' && startsWithUpper(word, "#END_")) return LineKind::kCommentEnd;
  if (initial == 'E' && startsWithUpper(word, "END_")) return LineKind::kBlockEnd;
  if (keyword != nullptr) return keyword->kind;
  return LineKind::kOrdinary;
}

}  // namespace

LineKind classifyLineAnew(SourceReader& source, LineNote* note) {
  bool hasWord = false;
  const LineKind kind = classifyText(source, hasWord);
  if (note != nullptr) {
    note->kind = static_cast<std::uint8_t>(kind) & 63u;
    note->known = 1;
    note->setsRestIsBlank = hasWord ? 1 : 0;
    note->scanPos = static_cast<std::uint8_t>(source.scanPos);
    note->length = static_cast<std::uint8_t>(source.currentLine.size());
    note->restIsBlank = source.restIsBlank;
  }
  return kind;
}

std::string_view kindName(LineKind kind) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.kind == kind && keyword.naming == Naming::kNamesBlock) return keyword.word;
  }
  return {};
}

LineKind readLineWithin(SourceReader& source, LineKind opener) {
  if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
  readSourceLine(source);
  planLine(source);  // pass 2 reads every line of a list or a comment again
  return classifyLine(source);
}

bool mayEndBlock(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  return startsWithUpper(line.substr(i), "END_");
}

LineKind readBlockLine(SourceReader& source, LineKind opener) {
  if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
  readSourceLine(source);
  switch (firstWordInitial(source.currentLine)) {
    case 'E':  // END_
    case '#':  // #COMMENT
    case 'I':  // INITIAL
    case 'P':  // PRINTMESSAGE
      return classifyLine(source);
    default:
      return LineKind::kOrdinary;
  }
}

void skipToKind(SourceReader& source, LineKind wanted, LineKind opener) {
  if (wanted == LineKind::kBlockEnd) {
    if (passOverPlannedBlock(source)) return;
    for (;;) {
      passOverLines(source, mayEndBlock, kMayEndBlockFirst);
      if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
      readSourceLine(source);
      if (mayEndBlock(source.currentLine) && classifyLine(source) == LineKind::kBlockEnd) {
        planBlockEnd(source);
        return;
      }
    }
  }
  while (readLineWithin(source, opener) != wanted) {
  }
}

std::string labelDelimiters(const Delimiters& delimiters) {
  return {delimiters.labelOpen, delimiters.labelClose};
}

void checkLabel(SourceReader& source) {
  // Only the label's length matters here: pass 1 checks every definition's label without copying it.
  const std::string_view label = findLabelText(source);
  if (label.empty()) {
    sourceWarning(source, "Missing " + labelDelimiters(source.delimiters) + " definition", {"missing-label"});
  } else if (label.size() > kLabelNameLength) {
    sourceWarning(source, labelDelimiters(source.delimiters) + " definition is too long",
                  {"label-too-long", labelColumn(source)});
  }
}

void applyOptions(SourceReader& source) {
  std::string& line = source.currentLine;
  source.lineAsRead = false;
  upperInPlace(line);
  // A keyword without two characters after it leaves its delimiters as they are.
  auto pairAfter = [&line](std::string_view keyword, char& open, char& close) {
    std::size_t at = line.find(keyword);
    if (at == std::string::npos || at + keyword.size() + 2 > line.size()) return;
    open = line[at + keyword.size()];
    close = line[at + keyword.size() + 1];
  };
  Delimiters& d = source.delimiters;
  const char labelOpen = d.labelOpen;
  pairAfter("LABELS", d.labelOpen, d.labelClose);
  pairAfter("MESSAGES", d.messageOpen, d.messageClose);
  // What a line is can depend on the label delimiter.
  if (d.labelOpen != labelOpen) forgetLineNotes(source);
}

}  // namespace preproc
