#include "parser/sentence_normaliser.h"

#include <algorithm>

#include "parser/verb_synonym_index.h"
#include "platform/reports.h"
#include "text/text_utils.h"
#include "text/word_filter.h"

namespace parser {
namespace {

// The splitter's own character classes, wider than the word characters of the line utilities: anything
// from '0' to 'z' starts a word (so ':' and '?' are inside words), and a hyphen or apostrophe inside a word
// does not end it.
bool startsWord(char c) { return c >= '0' && c <= 'z'; }
bool continuesWord(char c) { return startsWord(c) || c == '-' || c == '\''; }

std::size_t skipToWordStart(std::string_view line, std::size_t pos) {
  while (pos < line.size() && !startsWord(line[pos])) ++pos;
  return pos;
}

struct Rewrite {
  std::string_view find;
  std::string_view replacement;
};

constexpr std::array<Rewrite, 8> kRewrites = {{{",", " AND "},
                                               {";", " AND "},
                                               {"  ", " "},
                                               {" AND AND ", " AND "},
                                               {" AND THEN ", " AND "},
                                               {" IN TO ", " INTO "},
                                               {" NEAR BY ", " BY "},
                                               {" NEXT TO ", " NEAR "}}};

// Whether the line holds the start of any form kRewrites looks for. Most headers hold none, and one look
// at each character costs less than the eight searches; a line without any is left as it is, since no
// rewrite can then make one.
bool mayBeRewritten(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == ',' || line[i] == ';') return true;
    if (line[i] != ' ') continue;
    const std::string_view after = line.substr(i + 1);
    switch (after[0]) {  // the forms after a blank, told apart by their first character
      case ' ':
        return true;
      case 'A':
        if (after.starts_with("AND ")) return true;
        break;
      case 'I':
        if (after.starts_with("IN TO ")) return true;
        break;
      case 'N':
        if (after.starts_with("NEAR BY ") || after.starts_with("NEXT TO ")) return true;
        break;
      default:
        break;
    }
  }
  return !line.empty() && (line.back() == ',' || line.back() == ';');
}

constexpr text::WordList kNoiseWords{
    std::to_array<std::string_view>({"THE", "PLEASE", "NOW", "A", "AN", "ITS", "MY"})};

// Abbreviated verbs; no result is itself abbreviated, so one pass suffices.
constexpr std::array<Rewrite, 17> kAbbreviations = {{{"E", "EAST"},
                                                     {"S", "SOUTH"},
                                                     {"N", "NORTH"},
                                                     {"W", "WEST"},
                                                     {"U", "UP"},
                                                     {"D", "DOWN"},
                                                     {"L", "LOOK"},
                                                     {"I", "INVENTORY"},
                                                     {"H", "HELP"},
                                                     {"Q", "QUIT"},
                                                     {"EX", "EXAMINE"},
                                                     {"NE", "NORTHEAST"},
                                                     {"SE", "SOUTHEAST"},
                                                     {"NW", "NORTHWEST"},
                                                     {"SW", "SOUTHWEST"},
                                                     {"EXT", "EXTINGUISH"},
                                                     {"LEAVE", "EXIT"}}};
constexpr text::WordFilter kAbbreviated = [] {
  text::WordFilter filter;
  for (const Rewrite& r : kAbbreviations) filter.add(r.find);
  return filter;
}();

// A built-in verb form: word 1 among `firsts` and, when `seconds` is not empty, word 2 among them (word 2
// is then part of the verb and deleted). Unused entries are empty and never match.
struct VerbForm {
  std::array<std::string_view, 4> firsts;
  std::array<std::string_view, 2> seconds;
  std::string_view verb;
};

