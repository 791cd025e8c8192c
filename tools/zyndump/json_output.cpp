/*
 * Builds the whole report as one JSON tree in memory and prints it in a single dump at the end.
 * writeJson calls one helper per section; most hand back a finished fragment, while addNameTables,
 * addFields and addLabel write into the object they are given. Game text goes through utf8 on the
 * way in, because the library's dump throws on a string that is not valid UTF-8. The sections
 * share nothing but the read-only game image and the command listings, and the order of the
 * assignments is the order of the output.
 */
#include "json_output.h"

#include <nlohmann/json.hpp>

#include "game_summary.h"
#include "label_names.h"
#include "text/verb_table.h"
#include "token_arguments.h"
#include "world_view.h"

namespace zyndump {
namespace {

// Members keep the order they are added in, so the document reads in the order of the text view.
using Json = nlohmann::ordered_json;

// Game text is bytes, not UTF-8: a byte above 127 is the code point of the same number.
std::string utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The cast matters where char is signed: byte 0xe9 would otherwise be negative, pass the test
    // for below 0x80 and be copied raw.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Two bytes are enough for 0x80 to 0xff. The top two bits go into the first and the low six
      // into the second: 0xe9 gives 0xc0 | 3 = 0xc3, then 0x80 | 0x29 = 0xa9.
      out += static_cast<char>(0xc0 | byte >> 6);
      out += static_cast<char>(0x80 | (byte & 0x3f));
    }
  }
  return out;
}

Json words(const std::vector<std::string>& list) {
  Json array = Json::array();
  for (const std::string& w : list) array.push_back(utf8(w));
  return array;
}

// A label member is added only when a label list was read and names the thing.
void addLabel(Json& object, std::string_view label) {
  if (!label.empty()) object["label"] = utf8(label);
}

// A reference with a count of zero or less gives an empty array without a call to textLines, so
// readers find an array in either case.
Json textLinesJson(const GameImage& game, const text::TextRef& ref) {
  Json lines = Json::array();
  if (ref.count > 0) {
    for (const std::string& line : textLines(game, ref)) lines.push_back(utf8(line));
  }
  return lines;
}

// The type held in the field's variant picks the JSON type, so a bool comes out as true or false
// and not as 1 or 0. A value that is neither int nor bool must be a string, or std::get throws. A
// field named like a member already in the object replaces that member's value in its old
// position.
void addFields(Json& object, const std::vector<Field>& list) {
  for (const Field& f : list) {
    std::string name(f.name);
    if (const int* n = std::get_if<int>(&f.value)) {
      object[name] = *n;
    } else if (const bool* b = std::get_if<bool>(&f.value)) {
      object[name] = *b;
    } else if (f.name == "synonyms" || f.name == "synonymText") {
      // The stored line pads the words with blanks; the words are what the author wrote.
      object[name] = words(synonymWords(std::get<std::string>(f.value)));
    } else {
      object[name] = utf8(std::get<std::string>(f.value));
    }
  }
}

// A keyword without text still gets its member, holding an empty array. Keywords must differ
// within one list, since a repeated one would overwrite the earlier text.
Json texts(const GameImage& game, const std::vector<NamedText>& list) {
  Json object = Json::object();
  for (const NamedText& t : list) object[std::string(t.keyword)] = textLinesJson(game, t.ref);
  return object;
}

Json numbers(const std::vector<int>& list) {
  Json array = Json::array();
  for (int n : list) array.push_back(n);
  return array;
}

Json place(const Place& p) {
  // Indexed by the numeric value of the place's kind, so the order must follow the enumerators,
  // and a new kind needs an entry here.
  static constexpr std::string_view kKinds[] = {"nowhere",  "player",  "room", "noun",
                                                "creature", "message", "other"};
  Json object = {{"kind", kKinds[static_cast<int>(p.kind)]}, {"number", p.number}};
  if (!p.name.empty()) object["name"] = utf8(p.name);
  addLabel(object, p.label);
  return object;
}

