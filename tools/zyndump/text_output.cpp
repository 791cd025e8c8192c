/*
 * Prints a game image as plain text, either as a summary or as a full report that begins with that
 * summary. The writers only read the image and append to the stream, section by section, so the
 * order of calls in the report is the order on the page. Empty things are mostly left out: default
 * fields, absent texts, unset bits and vacant list slots, while unused rooms, nouns and creatures
 * keep a line. Numbers that point elsewhere are followed by the place, label or words they refer
 * to.
 */
#include "text_output.h"

#include <iomanip>

#include "game_summary.h"
#include "text/verb_table.h"
#include "token_arguments.h"
#include "world_view.h"

namespace zyndump {
namespace {

constexpr std::string_view kIndent = "  ";

// A field holds an int, a bool or a string. Strings are put in quotes as they are, without
// escaping quotes inside them.
std::string valueText(const FieldValue& value) {
  if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "yes" : "no";
  return "\"" + std::get<std::string>(value) + "\"";
}

// The bar marks text of the game, so that it can't be taken for the report's own words, and shows
// blank lines too.
void writeLines(std::ostream& out, const std::vector<std::string>& lines, std::string_view indent) {
  for (const std::string& line : lines) out << indent << "| " << line << '\n';
}

void writeFields(std::ostream& out, const GameImage& game, const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    // Leaving out defaults keeps an object's entry down to what sets it apart, so a field that
    // isn't listed has its default value.
    if (f.atDefault) continue;
    out << kIndent << f.name << ": ";
    // Synonyms are chosen by the field's name and must hold a string, or std::get throws. They are
    // printed as bare words, without the quotes other strings get.
    if (f.name == "synonyms") {
      // The stored line pads the words with blanks; the words are what the author wrote.
      std::vector<std::string> words = synonymWords(std::get<std::string>(f.value));
      for (std::size_t i = 0; i < words.size(); ++i) out << (i > 0 ? " " : "") << words[i];
      out << '\n';
      continue;
    }
    out << valueText(f.value);
    if (const int* number = std::get_if<int>(&f.value)) {
      // The meaning of a number depends on the field it stands in, so the name goes along; an
      // empty answer means there is nothing to add in brackets.
      std::string reference = fieldReference(game, f.name, *number);
      if (!reference.empty()) out << " (" << reference << ")";
    }
    out << '\n';
  }
}

void writeTexts(std::ostream& out, const GameImage& game, const std::vector<NamedText>& texts) {
  for (const NamedText& t : texts) {
    // Comes before the keyword is printed, so a keyword never stands without a text.
    if (t.ref.count <= 0) continue;
    out << kIndent << t.keyword << '\n';
    writeLines(out, textLines(game, t.ref), "    ");
  }
}

void writeBits(std::ostream& out, std::string_view name, std::int32_t mask) {
  // An empty mask prints nothing, not even its name.
  if (mask == 0) return;
  out << kIndent << name << ':';
  for (int n : bitNumbers(mask)) out << ' ' << n;
  out << '\n';
}

std::string onOff(bool value) { return value ? "on" : "off"; }

void writeSettings(std::ostream& out, const GameImage& game) {
  const world::GlobalSettings& s = game.world.settings;
  auto row = [&](std::string_view name, const std::string& value) {
    // setw() holds for the next output only, but left stays set on the stream. That is why each
    // padded column in these writers sets its own alignment first.
    out << kIndent << std::left << std::setw(20) << name << value << '\n';
  };
  out << "Settings\n";
  // The starting and resurrection rooms are read as exit targets, the treasure room below as a
  // location; the two lookups are separate and not to be swapped.
  row("starting room", describePlace(exitPlace(game, s.startingRoom)));
  row("resurrection room", describePlace(exitPlace(game, s.resurrectionRoom)));
  // The value for "no treasure room" is tested first, so that it isn't looked up as a place.
  row("treasure room", s.treasureRoom == world::kNoTreasureRoom
                           ? std::string("none")
                           : describePlace(locationPlace(game, s.treasureRoom)));
  row("maximum score", std::to_string(s.maximumScore));
  row("score option", std::to_string(s.scoreOption));
  row("status option", std::to_string(s.statusOption));
  row("starting time", std::to_string(s.startingTime));
  row("delta time", std::to_string(s.deltaTime));
  row("lives", std::to_string(s.maxLives));
  row("debug", onOff(s.debugEnabled));
  row("freeze", onOff(s.freezeEnabled));
  row("nouns at 1 / 1000",
      std::to_string(game.world.nounsAtLocation1) + " / " + std::to_string(game.world.nounsAtLocation1000));
}

void writeRooms(std::ostream& out, const GameImage& game) {
  out << "\nRooms\n";
  for (int r = world::kFirstRoom; r <= game.world.maxRoom; ++r) {
    const world::RoomRecord& room = game.world.room(r);
    // An unused slot still gets a line, so the numbers run on without gaps and a missing room
    // can't be mistaken for an omission.
    if (isUnusedRoom(game, r)) {
      out << "Room " << r << ": (unused slot)\n";
      continue;
    }
    out << "Room " << r << labelSuffix(game.labels.find("room", r)) << ": " << room.name << '\n';
    for (std::size_t e = 0; e < room.exits.size(); ++e) {
      // A 0 means there is no exit that way. The index also picks the direction's name, so the
      // names must be in the order of the exits.
      if (room.exits[e] == 0) continue;
      Place target = exitPlace(game, room.exits[e]);
      out << kIndent << std::left << std::setw(10) << kDirectionNames[e] << "-> " << describePlace(target);
      // An exit may lead to a message instead of a room; its first line is added here to spare the
      // reader a search in the message list.
      if (target.kind == Place::Kind::Message) {
        std::vector<std::string> lines =
            textLines(game, game.messageRefs[static_cast<std::size_t>(target.number)]);
        if (!lines.empty()) out << ": " << lines.front();
      }
      out << '\n';
    }
    // The two bit masks are printed apart from the other fields, as lists of the numbers set in
    // them.
    writeBits(out, "flags", room.flagBits);
    writeBits(out, "pix", room.pixBits);
    writeFields(out, game, roomFields(room));
    writeTexts(out, game, roomTexts(game, r));
  }
}

void writeNouns(std::ostream& out, const GameImage& game) {
  out << "\nNouns\n";
  for (int n = world::kFirstNoun; n <= game.world.maxNoun; ++n) {
    const world::NounRecord& noun = game.world.noun(n);
    if (isUnusedNoun(game, n)) {
      out << "Noun " << n << ": (unused slot)\n";
      continue;
    }
    out << "Noun " << n << labelSuffix(game.labels.find("noun", n)) << ": "
        << (noun.adjective.empty() ? "" : noun.adjective + " ") << noun.name << '\n';
    // The short description and the location are written here rather than by writeFields(), so
    // they come first in the entry, and the location is given as a place.
    if (!noun.shortDescription.empty()) out << kIndent << "\"" << noun.shortDescription << "\"\n";
    out << kIndent << "location: " << describePlace(locationPlace(game, noun.location)) << '\n';
    writeFields(out, game, nounFields(noun));
    writeTexts(out, game, nounTexts(game, n));
  }
}

void writeCreatures(std::ostream& out, const GameImage& game) {
  // A highest number of 0 means there are no creatures, and then the heading is left out too.
  // Rooms and nouns have their heading in any case.
  if (game.world.maxCreature == 0) return;
  out << "\nCreatures\n";
  for (int c = world::kFirstCreature; c <= game.world.maxCreature; ++c) {
    const world::CreatureRecord& creature = game.world.creature(c);
    if (isUnusedCreature(game, c)) {
      out << "Creature " << c << ": (unused slot)\n";
      continue;
    }
    out << "Creature " << c << labelSuffix(game.labels.find("creature", c)) << ": "
        << (creature.adjective.empty() ? "" : creature.adjective + " ") << creature.name << '\n';
    if (!creature.shortDescription.empty()) out << kIndent << "\"" << creature.shortDescription << "\"\n";
    out << kIndent << "location: " << describePlace(locationPlace(game, creature.location)) << '\n';
    writeFields(out, game, creatureFields(creature));
    writeTexts(out, game, creatureTexts(game, c));
  }
}

// `labelKind` is the kind of the messages' labels in the label list, or "" for messages without labels.
template <std::size_t N>
void writeMessages(std::ostream& out, const GameImage& game, std::string_view title,
                   const std::array<text::TextRef, N>& refs, std::string_view labelKind) {
  out << '\n' << title << '\n';
  // Messages are numbered from 1, so slot 0 is passed over; N counts that slot as well, which
  // makes N - 1 the last number.
  for (std::size_t i = 1; i < N; ++i) {
    // Slots without text are skipped, so gaps in the numbering are normal here.
    if (refs[i].count <= 0) continue;
    std::vector<std::string> lines = textLines(game, refs[i]);
    // With an empty kind no lookup is made, so standard messages can't pick up the label of an
    // ordinary message of the same number.
    std::string_view label = labelKind.empty() ? "" : game.labels.find(labelKind, static_cast<int>(i));
    if (!label.empty()) out << "      [" << label << "]\n";
    // The number fills five columns, as in "   12 | text", so the bars of the further lines, set
    // after six blanks, fall directly below this one.
    out << std::right << std::setw(5) << i << " | " << lines.front() << '\n';
    for (std::size_t k = 1; k < lines.size(); ++k) out << "      | " << lines[k] << '\n';
  }
}

void writeQuestions(std::ostream& out, const GameImage& game) {
  const world::WorldTables& w = game.world;
  bool any = false;
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    // A question is dropped only if its answer is missing too; either one alone is still shown.
    if (w.questionRefs[q].count <= 0 && w.answerRefs[q].count <= 0) continue;
    // The heading waits for the first question found, so a game without questions gets no empty
    // section.
    if (!any) out << "\nQuestions\n";
    any = true;
    out << "Question " << q << '\n';
    writeLines(out, textLines(game, w.questionRefs[q]), kIndent);
    out << kIndent << "answer\n";
    writeLines(out, textLines(game, w.answerRefs[q]), "    ");
  }
}