// The first matching row wins.
constexpr std::array<VerbForm, 17> kVerbForms = {{{{"PICK"}, {"UP"}, "GET"},
                                                  {{"TAKE"}, {"OFF"}, "REMOVE"},
                                                  {{"TAKE", "GET"}, {}, "GET"},
                                                  {{"THROW", "CAST", "DUMP"}, {}, "THROW"},
                                                  {{"SCREAM", "YELL", "SHOUT"}, {}, "YELL"},
                                                  {{"EXAMINE", "INSPECT", "CHECK"}, {}, "EXAMINE"},
                                                  {{"KILL", "ATTACK", "HIT", "FIGHT"}, {}, "ATTACK"},
                                                  {{"PUSH", "TOUCH"}, {}, "PUSH"},
                                                  {{"SHOOT", "FIRE"}, {}, "FIRE"},
                                                  {{"CLOSE", "SHUT"}, {}, "CLOSE"},
                                                  {{"LOOK"}, {"AT", "IN"}, "EXAMINE"},
                                                  {{"GO"}, {"IN", "INTO"}, "ENTER"},
                                                  {{"TALK"}, {"TO", "WITH"}, "TELL"},
                                                  {{"PUT"}, {"DOWN"}, "DROP"},
                                                  {{"PUT"}, {"ON"}, "WEAR"},
                                                  {{"PUT"}, {"OUT"}, "EXTINGUISH"},
                                                  {{"PUT", "PLACE"}, {}, "PUT"}}};
// Every first word of every form with its row, in the order of the rows, so that a word is compared with
// each first word once rather than with every entry of every row; the empty entries are left out, as they
// never match.
struct FormFirst {
  std::string_view word;
  std::size_t row;
};
constexpr std::size_t kFormFirstCount = [] {
  std::size_t n = 0;
  for (std::size_t row = 0; row < kVerbForms.size(); ++row) {
    for (std::size_t i = 0; i < kVerbForms[row].firsts.size(); ++i) {
      if (!kVerbForms[row].firsts[i].empty()) ++n;
    }
  }
  return n;
}();
constexpr std::array<FormFirst, kFormFirstCount> kFormFirsts = [] {
  std::array<FormFirst, kFormFirstCount> firsts{};
  std::size_t n = 0;
  for (std::size_t row = 0; row < kVerbForms.size(); ++row) {
    for (std::size_t i = 0; i < kVerbForms[row].firsts.size(); ++i) {
      if (!kVerbForms[row].firsts[i].empty()) firsts[n++] = {kVerbForms[row].firsts[i], row};
    }
  }
  return firsts;
}();
constexpr text::WordFilter kFormFirstFilter = [] {
  text::WordFilter filter;
  for (const FormFirst& first : kFormFirsts) filter.add(first.word);
  return filter;
}();

bool among(const auto& words, std::string_view word) { return !word.empty() && text::isOneOf(words, word); }

template <typename Words>
void splitInto(platform::Console& console, std::string_view line, bool& commandFailed, Words& words) {
  // Twelve words are taken, noise words among them, and the noise words are then left out: they are never
  // stored, rather than deleted later, so no word moves.
  int taken = 0;
  std::size_t pos = skipToWordStart(line, 0);
  while (pos < line.size() && taken < kSentenceWordSlots) {
    std::size_t end = pos + 1;
    while (end < line.size() && continuesWord(line[end])) ++end;
    const std::string_view word = line.substr(pos, end - pos).substr(0, text::kWordLength);
    pos = skipToWordStart(line, end);
    ++taken;
    if (isNoiseWord(word)) continue;
    words.slots[static_cast<std::size_t>(words.count)] = word;
    ++words.count;
  }
  if (taken == kSentenceWordSlots && pos < line.size()) {
    platform::logAtInput(console, platform::Severity::Warning, "too-many-words", "Too many words in sentence",
                         1);
    console.write("Too many words in sentence\n");
    commandFailed = true;
  }
}

}  // namespace

void replaceAll(std::string_view find, std::string_view replacement, std::string& line) {
  if (find.empty()) return;
  for (std::size_t pos = line.find(find); pos != std::string::npos; pos = line.find(find)) {
    line.replace(pos, find.size(), replacement);
    if (line.size() > text::kLineLength) line.resize(text::kLineLength);
  }
}

void normaliseSentence(std::string& line) {
  if (!mayBeRewritten(line)) return;
  for (const Rewrite& r : kRewrites) replaceAll(r.find, r.replacement, line);
}

