#include "text/verb_table.h"

#include <unordered_map>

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

const std::unordered_map<std::string_view, std::int16_t>& verbIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, std::int16_t> map;
    const auto& table = verbTable();
    for (int i = kVerbCount - 1; i >= 0; --i) map[table[i]] = static_cast<std::int16_t>(i);
    return map;
  }();
  return index;
}

int findVerb(std::string_view word) {
  auto it = verbIndex().find(word.substr(0, kWordLength));
  return it == verbIndex().end() ? -1 : it->second;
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