// An adjective is one word or none.
Json adjectives(const std::string& adjective) {
  // The shape stays an array either way: "red" gives ["red"], and an empty adjective gives []
  // rather than [""].
  return adjective.empty() ? Json::array() : Json::array({utf8(adjective)});
}

Json summary(const GameImage& game, const std::vector<CommandListing>& commands) {
  GameSummary s = summarise(game, commands);
  const world::WorldTables& w = game.world;
  // The library turns a braced list into an object when each entry is a pair that starts with a
  // string. The highest numbers are the bounds to which rooms, nouns and creatures loop; the
  // counts come from summarise.
  return {{"rooms", s.rooms},
          {"highestRoom", w.maxRoom},
          {"nouns", s.nouns},
          {"highestNoun", w.maxNoun},
          {"creatures", s.creatures},
          {"highestCreature", w.maxCreature},
          {"messages", s.messages},
          {"standardMessages", s.standardMessages},
          {"questions", s.questions},
          {"commands", s.commands},
          {"redirections", s.redirections},
          {"tokens", s.tokens},
          {"textRecords", s.textRecords}};
}

Json settings(const GameImage& game) {
  const world::GlobalSettings& s = game.world.settings;
  return {{"debugEnabled", s.debugEnabled},
          {"freezeEnabled", s.freezeEnabled},
          {"startingRoom", s.startingRoom},
          {"treasureRoom", s.treasureRoom},
          {"resurrectionRoom", s.resurrectionRoom},
          {"scoreOption", s.scoreOption},
          {"statusOption", s.statusOption},
          {"startingTime", s.startingTime},
          {"deltaTime", s.deltaTime},
          {"maxLives", s.maxLives},
          {"maximumScore", s.maximumScore},
          {"nounsAtLocation1", game.world.nounsAtLocation1},
          {"nounsAtLocation1000", game.world.nounsAtLocation1000}};
}

Json rooms(const GameImage& game) {
  Json list = Json::array();
  // Runs up to and including maxRoom without gaps. An unused room is listed too, with used set to
  // false.
  for (int r = world::kFirstRoom; r <= game.world.maxRoom; ++r) {
    const world::RoomRecord& room = game.world.room(r);
    Json object = {{"number", r}};
    addLabel(object, game.labels.find("room", r));
    object["used"] = !isUnusedRoom(game, r);
    object["name"] = utf8(room.name);
    Json exits = Json::object();
    for (std::size_t e = 0; e < room.exits.size(); ++e) {
      // An exit of 0 is left out, so a room without exits has an empty object. The position in
      // exits picks the direction name, so the two tables must keep the same order.
      if (room.exits[e] != 0) exits[std::string(kDirectionNames[e])] = place(exitPlace(game, room.exits[e]));
    }
    object["exits"] = std::move(exits);
    object["flags"] = numbers(bitNumbers(room.flagBits));
    object["pix"] = numbers(bitNumbers(room.pixBits));
    addFields(object, roomFields(room));
    object["texts"] = texts(game, roomTexts(game, r));
    list.push_back(std::move(object));
  }
  return list;
}

// Shared by nouns and creatures, whose records both have name, adjective, shortDescription and
// location. What differs between the two is worked out by the caller and passed in as used, fields
// and textList.
template <typename Record>
Json object(const GameImage& game, std::string_view kind, int number, const Record& record, bool used,
            const std::vector<Field>& fields, const std::vector<NamedText>& textList) {
  Json object = {{"number", number}};
  addLabel(object, game.labels.find(kind, number));
  object["used"] = used;
  object["name"] = utf8(record.name);
  object["adjectives"] = adjectives(record.adjective);
  object["shortDescription"] = utf8(record.shortDescription);
  object["location"] = place(locationPlace(game, record.location));
  addFields(object, fields);
  object["texts"] = texts(game, textList);
  return object;
}