void writeNames(std::ostream& out, const GameImage& game) {
  const world::WorldTables& w = game.world;
  bool any = false;
  for (std::size_t slot = 0; slot < w.flagNounNames.size(); ++slot) {
    // "NONE" in capitals marks a vacant slot. The number printed is the array index, counted from
    // 0.
    if (w.flagNounNames[slot] == "NONE") continue;
    if (!any) out << "\nFlag nouns\n";
    any = true;
    out << kIndent << "slot " << slot << ": " << w.flagNounNames[slot] << '\n';
  }
  // Leaves the whole function, so anything added below is skipped for a game without global nouns.
  if (w.globalNounCount == 0) return;
  out << "\nGlobal nouns\n" << kIndent;
  for (int i = 1; i <= w.globalNounCount; ++i)
    out << (i > 1 ? " " : "") << w.globalNounNames[static_cast<std::size_t>(i)];
  out << '\n';
}

void writeLists(std::ostream& out, const GameImage& game) {
  const world::SourceLists& l = game.lists;
  const world::SourceCounts& n = game.listCounts;
  // Lists with a stored count share this layout. The last argument is a function that turns an
  // index, counted from 1, into the text of that row; with a count of 0 there is no heading.
  auto list = [&](std::string_view title, int count, auto line) {
    if (count == 0) return;
    out << '\n' << title << '\n';
    for (int i = 1; i <= count; ++i)
      out << std::right << std::setw(5) << i << "  " << line(static_cast<std::size_t>(i)) << '\n';
  };
  list("Pictures", n.pictures, [&](std::size_t i) { return l.pictureFiles[i]; });
  list("PIX", n.pix, [&](std::size_t i) { return l.pixFiles[i] + " " + l.pixWords[i]; });
  list("Sounds", n.sounds, [&](std::size_t i) { return l.soundFiles[i]; });
  list("Fonts", n.fonts, [&](std::size_t i) { return l.fontFiles[i]; });
  bool any = false;
  // Strings have no count, so every slot is looked at and the vacant ones, marked "NONE", are
  // passed over. The slot number is printed, since vacant slots may lie between.
  for (std::size_t i = 1; i <= world::kStringSlots; ++i) {
    if (l.stringValues[i] == "NONE") continue;
    if (!any) out << "\nStrings\n";
    any = true;
    out << std::right << std::setw(5) << i << "  " << l.stringValues[i] << '\n';
  }
}

