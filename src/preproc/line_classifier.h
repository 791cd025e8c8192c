// The kind of a source line, told by its first word, and the line steps that all three passes share:
// skipping to the end of a block, the label check of pass 1 and the #OPTIONS directive.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "preproc/line_keywords.h"
#include "preproc/source_reader.h"
#include "text/text_utils.h"

namespace preproc {

// classifyLine for a line without a note that holds: it is classified, and noted when `note` is given.
LineKind classifyLineAnew(SourceReader& source, LineNote* note);
// The kind of currentLine. Leaves scanPos after the first word and restIsBlank set for the rest of the line.
// Each pass classifies the same lines: a line is looked at once, unless it has changed since it was read.
inline LineKind classifyLine(SourceReader& source) {
  LineNote* note = currentLineNote(source);
  if (note != nullptr && note->known) {
    source.scanPos = note->scanPos;
    if (note->setsRestIsBlank) source.restIsBlank = note->restIsBlank != 0;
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

// False for a line whose first word is no keyword, or a keyword that passes 1 and 2 do nothing with at the
// top level (COMMAND, INITIAL, INTRODUCTION): classified, such a line is of a kind both pass over, whatever
// the delimiters. True for every other line, which must be read and classified. The line must lie in a
// SourceText, which keeps sixteen bytes readable past every line: pass 1 asks this of most of its lines.
inline bool mayActInFirstPasses(std::string_view line) {
  using namespace keywords;
  constexpr std::uint64_t kPassedOver =
      kindSet({LineKind::kCommand, LineKind::kInitial, LineKind::kIntroduction});
  // The first word as classifyLine takes it: after the blanks and control characters, up to a blank, a
  // control character, ";" or "!", cut to 20 characters. A comment line or an empty one has none.
  if (line.empty() || line[0] == 0 || line[0] == ';' || line[0] == '!') return false;
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) ++start;
  if (start == line.size()) return false;
  const std::size_t end = wordEndInText(line, start);
  const std::string_view word = line.substr(start, std::min(end - start, kFirstWordLength));
  const Keyword* keyword = findKeyword(word, kFirstWordLength);
  return keyword != nullptr && !inKindSet(kPassedOver, keyword->kind);
}
// Every first byte of a line: a line that `keep` must see, whatever it begins with.
inline constexpr std::array<bool, 256> kEveryFirstByte = [] {
  std::array<bool, 256> every{};
  every.fill(true);
  return every;
}();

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
