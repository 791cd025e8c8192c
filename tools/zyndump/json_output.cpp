#include "json_output.h"

#include "game_summary.h"
#include "json_writer.h"
#include "vocab/verb_table.h"
#include "world_view.h"

namespace zyndump {
namespace {

void textField(JsonWriter& json, const GameImage& game, std::string_view name, const vocab::TextRef& ref) {
  json.key(name);
  json.beginArray();
  if (ref.count > 0) {
    for (const std::string& line : textLines(game, ref)) json.value(line);
  }
  json.endArray();
}

void fields(JsonWriter& json, const std::vector<Field>& list) {
  for (const Field& f : list) {
    json.key(f.name);
    std::visit([&](const auto& v) { json.value(v); }, f.value);
  }
}

void texts(JsonWriter& json, const GameImage& game, const std::vector<NamedText>& list) {
  json.key("texts");
  json.beginObject();
  for (const NamedText& t : list) textField(json, game, t.keyword, t.ref);
  json.endObject();
}

void numbers(JsonWriter& json, std::string_view name, const std::vector<int>& list) {
  json.key(name);
  json.beginArray();
  for (int n : list) json.value(n);
  json.endArray();
}

void place(JsonWriter& json, std::string_view name, const Place& p) {
  static constexpr std::string_view kKinds[] = {"nowhere",  "player",  "room", "noun",
                                                "creature", "message", "other"};
  json.key(name);
  json.beginObject();
  json.field("kind", kKinds[static_cast<int>(p.kind)]);
  json.field("number", p.number);
  if (!p.name.empty()) json.field("name", p.name);
  json.endObject();
}

void summary(JsonWriter& json, const GameImage& game, const std::vector<CommandListing>& commands) {
  GameSummary s = summarise(game, commands);
  const world::WorldTables& w = game.world;
  json.key("summary");
  json.beginObject();
  json.field("rooms", s.rooms);
  json.field("highestRoom", w.maxRoom);
  json.field("nouns", s.nouns);
  json.field("highestNoun", w.maxNoun);
  json.field("creatures", s.creatures);
  json.field("highestCreature", w.maxCreature);
  json.field("messages", s.messages);
  json.field("standardMessages", s.standardMessages);
  json.field("questions", s.questions);
  json.field("commands", s.commands);
  json.field("redirections", s.redirections);
  json.field("tokens", s.tokens);
  json.field("textRecords", s.textRecords);
  json.endObject();
}

void settings(JsonWriter& json, const GameImage& game) {
  const world::GlobalSettings& s = game.world.settings;
  json.key("settings");
  json.beginObject();
  json.field("debugEnabled", s.debugEnabled);
  json.field("freezeEnabled", s.freezeEnabled);
  json.field("startingRoom", s.startingRoom);
  json.field("treasureRoom", s.treasureRoom);
  json.field("resurrectionRoom", s.resurrectionRoom);
  json.field("scoreOption", s.scoreOption);
  json.field("statusOption", s.statusOption);
  json.field("startingTime", s.startingTime);
  json.field("deltaTime", s.deltaTime);
  json.field("maxLives", s.maxLives);
  json.field("maximumScore", s.maximumScore);
  json.field("nounsAtLocation1", game.world.nounsAtLocation1);
  json.field("nounsAtLocation1000", game.world.nounsAtLocation1000);
  json.endObject();
  textField(json, game, "introduction", game.world.introRef);
}

void rooms(JsonWriter& json, const GameImage& game) {
  json.key("rooms");
  json.beginArray();
  for (int r = world::kFirstRoom; r <= game.world.maxRoom; ++r) {
    const world::RoomRecord& room = game.world.room(r);
    json.beginObject();
    json.field("number", r);
    json.field("used", !isUnusedRoom(game, r));
    json.field("name", room.name);
    json.key("exits");
    json.beginObject();
    for (std::size_t e = 0; e < room.exits.size(); ++e) {
      if (room.exits[e] != 0) place(json, kDirectionNames[e], exitPlace(game, room.exits[e]));
    }
    json.endObject();
    numbers(json, "flags", bitNumbers(room.flagBits));
    numbers(json, "pix", bitNumbers(room.pixBits));
    fields(json, roomFields(room));
    texts(json, game, roomTexts(game, r));
    json.endObject();
  }
  json.endArray();
}

void nouns(JsonWriter& json, const GameImage& game) {
  json.key("nouns");
  json.beginArray();
  for (int n = world::kFirstNoun; n <= game.world.maxNoun; ++n) {
    const world::NounRecord& noun = game.world.noun(n);
    json.beginObject();
    json.field("number", n);
    json.field("used", !isUnusedNoun(game, n));
    json.field("name", noun.name);
    json.field("adjective", noun.adjective);
    json.field("shortDescription", noun.shortDescription);
    place(json, "location", locationPlace(game, noun.location));
    fields(json, nounFields(noun));
    texts(json, game, nounTexts(game, n));
    json.endObject();
  }
  json.endArray();
}

void creatures(JsonWriter& json, const GameImage& game) {
  json.key("creatures");
  json.beginArray();
  for (int c = world::kFirstCreature; c <= game.world.maxCreature; ++c) {
    const world::CreatureRecord& creature = game.world.creature(c);
    json.beginObject();
    json.field("number", c);
    json.field("used", !isUnusedCreature(game, c));
    json.field("name", creature.name);
    json.field("adjective", creature.adjective);
    json.field("shortDescription", creature.shortDescription);
    place(json, "location", locationPlace(game, creature.location));
    fields(json, creatureFields(creature));
    texts(json, game, creatureTexts(game, c));
    json.endObject();
  }
  json.endArray();
}

template <std::size_t N>
void messages(JsonWriter& json, const GameImage& game, std::string_view name,
              const std::array<vocab::TextRef, N>& refs) {
  json.key(name);
  json.beginArray();
  for (std::size_t i = 1; i < N; ++i) {
    if (refs[i].count <= 0) continue;
    json.beginObject();
    json.field("number", static_cast<int>(i));
    textField(json, game, "text", refs[i]);
    json.endObject();
  }
  json.endArray();
}

void questions(JsonWriter& json, const GameImage& game) {
  const world::WorldTables& w = game.world;
  json.key("questions");
  json.beginArray();
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    if (w.questionRefs[q].count <= 0 && w.answerRefs[q].count <= 0) continue;
    json.beginObject();
    json.field("number", static_cast<int>(q));
    textField(json, game, "question", w.questionRefs[q]);
    textField(json, game, "answer", w.answerRefs[q]);
    json.endObject();
  }
  json.endArray();
}

template <std::size_t N>
void names(JsonWriter& json, std::string_view name, const std::array<std::string, N>& list, std::size_t first,
           std::size_t last) {
  json.key(name);
  json.beginArray();
  for (std::size_t i = first; i <= last && i < N; ++i) json.value(list[i]);
  json.endArray();
}

void nameTables(JsonWriter& json, const GameImage& game) {
  const world::WorldTables& w = game.world;
  names(json, "flagNouns", w.flagNounNames, 0, w.flagNounNames.size() - 1);
  names(json, "globalNouns", w.globalNounNames, 1, static_cast<std::size_t>(w.globalNounCount));
  const world::SourceLists& l = game.lists;
  const world::SourceCounts& n = game.listCounts;
  names(json, "pictureFiles", l.pictureFiles, 1, static_cast<std::size_t>(n.pictures));
  names(json, "pixFiles", l.pixFiles, 1, static_cast<std::size_t>(n.pix));
  names(json, "pixWords", l.pixWords, 1, static_cast<std::size_t>(n.pix));
  names(json, "soundFiles", l.soundFiles, 1, static_cast<std::size_t>(n.sounds));
  names(json, "fontFiles", l.fontFiles, 1, static_cast<std::size_t>(n.fonts));
  names(json, "stringValues", l.stringValues, 1, world::kStringSlots);
  json.key("verbSynonyms");
  json.beginArray();
  for (std::size_t v = 0; v < w.verbSynonyms.size(); ++v) {
    if (w.verbSynonyms[v] == "none") continue;
    json.beginObject();
    json.field("verbNumber", static_cast<int>(v));
    json.field("verb", vocab::verbTable()[v]);
    json.key("synonyms");
    json.beginArray();
    for (const std::string& word : synonymWords(w.verbSynonyms[v])) json.value(word);
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

void commandList(JsonWriter& json, const GameImage& game, const std::vector<CommandListing>& listings) {
  json.field("commandsCompiled", game.commands.commandFilePresent);
  json.key("commands");
  json.beginArray();
  for (const CommandListing& c : listings) {
    const commands::CommandRecord& r = game.commands.records[static_cast<std::size_t>(c.record)];
    VerbMeaning meaning = verbMeaning(game, r.verbNumber);
    json.beginObject();
    json.field("record", c.record);
    json.field("redirection", c.redirection);
    if (c.redirection) json.field("redirectionOf", c.redirectionOf);
    json.field("verbNumber", r.verbNumber);
    if (meaning.kind == VerbMeaning::Kind::Verb) {
      json.field("verb", meaning.name);
      json.key("addressee");
      json.null();
    } else {
      json.key("verb");
      json.null();
      json.key("addressee");
      json.beginObject();
      json.field("number", meaning.number);
      json.field("name", meaning.name);
      json.endObject();
    }
    json.field("verbWord", r.verbWord);
    json.field("nounWord", r.nounWord);
    json.field("prepWord", r.prepWord);
    json.field("objectWord", r.objectWord);
    json.field("dataStart", r.dataStart);
    json.key("tokens");
    json.beginArray();
    for (const TokenLine& t : c.tokens) {
      json.beginObject();
      json.field("cell", t.cell);
      json.field("token", t.token);
      json.field("name", t.name);
      numbers(json, "args", t.args);
      if (t.redirectRecord != 0) json.field("redirectRecord", t.redirectRecord);
      json.endObject();
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

}  // namespace

void writeJson(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  JsonWriter json(out);
  json.beginObject();
  json.field("game", game.gameName);
  summary(json, game, commands);
  settings(json, game);
  rooms(json, game);
  nouns(json, game);
  creatures(json, game);
  messages(json, game, "standardMessages", game.standardMessageRefs);
  messages(json, game, "messages", game.messageRefs);
  questions(json, game);
  nameTables(json, game);
  commandList(json, game, commands);
  json.endObject();
}

}  // namespace zyndump