void writeVerbSynonyms(std::ostream& out, const GameImage& game) {
  out << "\nVerb synonyms\n";
  for (std::size_t v = 0; v < game.world.verbSynonyms.size(); ++v) {
    // The mark for a verb without synonyms is in small letters here, unlike the "NONE" of names
    // and strings. The index is the verb's number in both tables, so they must have the same
    // order.
    if (game.world.verbSynonyms[v] == "none") continue;
    out << kIndent << text::verbTable()[v] << " (" << v << "):";
    for (const std::string& word : synonymWords(game.world.verbSynonyms[v])) out << ' ' << word;
    out << '\n';
  }
}

std::string headerText(const GameImage& game, const commands::CommandRecord& r) {
  // The stored number may stand for a verb or for someone spoken to, and the kind decides how the
  // header explains it. The four words of the command come first in either case.
  VerbMeaning verb = verbMeaning(game, r.verbNumber);
  std::string words =
      r.verbWord.str() + " " + r.nounWord.str() + " " + r.prepWord.str() + " " + r.objectWord.str();
  switch (verb.kind) {
    case VerbMeaning::Kind::Verb: {
      std::string said;
      for (const std::string& word :
           synonymWords(game.world.verbSynonyms[static_cast<std::size_t>(verb.number)])) {
        // Drops the "none" mark, so a verb without synonyms gets no "said as" part.
        if (word != "none") said += " " + word;
      }
      return words + "  (verb " + std::to_string(verb.number) + " " + verb.name +
             (said.empty() ? "" : ", said as" + said) + ")";
    }
    case VerbMeaning::Kind::Creature:
      return words + "  (spoken to creature " + std::to_string(verb.number) +
             labelSuffix(game.labels.find("creature", verb.number)) + " " + verb.name + ")";
    // Neither of these names a single creature, so they share the return after the switch, which
    // gives the name and the raw number but no label.
    case VerbMeaning::Kind::Anyone:
    case VerbMeaning::Kind::Everyone:
      break;
  }
  return words + "  (spoken to " + verb.name + ", " + std::to_string(verb.number) + ")";
}

