// The fixed words of the header language: noise words, prepositions, pronouns, the special noun words, the
// abbreviated verbs and the built-in two-word verb forms. The word questions of word_lookup.h, the
// sentence normaliser and the header vocabulary all read these lists, so each is written once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace parser {

inline constexpr std::array<std::string_view, 7> kNoiseWords = {"THE", "PLEASE", "NOW", "A",
                                                                "AN",  "ITS",    "MY"};

inline constexpr std::array<std::string_view, 29> kPrepositions = {
    "IN",     "ON",   "OFF",     "UP",     "DOWN", "TOWARD", "TOWARDS", "BETWEEN", "OUT",  "AROUND",
    "UPON",   "THRU", "THROUGH", "INSIDE", "NEAR", "BESIDE", "BY",      "UNDER",   "OVER", "ACROSS",
    "BEHIND", "ANY",  "ABOUT",   "AT",     "FROM", "FOR",    "WITH",    "INTO",    "TO"};

inline constexpr std::array<std::string_view, 4> kPronouns = {"IT", "THEM", "HIM", "HER"};

// Words that are nouns whatever the game defines.
inline constexpr std::array<std::string_view, 15> kSpecialNounWords = {
    "ALL", "EXITS", "DOORS", "GAME", "SCENE",  "IT",  "THEM", "HIM",
    "HER", "VERB",  "NAME",  "NOUN", "OBJECT", "ANY", "DOOR"};

// The words spoken to that are not creatures, with the numbers a command stores for them.
inline constexpr std::int16_t kAddresseeAnyone = 123;
inline constexpr std::int16_t kAddresseeEveryone = 124;
struct AddresseeWord {
  std::string_view word;
  std::int16_t number;
};
inline constexpr std::array<AddresseeWord, 4> kAddresseeWords = {{{"ANYONE", kAddresseeAnyone},
                                                                  {"ANYBODY", kAddresseeAnyone},
                                                                  {"EVERYONE", kAddresseeEveryone},
                                                                  {"EVERYBODY", kAddresseeEveryone}}};

struct Rewrite {
  std::string_view find;
  std::string_view replacement;
};

// The rewrites of a sentence before it is split, in their order: a rewrite that makes a new occurrence of
// its own form is applied to it as well (the search starts again from the beginning after each).
inline constexpr std::array<Rewrite, 8> kSentenceRewrites = {{{",", " AND "},
                                                              {";", " AND "},
                                                              {"  ", " "},
                                                              {" AND AND ", " AND "},
                                                              {" AND THEN ", " AND "},
                                                              {" IN TO ", " INTO "},
                                                              {" NEAR BY ", " BY "},
                                                              {" NEXT TO ", " NEAR "}}};

// Abbreviated verbs; no result is itself abbreviated, so one pass suffices.
inline constexpr std::array<Rewrite, 17> kAbbreviations = {{{"E", "EAST"},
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

// A built-in verb form: word 1 among `firsts` and, when `seconds` is not empty, word 2 among them (word 2
// is then part of the verb and deleted). Unused entries are empty and never match.
struct VerbForm {
  std::array<std::string_view, 4> firsts;
  std::array<std::string_view, 2> seconds;
  std::string_view verb;
  constexpr bool takesSecond() const { return !seconds[0].empty(); }
};

// The first matching row wins.
inline constexpr std::array<VerbForm, 17> kVerbForms = {{{{"PICK"}, {"UP"}, "GET"},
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

}  // namespace parser
