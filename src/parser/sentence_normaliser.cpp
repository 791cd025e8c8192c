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
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',' || line[i] == ';') return true;
    if (line[i] != ' ') continue;
    const std::string_view after = line.substr(i + 1);
    if (after.starts_with(' ') || after.starts_with("AND ") || after.starts_with("IN TO ") ||
        after.starts_with("NEAR BY ") || after.starts_with("NEXT TO ")) {
      return true;
    }
  }
  return false;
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
// The first words of every form; the empty entries are left out, as they never match.
constexpr text::WordFilter kFormFirsts = [] {
  text::WordFilter filter;
  for (const VerbForm& form : kVerbForms) {
    for (std::size_t i = 0; i < form.firsts.size(); ++i) {
      if (!form.firsts[i].empty()) filter.add(form.firsts[i]);
    }
  }
  return filter;
}();

bool among(const auto& words, std::string_view word) { return !word.empty() && text::isOneOf(words, word); }

const std::string kNoWord;

}  // namespace

const std::string& SentenceWords::word(int k) const {
  return k >= 1 && k <= kSentenceWordSlots ? slots[static_cast<std::size_t>(k - 1)] : kNoWord;
}

std::string& SentenceWords::word(int k) { return slots.at(static_cast<std::size_t>(k - 1)); }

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
  line = text::restAfterFirstWord(line);
  if (text::firstWord(line) == "AND") line = text::restAfterFirstWord(line);
}

SentenceWords splitSentence(platform::Console& console, std::string_view line, bool& commandFailed) {
  SentenceWords words;
  std::size_t pos = skipToWordStart(line, 0);
  while (pos < line.size() && words.count < kSentenceWordSlots) {
    std::size_t end = pos + 1;
    while (end < line.size() && continuesWord(line[end])) ++end;
    words.slots[static_cast<std::size_t>(words.count)].assign(
        line.substr(pos, end - pos).substr(0, text::kWordLength));
    ++words.count;
    pos = skipToWordStart(line, end);
  }
  if (words.count == kSentenceWordSlots && pos < line.size()) {
    platform::logAtInput(console, platform::Severity::Warning, "too-many-words", "Too many words in sentence",
                         1);
    console.write("Too many words in sentence\n");
    commandFailed = true;
  }
  for (int k = 1; k <= words.count;) {
    if (isNoiseWord(words.word(k))) {
      deleteWord(words, k);
    } else {
      ++k;
    }
  }
  return words;
}

bool isNoiseWord(std::string_view word) { return kNoiseWords.contains(word); }

void deleteWord(SentenceWords& words, int k) {
  if (k < 1 || k > words.count) return;
  auto first = words.slots.begin() + (k - 1);
  auto last = words.slots.begin() + words.count;
  std::move(first + 1, last, first);
  words.slots[static_cast<std::size_t>(words.count - 1)].clear();
  --words.count;
}

bool canonicaliseVerb(SentenceWords& words, const text::VerbSynonyms& verbSynonyms,
                      const VerbSynonymIndex* index) {
  std::string& w1 = words.word(1);
  for (const Rewrite& r : kAbbreviations) {
    if (!kAbbreviated.mayHold(w1)) break;  // decided for the whole table: w1 is unchanged until a match
    if (text::sameWord(w1, r.find)) {
      w1 = r.replacement;
      break;
    }
  }

  const std::string& w2 = words.word(2);
  for (const VerbForm& form : kVerbForms) {
    if (!kFormFirsts.mayHold(w1)) break;  // likewise
    if (!among(form.firsts, w1)) continue;
    const bool takesSecond = !form.seconds[0].empty();
    if (takesSecond && !among(form.seconds, w2)) continue;
    w1 = form.verb;
    if (takesSecond) deleteWord(words, 2);
    break;
  }

  // An empty word would match the double blanks inside any declared synonym line.
  if (!w1.empty()) {
    int declared = 0;
    if (index != nullptr && w1.find(' ') == std::string::npos) {
      declared = declaredVerbOf(*index, w1);
    } else {
      const std::string blanked = " " + w1 + " ";
      for (int v = 1; v <= text::kHighestVerbNumber; ++v) {
        const std::string& line = verbSynonyms[static_cast<std::size_t>(v)];
        if (line.size() >= blanked.size() && line.find(blanked) != std::string::npos) declared = v;
      }
    }
    if (declared != 0) w1 = text::verbTable()[static_cast<std::size_t>(declared)];
  }
  return text::isVerb(w1);
}

}  // namespace parser