void writeCommands(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  // Says so outright, because an empty section could be read as a game whose commands were lost.
  if (!game.commands.commandFilePresent) {
    out << "\nNo commands were compiled.\n";
    return;
  }
  out << "\nCommands\n";
  for (const CommandListing& c : commands) {
    const commands::CommandRecord& r = game.commands.records[static_cast<std::size_t>(c.record)];
    // A redirection has no tokens to list here: one line names the command it belongs to and the
    // words it redirects to.
    if (c.redirection) {
      out << "Record " << c.record << ": redirection of command " << c.redirectionOf << " to "
          << headerText(game, r) << '\n';
      continue;
    }
    out << "Command " << c.record << ": " << headerText(game, r) << ", data at cell " << r.dataStart << '\n';
    for (const TokenLine& t : c.tokens) {
      out << "    " << t.name;
      for (std::size_t a = 0; a < t.args.size(); ++a) {
        // Whether an argument has a label, and of which kind, depends on the token and the
        // argument's position, so both are passed with the value.
        out << ' ' << t.args[a] << labelSuffix(argumentLabel(game.labels, t.token, a, t.args[a]));
      }
      // Record 0 stands for "no redirection". Otherwise the target's words are shown, so the
      // reader needn't look up the record.
      if (t.redirectRecord != 0) {
        const commands::CommandRecord& target =
            game.commands.records[static_cast<std::size_t>(t.redirectRecord)];
        out << " -> record " << t.redirectRecord << ": " << target.verbWord << ' ' << target.nounWord << ' '
            << target.prepWord << ' ' << target.objectWord;
      }
      out << '\n';
    }
  }
}

}  // namespace

void writeSummary(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  GameSummary s = summarise(game, commands);
  const world::WorldTables& w = game.world;
  // Gives the count with the span of numbers, so range(5, 1, 6) is "5 (1 to 6)". The two can
  // differ, and a highest number of 0 leaves the count alone.
  auto range = [](int count, int first, int highest) {
    return std::to_string(count) +
           (highest == 0 ? std::string()
                         : " (" + std::to_string(first) + " to " + std::to_string(highest) + ")");
  };
  auto row = [&](std::string_view name, const std::string& value) {
    out << kIndent << std::left << std::setw(20) << name << value << '\n';
  };
  out << "Game " << game.gameName << '\n';
  row("rooms", range(s.rooms, world::kFirstRoom, w.maxRoom));
  row("nouns", range(s.nouns, world::kFirstNoun, w.maxNoun));
  row("creatures", range(s.creatures, world::kFirstCreature, w.maxCreature));
  row("messages", std::to_string(s.messages));
  row("standard messages", std::to_string(s.standardMessages));
  row("questions", std::to_string(s.questions));
  row("global nouns", std::to_string(w.globalNounCount));
  row("commands", std::to_string(s.commands));
  row("redirections", std::to_string(s.redirections));
  row("tokens", std::to_string(s.tokens));
  row("text records", std::to_string(s.textRecords));
  out << '\n';
  // The settings belong to the summary, so the report gets them through it and must not write them
  // again.
  writeSettings(out, game);
}

void writeReport(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands,
                 bool withStandardMessages) {
  writeSummary(out, game, commands);
  if (game.world.introRef.count > 0) {
    out << "\nIntroduction\n";
    writeLines(out, textLines(game, game.world.introRef), kIndent);
  }
  writeRooms(out, game);
  writeNouns(out, game);
  writeCreatures(out, game);
  // The empty kind turns labels off for standard messages, which are printed on request only.
  if (withStandardMessages) writeMessages(out, game, "Standard messages", game.standardMessageRefs, "");
  writeMessages(out, game, "Messages", game.messageRefs, "message");
  writeQuestions(out, game);
  writeNames(out, game);
  writeLists(out, game);
  writeVerbSynonyms(out, game);
  writeCommands(out, game, commands);
}

}  // namespace zyndump