void findAddressee(std::string& line, const ParserWorld& in, ParserState& parser) {
  const std::string_view w = text::firstWordView(line);  // looked at before the line changes
  std::int16_t n = resolveObject(in, w, parser.currentAdjective);
  if (n < world::kFirstCreature || n > world::kLastCreature) n = 0;
  if (w == "ANYONE" || w == "ANYBODY") n = kAddresseeAnyone;
  if (w == "EVERYONE" || w == "EVERYBODY") n = kAddresseeEveryone;
  parser.addressee = n;
  if (n == 0) return;
  text::dropFirstWord(line);
  if (text::firstWordView(line) == "AND") text::dropFirstWord(line);
}

SentenceWords splitSentence(platform::Console& console, std::string_view line, bool& commandFailed) {
  SentenceWords words;
  splitInto(console, line, commandFailed, words);
  return words;
}

SentenceWordViews splitSentenceViews(platform::Console& console, std::string_view line, bool& commandFailed) {
  SentenceWordViews words;
  splitInto(console, line, commandFailed, words);
  return words;
}

bool isNoiseWord(std::string_view word) { return kNoiseWords.contains(word); }

template <typename Word>
void deleteWord(BasicSentenceWords<Word>& words, int k) {
  if (k < 1 || k > words.count) return;
  auto first = words.slots.begin() + (k - 1);
  auto last = words.slots.begin() + words.count;
  std::move(first + 1, last, first);
  words.slots[static_cast<std::size_t>(words.count - 1)] = Word{};
  --words.count;
}

template <typename Word>
int canonicalVerbNumber(BasicSentenceWords<Word>& words, const text::VerbSynonyms& verbSynonyms,
                        const VerbSynonymIndex* index) {
  Word& w1 = words.word(1);
  // Each table is first asked whether it may hold the word at all: w1 is unchanged until a match.
  if (kAbbreviated.mayHold(w1)) {
    for (const Rewrite& r : kAbbreviations) {
      if (text::sameWord(w1, r.find)) {
        w1 = r.replacement;
        break;
      }
    }
  }

  if (kFormFirstFilter.mayHold(w1)) {
    const Word& w2 = words.word(2);
    for (const FormFirst& first : kFormFirsts) {
      if (!text::sameWord(first.word, w1)) continue;
      const VerbForm& form = kVerbForms[first.row];
      const bool takesSecond = !form.seconds[0].empty();
      if (takesSecond && !among(form.seconds, w2)) continue;
      w1 = form.verb;
      if (takesSecond) deleteWord(words, 2);
      break;
    }
  }

  // An empty word would match the double blanks inside any declared synonym line.
  if (!w1.empty()) {
    int declared = 0;
    if (index != nullptr && w1.find(' ') == Word::npos) {
      declared = declaredVerbOf(*index, w1);
    } else {
      std::string blanked = " ";
      blanked += w1;
      blanked += ' ';
      for (int v = 1; v <= text::kHighestVerbNumber; ++v) {
        const std::string& line = verbSynonyms[static_cast<std::size_t>(v)];
        if (line.size() >= blanked.size() && line.find(blanked) != std::string::npos) declared = v;
      }
    }
    if (declared != 0) w1 = text::verbTable()[static_cast<std::size_t>(declared)];
  }
  return text::findVerbNumber(w1);
}

template <typename Word>
bool canonicaliseVerb(BasicSentenceWords<Word>& words, const text::VerbSynonyms& verbSynonyms,
                      const VerbSynonymIndex* index) {
  const int number = canonicalVerbNumber(words, verbSynonyms, index);
  return text::isVerb(words.word(1), number);
}

template void deleteWord(SentenceWords&, int);
template void deleteWord(SentenceWordViews&, int);
template int canonicalVerbNumber(SentenceWords&, const text::VerbSynonyms&, const VerbSynonymIndex*);
template int canonicalVerbNumber(SentenceWordViews&, const text::VerbSynonyms&, const VerbSynonymIndex*);
template bool canonicaliseVerb(SentenceWords&, const text::VerbSynonyms&, const VerbSynonymIndex*);
template bool canonicaliseVerb(SentenceWordViews&, const text::VerbSynonyms&, const VerbSynonymIndex*);

}  // namespace parser
