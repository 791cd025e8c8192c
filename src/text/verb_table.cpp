#include "text/verb_table.h"

#include "platform/fnv_hash.h"
#include "text/text_utils.h"

namespace text {
namespace {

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
  for (int k = 0; k <= 24; ++k) table[58 + 2 * k] = "DUMMY_VERB" + std::to_string(26 + k);
  for (int k = 0; k <= 23; ++k) table[59 + 2 * k] = "DUMMY_VERB" + std::to_string(2 + k);
  table[107] = "DUMMY_VERB1";
  for (int k = 1; k <= 15; ++k) table[107 + k] = "SUBROUTINE" + std::to_string(k);
  return table;
}

// Every command header asks for its verb several times: the verb numbers in an open-addressed table by the
// hash of the word, a power of two of slots over twice the verbs, so that every probe ends on an empty
// slot. Of two verbs with the same word the lower number keeps it.
constexpr std::size_t kVerbSlots = 256;
static_assert(kVerbSlots >= 2 * kVerbCount && (kVerbSlots & (kVerbSlots - 1)) == 0);

std::size_t slotOf(std::string_view word) { return platform::fnvHash(word) & (kVerbSlots - 1); }

const std::array<std::int16_t, kVerbSlots>& verbSlots() {
  static const auto slots = [] {
    std::array<std::int16_t, kVerbSlots> made;
    made.fill(-1);
    const auto& table = verbTable();
    for (int verb = 0; verb < kVerbCount; ++verb) {
      const std::string& word = table[static_cast<std::size_t>(verb)];
      std::size_t slot = slotOf(word);
      while (made[slot] >= 0 && table[static_cast<std::size_t>(made[slot])] != word) {
        slot = (slot + 1) & (kVerbSlots - 1);
      }
      if (made[slot] < 0) made[slot] = static_cast<std::int16_t>(verb);
    }
    return made;
  }();
  return slots;
}

int findVerb(std::string_view word) {
  word = word.substr(0, kWordLength);
  const auto& slots = verbSlots();
  const auto& table = verbTable();
  for (std::size_t slot = slotOf(word);; slot = (slot + 1) & (kVerbSlots - 1)) {
    const std::int16_t verb = slots[slot];
    if (verb < 0) return -1;
    if (table[static_cast<std::size_t>(verb)] == word) return verb;
  }
}

}  // namespace

const std::array<std::string, kVerbCount>& verbTable() {
  static const std::array<std::string, kVerbCount> table = makeVerbTable();
  return table;
}

void buildVerbTable(VerbSynonyms& synonyms) { synonyms.fill("none"); }

std::int16_t lookUpVerb(std::string_view word) {
  int n = findVerb(word);
  return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

bool isVerb(std::string_view word) { return findVerb(word) >= 0 || word.substr(0, kWordLength) == "VERB"; }

bool isDirectionVerb(std::string_view word) {
  int n = findVerb(word);
  return n >= 1 && n <= 13;
}

}  // namespace text
