/*
 * Reduces the text of a command header to a packed list of words, the first of them a built-in
 * verb where one can be found. The line is rewritten in place, split into words without the noise
 * words, and then word 1 is canonicalised, which may use up word 2. The last two steps share a
 * SentenceWords, and both rely on deleteWord to close the gap when a word goes.
 */
#include "parser/sentence_normaliser.h"

#include <algorithm>

#include "platform/reports.h"
#include "text/text_utils.h"

namespace parser {
namespace {

// The splitter's own character classes, wider than the word characters of the line utilities: anything
// from '0' to 'z' starts a word (so ':' and '?' are inside words), and a hyphen or apostrophe inside a word
// does not end it.
bool startsWord(char c) { return c >= '0' && c <= 'z'; }
bool continuesWord(char c) { return startsWord(c) || c == '-' || c == '\''; }

// Gives line.size() when no further word starts, which the callers read as the end of the line.
std::size_t skipToWordStart(std::string_view line, std::size_t pos) {
  while (pos < line.size() && !startsWord(line[pos])) ++pos;
  return pos;
}

bool among(const auto& words, std::string_view word) { return !word.empty() && text::isOneOf(words, word); }

}  // namespace

// Because the search restarts, a replacement can form part of the next match: three blanks become
// two, then one. The replacement must not contain `find`, or the loop could go on for ever.
void replaceAll(std::string_view find, std::string_view replacement, std::string& line) {
  // An empty `find` is found at position 0 every time, so the loop would not end.
  if (find.empty()) return;
  for (std::size_t pos = line.find(find); pos != std::string::npos; pos = line.find(find)) {
    line.replace(pos, find.size(), replacement);
    if (line.size() > text::kLineLength) line.resize(text::kLineLength);
  }
}

void normaliseSentence(std::string& line) {
  for (const Rewrite& r : kSentenceRewrites) replaceAll(r.find, r.replacement, line);
}

SentenceWords splitSentence(platform::Console& console, std::string_view line, bool& commandFailed) {
  SentenceWords words;
  std::size_t pos = skipToWordStart(line, 0);
  while (pos < line.size() && words.count < kSentenceWordSlots) {
    std::size_t end = pos + 1;
    while (end < line.size() && continuesWord(line[end])) ++end;
    ++words.count;
    // Cut only after the whole run is scanned, so the tail of a long word is not taken for another
    // word.
    words.word(words.count) = line.substr(pos, end - pos).substr(0, text::kWordLength);
    pos = skipToWordStart(line, end);
  }
  // Here pos is at a word start or at the end, so punctuation after the twelfth word is no error.
  // Noise words still count towards the twelve.
  if (words.count == kSentenceWordSlots && pos < line.size()) {
    platform::logAtInput(console, platform::Severity::Warning, "too-many-words", "Too many words in sentence",
                         1);
    console.write("Too many words in sentence\n");
    commandFailed = true;
  }
  for (int k = 1; k <= words.count;) {
    if (isNoiseWord(words.word(k))) {
      // k stays, since the next word has moved into this place.
      deleteWord(words, k);
    } else {
      ++k;
    }
  }
  return words;
}

bool isNoiseWord(std::string_view word) { return text::isOneOf(kNoiseWords, word); }

void deleteWord(SentenceWords& words, int k) {
  if (k < 1 || k > words.count) return;
  auto first = words.slots.begin() + (k - 1);
  auto last = words.slots.begin() + words.count;
  std::move(first + 1, last, first);
  // With three words and k = 2, word 3 moves to slot 2 and slot 3 is emptied.
  words.slots[static_cast<std::size_t>(words.count - 1)].clear();
  --words.count;
}

bool canonicaliseVerb(SentenceWords& words, const text::VerbSynonyms& verbSynonyms) {
  std::string& w1 = words.word(1);
  for (const Rewrite& r : kAbbreviations) {
    if (w1 == r.find) {
      w1 = r.replacement;
      break;
    }
  }
  for (const VerbForm& form : kVerbForms) {
    if (!among(form.firsts, w1)) continue;
    // A missing second word is empty, which among() rejects, so the search goes on to later forms.
    if (form.takesSecond() && !among(form.seconds, words.word(2))) continue;
    w1 = form.verb;
    if (form.takesSecond()) deleteWord(words, 2);
    break;
  }
  // An empty word would match the double blanks inside any declared synonym line.
  if (!w1.empty()) {
    const std::string blanked = " " + w1 + " ";
    int declared = 0;
    for (int v = 1; v <= text::kHighestVerbNumber; ++v) {
      // No break: when several lines declare the word, the highest verb number wins.
      if (verbSynonyms[static_cast<std::size_t>(v)].find(blanked) != std::string::npos) declared = v;
    }
    if (declared != 0) w1 = text::verbTable()[static_cast<std::size_t>(declared)];
  }
  return text::isVerb(w1);
}

}  // namespace parser