Json nouns(const GameImage& game) {
  Json list = Json::array();
  for (int n = world::kFirstNoun; n <= game.world.maxNoun; ++n) {
    const world::NounRecord& noun = game.world.noun(n);
    list.push_back(
        object(game, "noun", n, noun, !isUnusedNoun(game, n), nounFields(noun), nounTexts(game, n)));
  }
  return list;
}

Json creatures(const GameImage& game) {
  Json list = Json::array();
  for (int c = world::kFirstCreature; c <= game.world.maxCreature; ++c) {
    const world::CreatureRecord& creature = game.world.creature(c);
    list.push_back(object(game, "creature", c, creature, !isUnusedCreature(game, c), creatureFields(creature),
                          creatureTexts(game, c)));
  }
  return list;
}

// `labelKind` is the kind of the messages' labels in the label list, or "" for messages without labels.
template <std::size_t N>
Json messages(const GameImage& game, const std::array<text::TextRef, N>& refs, std::string_view labelKind) {
  Json list = Json::array();
  // Slot 0 is passed over and slots without text are skipped, so the position in the array is not
  // the message number: with text in slots 1 and 4 only, the second entry has number 4.
  for (std::size_t i = 1; i < N; ++i) {
    if (refs[i].count <= 0) continue;
    Json object = {{"number", static_cast<int>(i)}};
    if (!labelKind.empty()) addLabel(object, game.labels.find(labelKind, static_cast<int>(i)));
    object["text"] = textLinesJson(game, refs[i]);
    list.push_back(std::move(object));
  }
  return list;
}

Json questions(const GameImage& game) {
  const world::WorldTables& w = game.world;
  Json list = Json::array();
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    // A slot is dropped only when both halves are empty. With one half present, the other is
    // written as an empty array.
    if (w.questionRefs[q].count <= 0 && w.answerRefs[q].count <= 0) continue;
    Json object = {{"number", static_cast<int>(q)}};
    addLabel(object, game.labels.find("question", static_cast<int>(q)));
    object["question"] = textLinesJson(game, w.questionRefs[q]);
    object["answer"] = textLinesJson(game, w.answerRefs[q]);
    list.push_back(std::move(object));
  }
  return list;
}

// Both ends are included, and the range is cut at the array's size. With first at 1, a last of 3
// gives entries 1, 2 and 3 if the array reaches that far, and a last of 0 gives an empty array.
template <std::size_t N>
Json names(const std::array<std::string, N>& list, std::size_t first, std::size_t last) {
  Json array = Json::array();
  for (std::size_t i = first; i <= last && i < N; ++i) array.push_back(utf8(list[i]));
  return array;
}

// Adds its members straight to the document, so they land where the call stands among writeJson's
// assignments. Apart from flagNouns, the plain name lists start at 1 and leave out slot 0.
void addNameTables(Json& document, const GameImage& game) {
  const world::WorldTables& w = game.world;
  document["flagNouns"] = names(w.flagNounNames, 0, w.flagNounNames.size() - 1);
  document["globalNouns"] = names(w.globalNounNames, 1, static_cast<std::size_t>(w.globalNounCount));
  const world::SourceLists& l = game.lists;
  const world::SourceCounts& n = game.listCounts;
  document["pictureFiles"] = names(l.pictureFiles, 1, static_cast<std::size_t>(n.pictures));
  document["pixFiles"] = names(l.pixFiles, 1, static_cast<std::size_t>(n.pix));
  document["pixWords"] = names(l.pixWords, 1, static_cast<std::size_t>(n.pix));
  document["soundFiles"] = names(l.soundFiles, 1, static_cast<std::size_t>(n.sounds));
  document["fontFiles"] = names(l.fontFiles, 1, static_cast<std::size_t>(n.fonts));
  document["stringValues"] = names(l.stringValues, 1, world::kStringSlots);
  Json verbs = Json::array();
  for (std::size_t v = 0; v < w.verbSynonyms.size(); ++v) {
    // Slots holding "none" are skipped, so each entry carries its own verbNumber. The same number
    // indexes verbTable, which must therefore keep the order of verbSynonyms.
    if (w.verbSynonyms[v] == "none") continue;
    verbs.push_back({{"verbNumber", static_cast<int>(v)},
                     {"verb", utf8(text::verbTable()[v])},
                     {"synonyms", words(synonymWords(w.verbSynonyms[v]))}});
  }
  document["verbSynonyms"] = std::move(verbs);
}

