/*
 * Writes a game as one HTML page that needs no other file. writeHtml prints the head and then
 * calls the section writers in page order, which stream straight to `out`; the table of what lies
 * where is built once and shared by rooms, nouns and creatures. Entries and the links to them meet
 * through anchorOf, so an article's id and its links must use the same kind and number. Game text
 * goes through htmlText once, before it is joined to markup; the helpers that return finished HTML
 * must not have their results escaped again.
 */
#include "html_output.h"

#include <algorithm>
#include <map>

#include "game_summary.h"
#include "label_names.h"
#include "svg_map.h"
#include "text/verb_table.h"
#include "token_arguments.h"
#include "world_view.h"

namespace zyndump {
namespace {

// Two rules work together with other parts of the page: `hidden` is the class the search script
// switches on and off, and `article:target` highlights the entry a link has just jumped to.
// pre-wrap keeps the line breaks of game text and token lists but still wraps long lines.
constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 0 auto; max-width: 60em; padding: 0 1em 4em; color: #222; }
header { position: sticky; top: 0; background: #fff; border-bottom: 1px solid #ccc; padding: .5em 0; }
header h1 { display: inline; font-size: 1.4em; margin-right: 1em; }
nav a { margin-right: .8em; }
#search { float: right; width: 14em; }
h2 { border-bottom: 2px solid #888; margin-top: 2em; }
article { border-left: 3px solid #ddd; padding-left: .8em; margin: 1em 0; }
article:target { border-left-color: #c60; background: #fff8ee; }
h3 { margin: .2em 0; font-size: 1.1em; }
.label { color: #a40; font-family: monospace; }
.number { color: #666; }
pre { background: #f4f4f4; padding: .4em; margin: .3em 0; white-space: pre-wrap; }
table { border-collapse: collapse; }
td, th { text-align: left; padding: .1em .8em .1em 0; vertical-align: top; }
#map svg { max-width: 100%; height: auto; }
.hidden { display: none; }
)";

// Hides the entries that do not hold the text typed in the search box; the page reads the same without it.
constexpr std::string_view kSearchScript = R"(
document.getElementById('search').addEventListener('input', function () {
  var words = this.value.toLowerCase();
  document.querySelectorAll('article').forEach(function (entry) {
    entry.classList.toggle('hidden', words !== '' && entry.textContent.toLowerCase().indexOf(words) < 0);
  });
});
)";

// Takes the label unescaped. The result brings its own leading blank and is empty for an empty
// label, so callers can append it without testing for one.
std::string labelSpan(std::string_view label) {
  return label.empty() ? std::string() : " <span class=\"label\">[" + htmlText(label) + "]</span>";
}

// Both parts go in unchanged, so `text` must already be HTML and `anchor` a result of anchorOf or
// a fixed section id.
std::string link(std::string_view anchor, std::string_view text) {
  return "<a href=\"#" + std::string(anchor) + "\">" + std::string(text) + "</a>";
}

// Used for both ends of a link: room 12 gives "room-12" as the id of its article and as the target
// of links to it.
std::string anchorOf(std::string_view kind, int number) {
  return std::string(kind) + "-" + std::to_string(number);
}

// A place as the text view names it, linked to its entry when it has one.
std::string placeHtml(const Place& place) {
  std::string text = htmlText(describePlace(place));
  switch (place.kind) {
    case Place::Kind::Room:
      return link(anchorOf("room", place.number), text);
    case Place::Kind::Noun:
      return link(anchorOf("noun", place.number), text);
    case Place::Kind::Creature:
      return link(anchorOf("creature", place.number), text);
    case Place::Kind::Message:
      return link(anchorOf("message", place.number), text);
    // These kinds have no article to jump to and stay plain text. They are listed in place of a
    // default so that a compiler which checks enum switches can point out a new kind.
    case Place::Kind::Nowhere:
    case Place::Kind::Player:
    case Place::Kind::Other:
      break;
  }
  return text;
}

void writeText(std::ostream& out, const GameImage& game, const text::TextRef& ref) {
  if (ref.count <= 0) return;
  out << "<pre>";
  bool first = true;
  for (const std::string& line : textLines(game, ref)) {
    // The break goes before each line but the first, so three lines get two breaks and the block
    // does not end in an empty line.
    out << (first ? "" : "\n") << htmlText(line);
    first = false;
  }
  out << "</pre>\n";
}

void writeTexts(std::ostream& out, const GameImage& game, const std::vector<NamedText>& texts) {
  for (const NamedText& t : texts) {
    // Skipped before the heading is written, so a keyword without text leaves no bare heading
    // behind.
    if (t.ref.count <= 0) continue;
    out << "<h4>" << t.keyword << "</h4>\n";
    writeText(out, game, t.ref);
  }
}

std::string fieldValue(const GameImage& game, const Field& f) {
  // A number is followed by what it refers to, in brackets, when fieldReference knows that for
  // this field. What is neither int nor bool is read below with std::get, which throws if the
  // value is not a string, so another value type would need a branch of its own before that.
  if (const int* n = std::get_if<int>(&f.value)) {
    std::string reference = fieldReference(game, f.name, *n);
    return std::to_string(*n) + (reference.empty() ? "" : " (" + htmlText(reference) + ")");
  }
  if (const bool* b = std::get_if<bool>(&f.value)) return *b ? "yes" : "no";
  // These fields hold several words packed into one string; synonymWords splits them, and they are
  // joined again with single blanks.
  if (f.name == "synonyms" || f.name == "synonymText") {
    std::string words;
    for (const std::string& w : synonymWords(std::get<std::string>(f.value)))
      words += (words.empty() ? "" : " ") + w;
    return htmlText(words);
  }
  return htmlText(std::get<std::string>(f.value));
}

void writeFields(std::ostream& out, const GameImage& game, const std::vector<Field>& fields,
                 const std::vector<std::pair<std::string, std::string>>& first) {
  out << "<table>\n";
  // The rows in `first` come before the record's own fields and are written as they are, so their
  // values must already be HTML. They are shown regardless of defaults, while the loop below
  // leaves out fields that still have their default value.
  for (const auto& [name, value] : first) out << "<tr><th>" << name << "</th><td>" << value << "</td></tr>\n";
  for (const Field& f : fields) {
    if (f.atDefault) continue;
    out << "<tr><th>" << f.name << "</th><td>" << fieldValue(game, f) << "</td></tr>\n";
  }
  out << "</table>\n";
}

// Numbers 1, 4 and 9 from bitNumbers become "1 4 9". A mask of 0 does not get here from
// writeRooms, which leaves that row out.
std::string bitList(std::int32_t mask) {
  std::string text;
  for (int n : bitNumbers(mask)) {
    if (!text.empty()) text += ' ';  // appended: "literal" + temporary draws a false GCC 12 -Wrestrict
    text += std::to_string(n);
  }
  return text;
}

// The words are joined first and escaped once as a whole. Without an adjective the name stands
// alone, with no leading blank.
std::string objectName(std::string_view adjective, std::string_view name) {
  return htmlText(adjective.empty() ? std::string(name) : std::string(adjective) + " " + std::string(name));
}

void writeSummary(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  GameSummary s = summarise(game, commands);
  const world::GlobalSettings& settings = game.world.settings;
  out << "<section id=\"summary\">\n<h2>Summary and settings</h2>\n<table>\n";
  // The value is written without escaping, which suits numbers, fixed words and the finished links
  // that placeHtml returns.
  auto row = [&](std::string_view name, const std::string& value) {
    out << "<tr><th>" << name << "</th><td>" << value << "</td></tr>\n";
  };
  row("rooms", std::to_string(s.rooms));
  row("nouns", std::to_string(s.nouns));
  row("creatures", std::to_string(s.creatures));
  row("messages", std::to_string(s.messages));
  row("standard messages", std::to_string(s.standardMessages));
  row("questions", std::to_string(s.questions));
  row("commands", std::to_string(s.commands));
  row("redirections", std::to_string(s.redirections));
  row("tokens", std::to_string(s.tokens));
  row("text records", std::to_string(s.textRecords));
  row("starting room", placeHtml(exitPlace(game, settings.startingRoom)));
  row("resurrection room", placeHtml(exitPlace(game, settings.resurrectionRoom)));
  // The value for "no treasure room" has to be caught before locationPlace, which would otherwise
  // look it up as if it were the number of a place.
  row("treasure room", settings.treasureRoom == world::kNoTreasureRoom
                           ? std::string("none")
                           : placeHtml(locationPlace(game, settings.treasureRoom)));
  row("maximum score", std::to_string(settings.maximumScore));
  row("score option", std::to_string(settings.scoreOption));
  row("status option", std::to_string(settings.statusOption));
  row("starting time", std::to_string(settings.startingTime));
  row("delta time", std::to_string(settings.deltaTime));
  row("lives", std::to_string(settings.maxLives));
  row("debug", settings.debugEnabled ? "on" : "off");
  row("freeze", settings.freezeEnabled ? "on" : "off");
  out << "</table>\n";
  if (game.world.introRef.count > 0) {
    out << "<h3>Introduction</h3>\n";
    writeText(out, game, game.world.introRef);
  }
  out << "</section>\n";
}

void writeMap(std::ostream& out, const GameImage& game) {
  out << "<section id=\"map\">\n<h2>Room map</h2>\n";
  // The drawing is put into the page as it comes, since it is markup already. If there is none,
  // the section still appears with a notice, so the Map link in the header keeps its target.
  if (std::optional<std::string> svg = drawSvgMap(game)) {
    out << *svg << (svg->ends_with('\n') ? "" : "\n");
  } else {
    out << "<p>No map: Graphviz's <code>dot</code> could not be run.</p>\n";
  }
  out << "</section>\n";
}

// What lies in each room, noun and creature, in number order: the nouns and creatures located there.
std::map<int, std::vector<Place>> contents(const GameImage& game) {
  // The key is the location number as stored. Rooms, nouns and creatures are looked up here by
  // their own numbers, so one table answers for all three kinds of holder.
  std::map<int, std::vector<Place>> inside;
  const world::WorldTables& w = game.world;
  for (int n = world::kFirstNoun; n <= w.maxNoun; ++n) {
    // The location serves as the key, but locationPlace is given the noun's own number: it turns
    // that number into a Place with the name and label that writeContents prints.
    if (!isUnusedNoun(game, n)) inside[w.noun(n).location].push_back(locationPlace(game, n));
  }
  for (int c = world::kFirstCreature; c <= w.maxCreature; ++c) {
    if (!isUnusedCreature(game, c)) inside[w.creature(c).location].push_back(locationPlace(game, c));
  }
  return inside;
}

void writeContents(std::ostream& out, const std::map<int, std::vector<Place>>& inside, int holder,
                   std::string_view title) {
  // A holder with nothing in it has no key, so neither a heading nor an empty list is written.
  // find is needed because operator[] would insert a key and does not work on a const map.
  auto it = inside.find(holder);
  if (it == inside.end()) return;
  out << "<h4>" << title << "</h4>\n<ul class=\"contents\">\n";
  for (const Place& p : it->second) {
    // contents stores nouns and creatures and nothing else, so what is not a noun here is a
    // creature.
    bool noun = p.kind == Place::Kind::Noun;
    std::string text = std::string(noun ? "noun " : "creature ") + std::to_string(p.number);
    out << "<li>" << link(anchorOf(noun ? "noun" : "creature", p.number), text) << labelSpan(p.label) << " "
        << htmlText(p.name) << "</li>\n";
  }
  out << "</ul>\n";
}

void writeRooms(std::ostream& out, const GameImage& game, const std::map<int, std::vector<Place>>& inside) {
  out << "<section id=\"rooms\">\n<h2>Rooms</h2>\n";
  for (int r = world::kFirstRoom; r <= game.world.maxRoom; ++r) {
    // summarise applies the same test, so the number of room articles agrees with the count in the
    // summary.
    if (isUnusedRoom(game, r)) continue;
    const world::RoomRecord& room = game.world.room(r);
    out << "<article id=\"" << anchorOf("room", r) << "\" class=\"room\">\n<h3><span class=\"number\">Room "
        << r << "</span>" << labelSpan(game.labels.find("room", r)) << ": " << htmlText(room.name)
        << "</h3>\n";
    // An exit value of 0 means there is no way in that direction. A room with no exits at all says
    // "none" in place of list entries.
    bool anyExit = std::any_of(room.exits.begin(), room.exits.end(), [](int exit) { return exit != 0; });
    out << "<h4>Exits</h4>\n" << (anyExit ? "" : "<p>none</p>\n") << "<ul class=\"exits\">\n";
    for (std::size_t e = 0; e < room.exits.size(); ++e) {
      if (room.exits[e] == 0) continue;
      Place target = exitPlace(game, room.exits[e]);
      out << "<li>" << kDirectionNames[e] << " &rarr; " << placeHtml(target);
      if (target.kind == Place::Kind::Message) {
        // For an exit that prints a message, the first line is shown here as a preview; the link
        // leads to the full text.
        std::vector<std::string> lines =
            textLines(game, game.messageRefs[static_cast<std::size_t>(target.number)]);
        if (!lines.empty()) out << ": " << htmlText(lines.front());
      }
      out << "</li>\n";
    }
    out << "</ul>\n";
    writeContents(out, inside, r, "Here");
    std::vector<std::pair<std::string, std::string>> first;
    if (room.flagBits != 0) first.emplace_back("flags", bitList(room.flagBits));
    if (room.pixBits != 0) first.emplace_back("pix", bitList(room.pixBits));
    writeFields(out, game, roomFields(room), first);
    writeTexts(out, game, roomTexts(game, r));
    out << "</article>\n";
  }
  out << "</section>\n";
}

void writeNouns(std::ostream& out, const GameImage& game, const std::map<int, std::vector<Place>>& inside) {
  out << "<section id=\"nouns\">\n<h2>Nouns</h2>\n";
  for (int n = world::kFirstNoun; n <= game.world.maxNoun; ++n) {
    if (isUnusedNoun(game, n)) continue;
    const world::NounRecord& noun = game.world.noun(n);
    out << "<article id=\"" << anchorOf("noun", n) << "\" class=\"noun\">\n<h3><span class=\"number\">Noun "
        << n << "</span>" << labelSpan(game.labels.find("noun", n)) << ": "
        << objectName(noun.adjective, noun.name) << "</h3>\n";
    std::vector<std::pair<std::string, std::string>> first;
    if (!noun.shortDescription.empty()) first.emplace_back("description", htmlText(noun.shortDescription));
    // Placed among the leading rows, the location is shown for each noun listed, whatever its
    // value, and as a link where the place has an entry.
    first.emplace_back("location", placeHtml(locationPlace(game, noun.location)));
    writeFields(out, game, nounFields(noun), first);
    writeContents(out, inside, n, "Inside");
    writeTexts(out, game, nounTexts(game, n));
    out << "</article>\n";
  }
  out << "</section>\n";
}

void writeCreatures(std::ostream& out, const GameImage& game,
                    const std::map<int, std::vector<Place>>& inside) {
  // writeHtml leaves the Creatures link out of the header under the same condition. The two tests
  // must stay alike, or the link would lead nowhere.
  if (game.world.maxCreature == 0) return;
  out << "<section id=\"creatures\">\n<h2>Creatures</h2>\n";
  for (int c = world::kFirstCreature; c <= game.world.maxCreature; ++c) {
    if (isUnusedCreature(game, c)) continue;
    const world::CreatureRecord& creature = game.world.creature(c);
    out << "<article id=\"" << anchorOf("creature", c)
        << "\" class=\"creature\">\n<h3><span class=\"number\">Creature " << c << "</span>"
        << labelSpan(game.labels.find("creature", c)) << ": " << objectName(creature.adjective, creature.name)
        << "</h3>\n";
    std::vector<std::pair<std::string, std::string>> first;
    if (!creature.shortDescription.empty()) {
      first.emplace_back("description", htmlText(creature.shortDescription));
    }
    first.emplace_back("location", placeHtml(locationPlace(game, creature.location)));
    writeFields(out, game, creatureFields(creature), first);
    writeContents(out, inside, c, "Carries");
    writeTexts(out, game, creatureTexts(game, c));
    out << "</article>\n";
  }
  out << "</section>\n";
}

// A template because the two reference tables differ in length. N includes the unused slot 0, so
// numbers run from 1 to N - 1. An empty labelKind marks the standard messages, which have no
// author's labels to look up and get a different heading.
template <std::size_t N>
void writeMessages(std::ostream& out, const GameImage& game, std::string_view id, std::string_view title,
                   const std::array<text::TextRef, N>& refs, std::string_view labelKind) {
  out << "<section id=\"" << id << "\">\n<h2>" << title << "</h2>\n";
  for (std::size_t i = 1; i < N; ++i) {
    if (refs[i].count <= 0) continue;
    int number = static_cast<int>(i);
    std::string_view label = labelKind.empty() ? "" : game.labels.find(labelKind, number);
    // Both tables count from 1, so they need separate anchor kinds: message 12 becomes
    // "message-12" and standard message 12 "standard-12". With one kind for both, the page would
    // have the same id twice. Links elsewhere rely on "message", which is chosen by the section id
    // "messages".
    out << "<article id=\"" << anchorOf(id == "messages" ? "message" : "standard", number)
        << "\" class=\"message\">\n<h3><span class=\"number\">"
        << (labelKind.empty() ? "Standard message " : "Message ") << number << "</span>" << labelSpan(label)
        << "</h3>\n";
    writeText(out, game, refs[i]);
    out << "</article>\n";
  }
  out << "</section>\n";
}

void writeQuestions(std::ostream& out, const GameImage& game) {
  const world::WorldTables& w = game.world;
  bool any = false;
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    // An entry appears if either half has text, so an answer without a question is still shown.
    if (w.questionRefs[q].count <= 0 && w.answerRefs[q].count <= 0) continue;
    // The section is opened at the first entry found, and `any` also decides whether it is closed,
    // so a game without questions gets no empty section.
    if (!any) out << "<section id=\"questions\">\n<h2>Questions</h2>\n";
    any = true;
    int number = static_cast<int>(q);
    out << "<article id=\"" << anchorOf("question", number)
        << "\" class=\"question\">\n<h3><span class=\"number\">Question " << number << "</span>"
        << labelSpan(game.labels.find("question", number)) << "</h3>\n";
    writeText(out, game, w.questionRefs[q]);
    out << "<h4>Answer</h4>\n";
    writeText(out, game, w.answerRefs[q]);
    out << "</article>\n";
  }
  if (any) out << "</section>\n";
}

void writeVerbSynonyms(std::ostream& out, const GameImage& game) {
  out << "<section id=\"verbs\">\n<h2>Verb synonyms</h2>\n<table>\n";
  for (std::size_t v = 0; v < game.world.verbSynonyms.size(); ++v) {
    // A verb whose entry is the word "none" has no synonyms and gets no row. The index v is the
    // verb number and selects the verb's own word in verbTable as well.
    if (game.world.verbSynonyms[v] == "none") continue;
    std::string words;
    for (const std::string& w : synonymWords(game.world.verbSynonyms[v]))
      words += (words.empty() ? "" : " ") + w;
    out << "<tr><th>" << htmlText(text::verbTable()[v]) << " (" << v << ")</th><td>" << htmlText(words)
        << "</td></tr>\n";
  }
  out << "</table>\n</section>\n";
}

std::string headerHtml(const GameImage& game, const commands::CommandRecord& r) {
  // The four words are joined with blanks whether or not some are empty; a browser shows a run of
  // blanks in a heading as one.
  std::string words =
      htmlText(r.verbWord.str() + " " + r.nounWord.str() + " " + r.prepWord.str() + " " + r.objectWord.str());
  // verbMeaning takes the redirection offset off, so this heading serves ordinary and redirection
  // records alike.
  VerbMeaning verb = verbMeaning(game, r.verbNumber);
  switch (verb.kind) {
    case VerbMeaning::Kind::Verb:
      return words + " <span class=\"number\">(verb " + std::to_string(verb.number) + " " +
             htmlText(verb.name) + ")</span>";
    case VerbMeaning::Kind::Creature:
      return words + " <span class=\"number\">(spoken to " +
             link(anchorOf("creature", verb.number), "creature " + std::to_string(verb.number)) +
             labelSpan(game.labels.find("creature", verb.number)) + " " + htmlText(verb.name) + ")</span>";
    case VerbMeaning::Kind::Anyone:
    case VerbMeaning::Kind::Everyone:
      break;
  }
  // The name needs no escaping here, because verbMeaning sets it to the fixed word ANYONE or
  // EVERYONE for these two kinds.
  return words + " <span class=\"number\">(spoken to " + verb.name + ")</span>";
}

// An argument, linked to what it names when its kind is known.
std::string argumentHtml(const GameImage& game, const TokenLine& t, std::size_t index) {
  int value = t.args[index];
  std::string text = std::to_string(value);
  // What a number means depends on the token and on the position of the argument, so the kind is
  // asked for with both. The author's label is appended after the link and stays outside it.
  std::string_view kind = argumentKind(t.token, static_cast<int>(index));
  std::string label = labelSpan(argumentLabel(game.labels, t.token, index, value));
  // Arguments come from the pool without a range check, so the value is tested before it is used
  // as an index. A message without text has no article, and its number is left unlinked.
  if (kind == "message" && value >= 1 && value <= text::kMessageSlots &&
      game.messageRefs[static_cast<std::size_t>(value)].count > 0) {
    return link(anchorOf("message", value), text) + label;
  }
  if (kind == "object") {
    // A value that is no room, noun or creature falls through to the plain number at the end.
    Place place = locationPlace(game, value);
    if (place.kind == Place::Kind::Room) return link(anchorOf("room", value), text) + label;
    if (place.kind == Place::Kind::Noun) return link(anchorOf("noun", value), text) + label;
    if (place.kind == Place::Kind::Creature) return link(anchorOf("creature", value), text) + label;
  }
  return text + label;
}

void writeCommands(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  out << "<section id=\"commands\">\n<h2>Commands</h2>\n";
  if (!game.commands.commandFilePresent) out << "<p>No commands were compiled.</p>\n";
  for (const CommandListing& c : commands) {
    const commands::CommandRecord& r = game.commands.records[static_cast<std::size_t>(c.record)];
    out << "<article id=\"" << anchorOf("command", c.record) << "\" class=\"command\">\n<h3>";
    // A redirection has no tokens, so its article ends with the heading. Links run both ways: a
    // REDIRECTTO in command 5 points to record 6, and the heading of record 6 points back to
    // command 5. Both use the anchor kind "command", because the records share one numbering.
    if (c.redirection) {
      out << "<span class=\"number\">Record " << c.record << "</span>: redirection of "
          << link(anchorOf("command", c.redirectionOf), "command " + std::to_string(c.redirectionOf))
          << " to " << headerHtml(game, r) << "</h3>\n</article>\n";
      continue;
    }
    out << "<span class=\"number\">Command " << c.record << "</span>: " << headerHtml(game, r)
        << "</h3>\n<pre>";
    for (const TokenLine& t : c.tokens) {
      out << t.name;
      for (std::size_t a = 0; a < t.args.size(); ++a) out << ' ' << argumentHtml(game, t, a);
      if (t.redirectRecord != 0) {
        out << " &rarr; "
            << link(anchorOf("command", t.redirectRecord), "record " + std::to_string(t.redirectRecord));
      }
      out << '\n';
    }
    out << "</pre>\n</article>\n";
  }
  out << "</section>\n";
}

}  // namespace

// Double quotes are escaped too, so the result also fits inside a quoted attribute. It must be
// applied once to a text: a second pass would turn "&amp;" into "&amp;amp;" and encode the
// two-byte characters again.
std::string htmlText(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the comparison below,
    // hence the unsigned copy.
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        html += "&amp;";
        continue;
      case '<':
        html += "&lt;";
        continue;
      case '>':
        html += "&gt;";
        continue;
      case '"':
        html += "&quot;";
        continue;
      default:
        break;
    }
    // Game text has one byte per character, while the page is declared as UTF-8. A byte from 0x80
    // up is taken as the code point of the same value and becomes two bytes: 0xE9 gives 0xC0 | 3 =
    // 0xC3 and 0x80 | 0x29 = 0xA9.
    if (byte >= 0x80) {
      html += static_cast<char>(0xc0 | byte >> 6);
      html += static_cast<char>(0x80 | (byte & 0x3f));
    } else if (byte < 0x20 || byte == 0x7f) {
      // Control characters have no place in HTML text, so they become U+FFFD, written here as its
      // three UTF-8 bytes. Line break and tab are kept.
      html += (c == '\n' || c == '\t') ? std::string(1, c) : std::string("\xef\xbf\xbd");
    } else {
      html += c;
    }
  }
  return html;
}

void writeHtml(std::ostream& out, const GameImage& game, const std::vector<CommandListing>& commands) {
  std::string name = htmlText(game.gameName);
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      // Nothing may be fetched: the page is all there is.
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
      << "<title>" << name << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n"
      << "<header>\n<h1>" << name
      << "</h1>\n<input id=\"search\" type=\"search\" placeholder=\"Search entries\""
      << " aria-label=\"Search entries\">\n<nav>" << link("summary", "Summary") << link("map", "Map")
      << link("rooms", "Rooms") << link("nouns", "Nouns");
  if (game.world.maxCreature != 0) out << link("creatures", "Creatures");
  out << link("messages", "Messages") << link("commands", "Commands") << "</nav>\n</header>\n<main>\n";
  writeSummary(out, game, commands);
  writeMap(out, game);
  // Built once before the three sections that share it, as making it walks the nouns and creatures
  // of the whole game.
  std::map<int, std::vector<Place>> inside = contents(game);
  writeRooms(out, game, inside);
  writeNouns(out, game, inside);
  writeCreatures(out, game, inside);
  writeMessages(out, game, "messages", "Messages", game.messageRefs, "message");
  writeMessages(out, game, "standard", "Standard messages", game.standardMessageRefs, "");
  writeQuestions(out, game);
  writeVerbSynonyms(out, game);
  writeCommands(out, game, commands);
  // The script looks up the search box as soon as the browser reaches it, so it has to come after
  // the header that holds the box.
  out << "</main>\n<script>" << kSearchScript << "</script>\n</body>\n</html>\n";
}

}  // namespace zyndump
