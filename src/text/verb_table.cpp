/*
 * Answers which number a verb word has, from one fixed table of words that stays unchanged for the
 * whole run. Each lookup goes through findVerb, and the public functions differ in what they make
 * of its -1 for an unknown word. No set-up call is needed: the first lookup builds the index,
 * which in turn builds the table. buildVerbTable touches only the caller's synonym lines.
 */
#include "text/verb_table.h"

#include "platform/name_index.h"
#include "text/text_utils.h"

namespace text {
namespace {

// The position is the verb number, so a word inserted or moved here renumbers those after it; the
// directions must stay at 1 to 13 for isDirectionVerb.
constexpr std::array<std::string_view, 58> kNamedVerbs = {"ANY",        "NORTH",
                                                          "SOUTH",      "EAST",
                                                          "WEST",       "SOUTHEAST",
                                                          "SOUTHWEST",  "NORTHEAST",
                                                          "NORTHWEST",  "UP",
                                                          "DOWN",       "ENTER",
                                                          "EXIT",       "SPECIAL",
                                                          "AFTER",      "OPEN",
                                                          "CLOSE",      "LOCK",
                                                          "UNLOCK",     "LOOK",
                                                          "EXAMINE",    "CHANGE_LOCATIONS",
                                                          "READ",       "EAT",
                                                          "DRINK",      "SCORE",
                                                          "ATTACK",     "WAIT",
                                                          "YELL",       "PUT",
                                                          "QUIT",       "TELL",
                                                          "INVENTORY",  "GET",
                                                          "ASK",        "TURN",
                                                          "PUSH",       "PULL",
                                                          "PLAY",       "LIST",
                                                          "SHOW",       "DROP",
                                                          "LIST_EXITS", "BRIEF",
                                                          "VERBOSE",    "SAVE",
                                                          "RESTORE",    "LIGHT",
                                                          "EXTINGUISH", "FIRE",
                                                          "HELP",       "WEAR",
                                                          "REMOVE",     "SCRIPT",
                                                          "UNSCRIPT",   "MAGIC_WORD",
                                                          "VIEW",       "THROW"};

std::array<std::string, kVerbCount> makeVerbTable() {
  std::array<std::string, kVerbCount> table;
  for (std::size_t i = 0; i < kNamedVerbs.size(); ++i) table[i] = cut(kNamedVerbs[i], kWordLength);
  // The dummy verbs interleave from 58 on: even slots take 26 to 50 and odd slots 2 to 25, so 58
  // is DUMMY_VERB26, 59 is DUMMY_VERB2 and 60 is DUMMY_VERB27. DUMMY_VERB1 comes last, at 107, and
  // the subroutines fill 108 to 122.
  for (int k = 0; k <= 24; ++k) table[58 + 2 * k] = "DUMMY_VERB" + std::to_string(26 + k);
  for (int k = 0; k <= 23; ++k) table[59 + 2 * k] = "DUMMY_VERB" + std::to_string(2 + k);
  table[107] = "DUMMY_VERB1";
  for (int k = 1; k <= 15; ++k) table[107 + k] = "SUBROUTINE" + std::to_string(k);
  return table;
}

// Every command header asks for its verb several times: the verbs in a hash index by their word (entry
// verb + 1). Of two verbs with the same word the lower number keeps it.
using VerbIndex = platform::NameIndex<256>;
// Keeps the index at most half full: 2 * 123 is 246.
static_assert(256 >= 2 * kVerbCount);

// The returned view stays valid because the table is static and const.
std::string_view verbOfEntry(int entry) { return verbTable()[static_cast<std::size_t>(entry - 1)]; }

const VerbIndex& verbIndex() {
  static const auto index = [] {
    VerbIndex made;
    for (int verb = 0; verb < kVerbCount; ++verb) made.insertFirst(verb + 1, verbOfEntry);
    return made;
  }();
  return index;
}

// The word is cut as the table's words were, or a longer spelling would never match. Entries start
// at 1, so a miss comes back as 0 and leaves here as -1, distinct from ANY at 0.
int findVerb(std::string_view word) { return verbIndex().find(word.substr(0, kWordLength), verbOfEntry) - 1; }

}  // namespace

const std::array<std::string, kVerbCount>& verbTable() {
  static const std::array<std::string, kVerbCount> table = makeVerbTable();
  return table;
}

void buildVerbTable(VerbSynonyms& synonyms) { synonyms.fill("none"); }

std::int16_t lookUpVerb(std::string_view word) {
  int n = findVerb(word);
  // Folds a miss into 0, so callers that must tell it from ANY need findVerbNumber.
  return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

int findVerbNumber(std::string_view word) { return findVerb(word); }

// The overload also accepts VERB, which has no number in the table.
bool isVerb(std::string_view word) { return isVerb(word, findVerb(word)); }

bool isDirectionVerb(std::string_view word) {
  int n = findVerb(word);
  // The lower bound shuts out both ANY and a miss.
  return n >= 1 && n <= kLastDirectionVerb;
}

}  // namespace text