Json token(const GameImage& game, const TokenLine& t) {
  Json object = {{"cell", t.cell}, {"token", t.token}, {"name", t.name}, {"args", numbers(t.args)}};
  // Without a label list the member is missing altogether. That differs from a list that names
  // none of the arguments, which gives an array of nulls.
  if (!game.labels.empty()) {
    // One entry per argument: the label it names, or null.
    Json labels = Json::array();
    for (std::size_t a = 0; a < t.args.size(); ++a) {
      std::string_view label = argumentLabel(game.labels, t.token, a, t.args[a]);
      labels.push_back(label.empty() ? Json(nullptr) : Json(utf8(label)));
    }
    object["argLabels"] = std::move(labels);
  }
  // 0 means there is no redirect record, and the member is then left out.
  if (t.redirectRecord != 0) object["redirectRecord"] = t.redirectRecord;
  return object;
}

Json commandList(const GameImage& game, const std::vector<CommandListing>& listings) {
  Json list = Json::array();
  for (const CommandListing& c : listings) {
    const commands::CommandRecord& r = game.commands.records[static_cast<std::size_t>(c.record)];
    VerbMeaning meaning = verbMeaning(game, r.verbNumber);
    Json object = {{"record", c.record}, {"redirection", c.redirection}};
    if (c.redirection) object["redirectionOf"] = c.redirectionOf;
    object["verbNumber"] = r.verbNumber;
    // Both verb and addressee are written for each command and exactly one of them is null, so a
    // reader can test either to learn how the verb number was understood.
    if (meaning.kind == VerbMeaning::Kind::Verb) {
      object["verb"] = utf8(meaning.name);
      object["addressee"] = nullptr;
    } else {
      object["verb"] = nullptr;
      Json addressee = {{"number", meaning.number}, {"name", utf8(meaning.name)}};
      if (meaning.kind == VerbMeaning::Kind::Creature) {
        addLabel(addressee, game.labels.find("creature", meaning.number));
      }
      object["addressee"] = std::move(addressee);
    }
    // The four words keep fixed positions: an empty one stays as an empty string, so the later
    // ones do not shift.
    object["header"] = words({r.verbWord.str(), r.nounWord.str(), r.prepWord.str(), r.objectWord.str()});
    object["dataStart"] = r.dataStart;
    Json tokens = Json::array();
    for (const TokenLine& t : c.tokens) tokens.push_back(token(game, t));
    object["tokens"] = std::move(tokens);
    list.push_back(std::move(object));
  }
  return list;
}

}  // namespace

// dump builds the complete text before anything reaches the stream, so nothing is written if it
// throws. Strings that skip utf8, such as token names, text keywords and field names, must already
// be valid UTF-8.
void writeJson(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  Json document = {{"game", utf8(game.gameName)}};
  document["summary"] = summary(game, commands);
  document["settings"] = settings(game);
  document["introduction"] = textLinesJson(game, game.world.introRef);
  document["rooms"] = rooms(game);
  document["nouns"] = nouns(game);
  document["creatures"] = creatures(game);
  document["standardMessages"] = messages(game, game.standardMessageRefs, "");
  document["messages"] = messages(game, game.messageRefs, "message");
  document["questions"] = questions(game);
  addNameTables(document, game);
  document["commandsCompiled"] = game.commands.commandFilePresent;
  document["commands"] = commandList(game, commands);
  // ASCII only, as before: every byte of game text above 127 is written as \u00XX.
  out << document.dump(2, ' ', true) << '\n';
}

}  // namespace zyndump
