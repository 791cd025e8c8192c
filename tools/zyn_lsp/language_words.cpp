/*
 * Answers what the server shows about the words of a game's source, in two ways. The keywords of
 * each place in a source come from fixed tables, handed out as spans without copying. Tokens and
 * verbs are instead looked up in the compiler's own tables at each call, so their numbers and
 * argument counts are not written down a second time here. Both look-ups first bring the typed
 * text to trimmed upper case and return nothing when the word is not found. No state is kept
 * between calls, so they may come in any order.
 */
#include "language_words.h"

#include <array>

#include "commands/token_table.h"
#include "parser/sentence_normaliser.h"
#include "platform/scripted_console.h"
#include "text/text_utils.h"

namespace lsp {
namespace {

// Words stand in upper case, and a directive's # is part of its word, so a look-up has to keep
// that character. The lines that close ROOM, NOUN and CREATURE blocks are not here but at the end
// of those blocks' own tables, because they are typed inside the block. SPECIAL is both here, as a
// text block, and among the room properties with another meaning, so a word alone does not settle
// which entry applies: the place of the line does.
constexpr Keyword kTopLevel[] = {
    {"ROOM", "a room: label, name line, properties, END_ROOM"},
    {"NOUN", "a noun: label, name, adjective, the line shown in view, properties, END_NOUN"},
    {"CREATURE", "a creature: label, name, adjective, the line shown in view, properties, END_CREATURE"},
    {"MESSAGE", "a message for PRINTMESSAGE and the other tokens that print messages"},
    {"COMMAND", "a command: the sentence it answers, then one token a line, END_COMMAND"},
    {"ROOM_DESCR", "the description of a room"},
    {"HELP", "the help text of a room"},
    {"SPECIAL", "the special text of a room"},
    {"NOUN_DESCR", "the description of a noun"},
    {"PUSH_DESCR", "what pushing a noun shows"},
    {"PULL_DESCR", "what pulling a noun shows"},
    {"TURN_DESCR", "what turning a noun shows"},
    {"PLAY_DESCR", "what playing a noun shows"},
    {"TEXT", "the readable text of a noun"},
    {"CREATURE_DESCR", "the description of a creature"},
    {"TALK_DESCR", "what talking to a creature shows"},
    {"ASK_DESCR", "what asking a creature shows"},
    {"INTRODUCTION", "the text shown when the game starts"},
    {"TITLE", "the title screen, copied as written"},
    {"INSTRUCTIONS", "the instructions, copied as written"},
    {"VOCABULARY", "the vocabulary list, copied as written"},
    {"FLAG", "numbers a flag label (1 to 255)"},
    {"COUNTER", "numbers a counter label (1 to 50)"},
    {"VARIABLE", "numbers a variable label (1 to 50)"},
    {"QUESTION", "a question: label and text"},
    {"ANSWER", "the answer to a question: label and text"},
    {"PICTURES", "a list of picture files: [label] file"},
    {"ROOM_PIX", "a list of PIX files: [label] file word"},
    {"SOUNDS", "a list of sound files: [label] file"},
    {"FONTS", "a list of font files: [label] file"},
    {"STRINGS", "a list of words: [label] word"},
    {"SUBROUTINES", "a list of subroutines: [label]"},
    {"FLAG_NOUNS", "a list of flag nouns: [label] word"},
    {"GLOBAL_NOUNS", "words understood as nouns everywhere, one a line"},
    {"VERBS", "verb synonyms: a verb and its synonyms a line"},
    {"STARTING_ROOM", "the room the player starts in"},
    {"RESURRECTION_ROOM", "the room the player comes back to"},
    {"TREASURE_ROOM", "the room treasures are brought to"},
    {"MAXIMUM_SCORE", "the highest score"},
    {"SCORE_OPTION", "how the score is shown"},
    {"STATUS_OPTION", "how the status line is shown"},
    {"STARTING_TIME", "the time of day at the start (1200 unless given)"},
    {"DELTA_TIME", "the minutes each turn takes (5 unless given)"},
    {"MAX_LIVES", "the number of lives (3 unless given)"},
    {"NO_DEBUG", "switches the run-time's debugging commands off"},
    {"FREEZE", "freezes the game clock"},
    {"#INCLUDE", "reads the named file in place of the line"},
    {"#DEFINE", "a symbol: [NAME] text"},
    {"#UNDEF", "the symbol counts as not defined from here on"},
    {"#IFDEF", "keeps the lines up to #ELSE or #ENDIF when the symbol is defined"},
    {"#IFNDEF", "keeps the lines up to #ELSE or #ENDIF when the symbol is not defined"},
    {"#ELSE", "the other branch"},
    {"#ENDIF", "the end of a conditional"},
    {"#COMMENT", "alone on its line: skips every line up to the next #END_ line"},
    {"#OPTIONS", "LABELS<> MESSAGES'': the label brackets and the short-cut quotes"},
};

// Exits share their number range with messages: by the rule in the first entry, 1005 as an exit
// means message 5, not a room. LIGHT takes a value here, while in a noun block it merely states
// that the noun gives light; KEY, POINTS, INITIAL and PICTURE also recur there, which is why each
// block has its own table.
constexpr Keyword kRoom[] = {
    {"NORTH", "the exit north: a room, or 1000 plus a message number"},
    {"SOUTH", "the exit south"},
    {"EAST", "the exit east"},
    {"WEST", "the exit west"},
    {"NORTHEAST", "the exit northeast"},
    {"NORTHWEST", "the exit northwest"},
    {"SOUTHEAST", "the exit southeast"},
    {"SOUTHWEST", "the exit southwest"},
    {"UP", "the exit up"},
    {"DOWN", "the exit down"},
    {"ENTER", "the exit in"},
    {"EXIT", "the exit out"},
    {"SPECIAL", "a room for the run-time's special use"},
    {"KEY", "the noun that unlocks the room"},
    {"LOCKED_DOOR", "the room's door is locked"},
    {"LIGHT", "0 or 1, or the noun that lights the room"},
    {"POINTS", "points for the room"},
    {"INITIAL", "a message number or a short-cut"},
    {"PICTURE", "a picture number"},
    {"PIX", "PIX numbers 1 to 29"},
    {"FLAGS", "room flags 1 to 29"},
    {"AUTOEXEC", "a word stored for the run-time"},
    {"ROOM_SYNONYMS", "a built-in verb and the words that mean it in this room"},
    {"PLAYER_DEAD", "the room kills the player"},
    {"GAME_END", "the room ends the game"},
    {"GAME_WIN", "the room wins the game"},
    {"END_ROOM", "ends the block"},
};

// Many properties come in opposite pairs, such as OPEN and CLOSED, and each half needs its own
// entry to be offered and explained. NON-POISONOUS contains a hyphen, so code that cuts words at
// punctuation would not match it.
constexpr Keyword kNoun[] = {
    {"LOCATION", "0, 1 or 1000 (with the player), a room, or a noun (inside it)"},
    {"WEIGHT", "1 unless given"},
    {"SIZE", "1 unless given"},
    {"KEY", "the noun that locks and unlocks it"},
    {"POINTS", "points for the noun"},
    {"INITIAL", "a message number or a short-cut"},
    {"PICTURE", "a picture number"},
    {"NOUN_SYNONYMS", "more words that name the noun, separated by blanks"},
    {"RELATED_NAME", "one more word understood as a noun word"},
    {"POSITION", "where it lies, stored in lower case"},
    {"CAN_SHOOT", "a weapon"},
    {"BULLETS", "its shots"},
    {"LIGHT", "it gives light"},
    {"PLURAL", "a plural name"},
    {"PUSHABLE", "it can be pushed"},
    {"PULLABLE", "it can be pulled"},
    {"TURNABLE", "it can be turned"},
    {"PLAYABLE", "it can be played"},
    {"GAME_WIN", "taking it wins the game"},
    {"READABLE", "it can be read"},
    {"UNREADABLE", "it cannot be read"},
    {"ON", "switched on"},
    {"OFF", "switched off"},
    {"OPEN", "open"},
    {"CLOSED", "closed"},
    {"CLOSABLE", "it can be closed"},
    {"UNCLOSABLE", "it cannot be closed"},
    {"LOCKABLE", "it can be locked"},
    {"UNLOCKABLE", "it cannot be locked"},
    {"LOCKED", "locked"},
    {"UNLOCKED", "unlocked"},
    {"EDIBLE", "it can be eaten"},
    {"INEDIBLE", "it cannot be eaten"},
    {"DRINKABLE", "it can be drunk"},
    {"UNDRINKABLE", "it cannot be drunk"},
    {"WEARABLE", "it can be worn"},
    {"UNWEARABLE", "it cannot be worn"},
    {"POISONOUS", "poisonous"},
    {"NON-POISONOUS", "not poisonous"},
    {"MOVABLE", "it can be moved (the default)"},
    {"UNMOVABLE", "it cannot be moved"},
    {"END_NOUN", "ends the block"},
};

// LOCATION reads differently from a noun's: 1000 alone puts a noun with the player, whereas here
// 1000 is the base for a message number, so 1007 stands for message 7. A change to one wording
// should not be copied to the other.
constexpr Keyword kCreature[] = {
    {"LOCATION", "where it starts: 0, a room, or 1000 plus a message number"},
    {"WEAPON", "its weapon, a noun"},
    {"POINTS", "points for the creature"},
    {"INITIAL", "a message number or a short-cut"},
    {"PICTURE", "a picture number"},
    {"CREATURE_SYNONYMS", "more words that name it, separated by blanks"},
    {"HOSTILE", "it attacks"},
    {"FRIENDLY", "it does not attack"},
    {"GROUPMEMBER", "it starts in the player's group"},
    {"WOMAN", "a woman"},
    {"MAN", "a man"},
    {"THRESHOLD", "3 unless given"},
    {"TIME_THRESHOLD", "-1 unless given"},
    {"END_CREATURE", "ends the block"},
};

}  // namespace

// The spans view constant arrays that last as long as the program, so callers may keep them and
// the words inside. Their length follows from the array, and a new entry needs no count changed.
std::span<const Keyword> topLevelKeywords() { return kTopLevel; }
std::span<const Keyword> roomProperties() { return kRoom; }
std::span<const Keyword> nounProperties() { return kNoun; }
std::span<const Keyword> creatureProperties() { return kCreature; }

std::optional<std::string> describeToken(std::string_view word) {
  std::string upper = text::trimmedUpper(word);
  // Blank input ends here, before the token table is searched.
  if (upper.empty()) return std::nullopt;
  std::optional<std::int16_t> token = commands::findToken(upper);
  if (!token) return std::nullopt;
  int args = commands::argCount(*token);
  // The token's number is also its index: token 193 is read from kTokens[193], so the table's
  // order must match the numbering. The name shown is the table's spelling, not what the author
  // typed.
  std::string name(commands::kTokens[static_cast<std::size_t>(*token)].name);
  // Only a count of 1 takes the singular; a token without arguments reads "0 arguments".
  return name + ": token " + std::to_string(*token) + ", " + std::to_string(args) +
         (args == 1 ? " argument" : " arguments");
}

// Runs the header through the parser's own steps in their order: upper case, normalising,
// splitting into words, then reducing the verb with the game's declared synonyms.
std::optional<std::string> headerVerb(std::string_view sentence, const text::VerbSynonyms& synonyms) {
  std::string line = text::trimmedUpper(sentence);
  parser::normaliseSentence(line);
  platform::ScriptedConsole quiet;  // a header of too many words is reported here and not shown
  bool failed = false;
  parser::SentenceWords words = parser::splitSentence(quiet, line, failed);
  // The count is tested first, so a sentence that leaves no words never reaches the verb
  // reduction.
  if (words.count == 0 || !parser::canonicaliseVerb(words, synonyms)) return std::nullopt;
  // Words count from 1, and the first is read only after the reduction, when it holds the built-in
  // verb whose number is looked up.
  const std::string& verb = words.word(1);
  return "verb " + verb + " (" + std::to_string(text::lookUpVerb(verb)) + ")";
}

}  // namespace lsp
