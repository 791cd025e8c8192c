#include "preproc/line_classifier.h"

#include <array>

#include "preproc/label_table.h"

namespace preproc {
namespace {

constexpr std::size_t kFirstWordLength = 20;

struct Keyword {
  std::string_view word;
  LineKind kind;
};

// The first match decides, so the three groups are tried in this order, with the label-entry test between
// the first two and the END_ prefix tests between the last two.
constexpr std::array<Keyword, 16> kListHeaders = {{
    {"PICTURE", LineKind::kPictures},
    {"PICTURES", LineKind::kPictures},
    {"ROOM_PIX", LineKind::kRoomPix},
    {"ROOM_PICS", LineKind::kRoomPix},
    {"SOUND", LineKind::kSounds},
    {"SOUNDS", LineKind::kSounds},
    {"FONT", LineKind::kFonts},
    {"FONTS", LineKind::kFonts},
    {"STRING", LineKind::kStrings},
    {"STRINGS", LineKind::kStrings},
    {"SUBROUTINE", LineKind::kSubroutines},
    {"SUBROUTINES", LineKind::kSubroutines},
    {"GLOBAL_NOUN", LineKind::kGlobalNouns},
    {"GLOBAL_NOUNS", LineKind::kGlobalNouns},
    {"FLAG_NOUN", LineKind::kFlagNouns},
    {"FLAG_NOUNS", LineKind::kFlagNouns},
}};

constexpr std::array<Keyword, 17> kDefinitionWords = {{
    {"CREATURE", LineKind::kCreature},
    {"CREATURE_DESCR", LineKind::kCreatureDescr},
    {"MESSAGE", LineKind::kMessage},
    {"VARIABLE", LineKind::kVariable},
    {"COUNTER", LineKind::kCounter},
    {"FLAG", LineKind::kFlag},
    {"QUESTION", LineKind::kQuestion},
    {"ANSWER", LineKind::kAnswer},
    {"#INCLUDE", LineKind::kInclude},
    {"#DEFINE", LineKind::kDefine},
    {"#UNDEF", LineKind::kUndef},
    {"#IFDEF", LineKind::kIfdef},
    {"#IFNDEF", LineKind::kIfndef},
    {"#ELSE", LineKind::kElse},
    {"#ENDIF", LineKind::kEndif},
    {"#COMMENT", LineKind::kComment},
    {"#OPTIONS", LineKind::kOptions},
}};

constexpr std::array<Keyword, 17> kSectionWords = {{
    {"TITLE", LineKind::kTitle},
    {"INSTRUCTIONS", LineKind::kInstructions},
    {"INTRODUCTION", LineKind::kIntroduction},
    {"INITIAL", LineKind::kInitial},
    {"VOCABULARY", LineKind::kVocabulary},
    {"ROOM", LineKind::kRoom},
    {"ROOM_DESCR", LineKind::kRoomDescr},
    {"COMMAND", LineKind::kCommand},
    {"NOUN_DESCR", LineKind::kNounDescr},
    {"PUSH_DESCR", LineKind::kPushDescr},
    {"PLAY_DESCR", LineKind::kPlayDescr},
    {"TURN_DESCR", LineKind::kTurnDescr},
    {"PULL_DESCR", LineKind::kPullDescr},
    {"SPECIAL", LineKind::kSpecial},
    {"PRINTMESSAGE", LineKind::kPrintMessage},
    {"NOUN", LineKind::kNoun},
    {"TEXT", LineKind::kText},
}};

void upperInPlace(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

template <std::size_t N>
bool lookUp(const std::array<Keyword, N>& table, std::string_view word, LineKind& kind) {
  for (const Keyword& keyword : table) {
    if (keyword.word == word) {
      kind = keyword.kind;
      return true;
    }
  }
  return false;
}

// The kinds that open a block or a list, by the names their reports use.
constexpr std::array<Keyword, 28> kOpenerNames = {{
    {"COMMAND", LineKind::kCommand},
    {"INITIAL", LineKind::kInitial},
    {"INTRODUCTION", LineKind::kIntroduction},
    {"INSTRUCTIONS", LineKind::kInstructions},
    {"TITLE", LineKind::kTitle},
    {"VOCABULARY", LineKind::kVocabulary},
    {"CREATURE", LineKind::kCreature},
    {"CREATURE_DESCR", LineKind::kCreatureDescr},
    {"MESSAGE", LineKind::kMessage},
    {"ROOM", LineKind::kRoom},
    {"NOUN", LineKind::kNoun},
    {"ROOM_DESCR", LineKind::kRoomDescr},
    {"NOUN_DESCR", LineKind::kNounDescr},
    {"TEXT", LineKind::kText},
    {"PUSH_DESCR", LineKind::kPushDescr},
    {"PULL_DESCR", LineKind::kPullDescr},
    {"PLAY_DESCR", LineKind::kPlayDescr},
    {"TURN_DESCR", LineKind::kTurnDescr},
    {"SPECIAL", LineKind::kSpecial},
    {"PICTURES", LineKind::kPictures},
    {"ROOM_PIX", LineKind::kRoomPix},
    {"SOUNDS", LineKind::kSounds},
    {"GLOBAL_NOUNS", LineKind::kGlobalNouns},
    {"FLAG_NOUNS", LineKind::kFlagNouns},
    {"FONTS", LineKind::kFonts},
    {"STRINGS", LineKind::kStrings},
    {"SUBROUTINES", LineKind::kSubroutines},
    {"PRINTMESSAGE", LineKind::kPrintMessage},
}};

[[noreturn]] void reportUnterminated(SourceReader& source, LineKind opener) {
  switch (opener) {
    case LineKind::kComment:
      sourceFatal(source, "Missing #END_ line");
    case LineKind::kIfdef:
    case LineKind::kIfndef:
    case LineKind::kElse:
      sourceFatal(source, "Missing #ELSE or #ENDIF");
    default:
      sourceFatal(source, "Missing END_ line for " + std::string(kindName(opener)));
  }
}

}  // namespace

LineKind classifyLine(SourceReader& source) {
  source.scanPos = 0;
  unsigned char first = firstCharacter(source);
  if (first == '!' || first == ';') return LineKind::kCommentLine;
  if (first == 0) return LineKind::kEmpty;

  std::string word = nextWord(source, kFirstWordLength);
  upperInPlace(word);
  LineKind kind = LineKind::kOrdinary;
  if (lookUp(kListHeaders, word, kind)) return kind;
  if (!word.empty() && word[0] == source.delimiters.labelOpen) return LineKind::kLabelEntry;
  if (lookUp(kDefinitionWords, word, kind)) return kind;
  if (word.starts_with("#END_")) return LineKind::kCommentEnd;
  if (word.starts_with("END_")) return LineKind::kBlockEnd;
  if (lookUp(kSectionWords, word, kind)) return kind;
  return LineKind::kOrdinary;
}

std::string_view kindName(LineKind kind) {
  for (const Keyword& opener : kOpenerNames) {
    if (opener.kind == kind) return opener.word;
  }
  return {};
}

LineKind readLineWithin(SourceReader& source, LineKind opener) {
  if (atEndOfSourceFile(source)) reportUnterminated(source, opener);
  readSourceLine(source);
  return classifyLine(source);
}

void skipToKind(SourceReader& source, LineKind wanted, LineKind opener) {
  while (readLineWithin(source, opener) != wanted) {
  }
}

std::string labelDelimiters(const Delimiters& delimiters) {
  return {delimiters.labelOpen, delimiters.labelClose};
}

void checkLabel(SourceReader& source) {
  std::string label = readLabel(source);
  if (label.empty()) {
    sourceWarning(source, "Missing " + labelDelimiters(source.delimiters) + " definition");
  } else if (label.size() > kLabelNameLength) {
    sourceWarning(source, labelDelimiters(source.delimiters) + " definition is too long");
  }
}

void applyOptions(SourceReader& source) {
  std::string& line = source.currentLine;
  upperInPlace(line);
  // A keyword without two characters after it leaves its delimiters as they are.
  auto pairAfter = [&line](std::string_view keyword, char& open, char& close) {
    std::size_t at = line.find(keyword);
    if (at == std::string::npos || at + keyword.size() + 2 > line.size()) return;
    open = line[at + keyword.size()];
    close = line[at + keyword.size() + 1];
  };
  Delimiters& d = source.delimiters;
  pairAfter("LABELS", d.labelOpen, d.labelClose);
  pairAfter("MESSAGES", d.messageOpen, d.messageClose);
}

}  // namespace preproc
