// The kind of a source line, told by its first word, and the line steps that all three passes share:
// skipping to the end of a block, the label check of pass 1 and the #OPTIONS directive.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "preproc/source_reader.h"
#include "text/text_utils.h"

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

// classifyLine for a line without a note that holds: it is classified, and noted when `note` is given.
LineKind classifyLineAnew(SourceReader& source, LineNote* note);
// The kind of currentLine. Leaves scanPos after the first word and restIsBlank set for the rest of the line.
// Each pass classifies the same lines: a line is looked at once, unless it has changed since it was read.
inline LineKind classifyLine(SourceReader& source) {
  LineNote* note = currentLineNote(source);
  if (note != nullptr && note->known && note->length == source.currentLine.size()) {
    source.scanPos = note->scanPos;
    if (note->setsRestIsBlank) source.restIsBlank = note->restIsBlank;
    return static_cast<LineKind>(note->kind);
  }
  return classifyLineAnew(source, note);
}

// The kind's name as a header keyword in upper case (ROOM_PIX, PRINTMESSAGE); empty for kinds that are
// no header.
std::string_view kindName(LineKind kind);

// A set of kinds, bit n for kind n: every line of a pass asks whether its kind is in one.
constexpr std::uint64_t kindSet(std::initializer_list<LineKind> kinds) {
  std::uint64_t set = 0;
  for (LineKind kind : kinds) set |= std::uint64_t{1} << static_cast<unsigned>(kind);
  return set;
}
constexpr bool inKindSet(std::uint64_t set, LineKind kind) {
  return (set >> static_cast<unsigned>(kind) & 1) != 0;
}

// PICTURES, ROOM_PIX, SOUNDS, FONTS, FLAG_NOUNS, STRINGS and SUBROUTINES: sections of labelled entries.
inline constexpr std::uint64_t kListSectionKinds =
    kindSet({LineKind::kPictures, LineKind::kRoomPix, LineKind::kSounds, LineKind::kFonts,
             LineKind::kFlagNouns, LineKind::kStrings, LineKind::kSubroutines});
inline bool isListSection(LineKind kind) { return inKindSet(kListSectionKinds, kind); }
// ROOM_DESCR, NOUN_DESCR, CREATURE_DESCR, TEXT, PUSH_DESCR, PULL_DESCR, PLAY_DESCR, TURN_DESCR and SPECIAL:
// a label, then lines of text up to the END_ line.
inline constexpr std::uint64_t kDescriptionBlockKinds =
    kindSet({LineKind::kCreatureDescr, LineKind::kRoomDescr, LineKind::kNounDescr, LineKind::kText,
             LineKind::kPushDescr, LineKind::kPullDescr, LineKind::kPlayDescr, LineKind::kSpecial,
             LineKind::kTurnDescr});
inline bool isDescriptionBlock(LineKind kind) { return inKindSet(kDescriptionBlockKinds, kind); }

// Reads and classifies the next line of a construct opened by a line of kind `opener` (a block header,
// #COMMENT, or a directive whose branch is skipped). The end of the file instead is a located fatal error
// naming what is missing, shown with the last line read.
LineKind readLineWithin(SourceReader& source, LineKind opener);

// readLineWithin for the copies of pass 3, which tell only block ends, #COMMENT lines and the short-cut
// keywords INITIAL and PRINTMESSAGE from other lines: a line whose first word cannot begin one of them is
// not classified and reads as ordinary (scanPos and restIsBlank are then left as they were).
LineKind readBlockLine(SourceReader& source, LineKind opener);

// The kinds of line that pass 2 passes over at the top level: lines of these kinds, as pass 1 found them, it
// does nothing with (the lines of command blocks, mostly).
inline constexpr std::uint64_t kPassTwoPassesOver =
    kindSet({LineKind::kCommand, LineKind::kCommentLine, LineKind::kInitial, LineKind::kIntroduction,
             LineKind::kBlockEnd, LineKind::kAnswer, LineKind::kOrdinary, LineKind::kLabelEntry,
             LineKind::kUndef, LineKind::kIfdef, LineKind::kIfndef, LineKind::kElse, LineKind::kEndif,
             LineKind::kCommentEnd, LineKind::kEmpty});

// Reads lines until one of kind `wanted` has been read; it is then the current line.
void skipToKind(SourceReader& source, LineKind wanted, LineKind opener);

// Only a line whose first word begins with END_, in any letter case, can be a block end. Passes 1 and 2 pass
// over most of the source inside blocks, so the lines that cannot end one are not classified in full.
bool mayEndBlock(std::string_view line);
// The word begins with `prefix` (given in upper case) in any letter case.
inline bool startsWithUpper(std::string_view word, std::string_view prefix) {
  if (word.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (platform::upperAscii(word[i]) != prefix[i]) return false;
  }
  return true;
}
// The upper-case first character of the line's first word, as the classifier finds the word; 0 for a
// comment line or a line without one. Every keyword, an END_ line's word included, begins with it.
inline char firstWordInitial(std::string_view line) {
  if (text::isCommentLine(line)) return 0;
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  return i < line.size() ? platform::upperAscii(line[i]) : 0;
}
// The first bytes of the lines for which mayEndBlock may be true: blanks, control characters and E.
inline constexpr std::array<bool, 256> kMayEndBlockFirst = [] {
  std::array<bool, 256> first{};
  for (std::size_t c = 0; c <= 32; ++c) first[c] = c != '\n';
  first['E'] = first['e'] = true;
  return first;
}();

// The two label delimiters, opening then closing, as the messages show them.
std::string labelDelimiters(const Delimiters& delimiters);

// Pass 1's label check: a warning when the line has no label or a label longer than 60 characters.
void checkLabel(SourceReader& source);

// An #OPTIONS line: the two characters after LABELS and after MESSAGES become the new delimiters.
void applyOptions(SourceReader& source);

}  // namespace preproc
