/*
 * Turns a position in a game's source into the JSON answers of a language server: definition,
 * references, hover text, completion, outline and rename. Definition, references, hover and rename
 * start with lookAt, which tells what stands at the position, and then search the index;
 * completion goes by the text before the position and the role of the line. The index is read and
 * not changed. Columns are byte offsets in here and positionOf converts them on the way out. A
 * null result means there is nothing to answer.
 */
#include "answers.h"

#include <map>
#include <set>

#include "commands/token_table.h"
#include "documents.h"
#include "language_words.h"
#include "platform/dos_files.h"
#include "source_lookup.h"

namespace lsp {
namespace {

using nlohmann::json;

// Kind numbers of completion items as the Language Server Protocol defines them; they are sent as
// they are, so they cannot be renumbered.
constexpr int kCompletionKeyword = 14;
constexpr int kCompletionFunction = 3;
constexpr int kCompletionReference = 18;
constexpr int kCompletionProperty = 10;

// A line outside the file gives an empty view, so callers may ask about a line past the end, but
// file must be a valid index. The view points into the index and must not outlive it.
std::string_view lineText(const GameIndex& index, int file, int line) {
  const SourceFile& source = index.files[static_cast<std::size_t>(file)];
  if (line < 0 || static_cast<std::size_t>(line) >= source.lines.size()) return {};
  return source.lines[static_cast<std::size_t>(line)];
}

json positionOf(const GameIndex& index, int file, int line, std::size_t byte) {
  return {{"line", line}, {"character", unitsBefore(lineText(index, file, line), byte)}};
}

json locationOf(const GameIndex& index, const Span& span) {
  return {{"uri", uriFromPath(index.files[static_cast<std::size_t>(span.file)].path)},
          {"range", rangeOf(index, span)}};
}

// The label as the author wrote it at its definition (or first use), delimiters included.
std::string writtenForm(const GameIndex& index, const Span& span) {
  return std::string(lineText(index, span.file, span.line).substr(span.start, span.end - span.start));
}

std::string describeLabel(const GameIndex& index, const std::string& name) {
  const LabelDefinition* d = index.find(name);
  if (d == nullptr) return "`" + name + "`: not defined in this game";
  std::string text = "**" + writtenForm(index, d->where) + "**: " + std::string(labelKindName(d->kind));
  if (d->kind == LabelKind::kSymbol) {
    text += d->text.find_first_not_of(' ') == std::string::npos ? ", defined without text"
                                                                : ", replaced by `" + d->text + "`";
  } else {
    text += ' ';
    text += std::to_string(d->number);
    if (!d->text.empty()) text += ", " + d->text;
  }
  const SourceFile& file = index.files[static_cast<std::size_t>(d->where.file)];
  std::size_t slash = file.path.rfind('/');
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is shown. Lines count
  // from 0 in the index and from 1 for the reader.
  text += "\n\ndefined in " + file.path.substr(slash + 1) + " line " + std::to_string(d->where.line + 1);
  return text;
}

json completionItem(std::string_view label, int kind, std::string_view detail) {
  return {{"label", label}, {"kind", kind}, {"detail", detail}};
}

// True when the position stands in the first word of the line (or on a line of blanks).
bool inFirstWord(std::string_view line, std::size_t byte) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  // Looks for a blank between the start of the first word and the position: in "  GO N" position 4
  // is still in the first word, position 5 is not. The cast keeps bytes from 128 up from turning
  // negative and passing as blanks.
  for (std::size_t k = i; k < byte && k < line.size(); ++k) {
    if (static_cast<unsigned char>(line[k]) <= 32) return false;
  }
  return true;
}

void addKeywords(json& items, std::span<const Keyword> words, int kind) {
  for (const Keyword& k : words) items.push_back(completionItem(k.word, kind, k.meaning));
}

}  // namespace

json rangeOf(const GameIndex& index, const Span& span) {
  return {{"start", positionOf(index, span.file, span.line, span.start)},
          {"end", positionOf(index, span.file, span.line, span.end)}};
}

json definitionAt(const GameIndex& index, int file, int line, std::size_t byte) {
  Found found = lookAt(index, file, line, byte);
  if (found.what == Found::What::kInclude && found.includeTarget >= 0) {
    // The empty span at 0, 0 opens the included file at its top. An include without a target goes
    // on to the next test and gives null.
    return locationOf(index, Span{found.includeTarget, 0, 0, 0});
  }
  if (found.what != Found::What::kLabel) return nullptr;
  const LabelDefinition* d = index.find(found.name);
  if (d == nullptr) return nullptr;
  return locationOf(index, d->where);
}

json referencesAt(const GameIndex& index, int file, int line, std::size_t byte, bool declarations) {
  Found found = lookAt(index, file, line, byte);
  if (found.what != Found::What::kLabel) return nullptr;
  json locations = json::array();
  // A label defined more than once gives a location for each definition, whereas definitionAt
  // returns a single one.
  if (declarations) {
    for (const LabelDefinition& d : index.definitions) {
      if (d.name == found.name) locations.push_back(locationOf(index, d.where));
    }
  }
  for (const LabelUse& use : index.uses) {
    if (platform::equalsIgnoringCase(use.name, found.name)) locations.push_back(locationOf(index, use.where));
  }
  return locations;
}

json hoverAt(const GameIndex& index, int file, int line, std::size_t byte) {
  Found found = lookAt(index, file, line, byte);
  std::string text;
  switch (found.what) {
    case Found::What::kLabel:
      text = describeLabel(index, found.name);
      break;
    case Found::What::kInclude:
      text = found.includeTarget >= 0
                 ? "includes " + index.files[static_cast<std::size_t>(found.includeTarget)].path
                 : std::string("the file is not found");
      break;
    case Found::What::kToken:
      if (auto token = describeToken(found.name)) text = *token;
      break;
    case Found::What::kHeaderVerb: {
      std::string_view header = lineText(index, file, line);
      // Skips leading blanks and the first word, so headerVerb gets the rest: in "COMMAND GET
      // LAMP" after is 7. A header of one word gives npos and no hover.
      std::size_t after = header.find_first_of(" \t", header.find_first_not_of(" \t"));
      if (after == std::string_view::npos) break;
      if (auto verb = headerVerb(header.substr(after), index.verbSynonyms))
        text = "`" + found.name + "` in this header becomes the " + *verb;
      else
        text = "`" + found.name + "` is no verb";
      break;
    }
    case Found::What::kNothing:
      break;
  }
  if (text.empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", rangeOf(index, found.where)}};
}

json completionAt(const GameIndex& index, int file, int line, std::size_t byte) {
  json items = json::array();
  std::string_view text = lineText(index, file, line);
  // A position past the end of the line counts as its end, so the replaced range stays within the
  // line.
  byte = std::min(byte, text.size());
  std::string_view before = text.substr(0, byte);
  std::size_t open = before.rfind('[');
  std::size_t close = before.rfind(']');
  // The position is inside brackets when the last [ has no ] after it: true after "[a] [b", false
  // after "[a] b".
  if (open != std::string_view::npos && (close == std::string_view::npos || close < open)) {
    // After an opening bracket: the labels of the game, each once, completed up to its closing bracket.
    bool closed = byte < text.size() && text[byte] == ']';
    std::set<std::string> seen;
    Span replaced{file, line, open + 1, byte};
    for (const LabelDefinition& d : index.definitions) {
      if (!seen.insert(d.name).second) continue;
      std::string written = writtenForm(index, d.where);
      // Drops the delimiters, since the opening one is already typed: "[lamp]" is offered as lamp.
      std::string inner = written.substr(1, written.size() - 2);
      std::string detail(labelKindName(d.kind));
      if (d.kind != LabelKind::kSymbol) {
        detail += ' ';
        detail += std::to_string(d.number);
      }
      json item = completionItem(inner, kCompletionReference, detail);
      // Replaces what was typed since the bracket. A closing bracket right at the position is
      // kept, so none is added.
      item["textEdit"] = {{"range", rangeOf(index, replaced)}, {"newText", closed ? inner : inner + "]"}};
      items.push_back(std::move(item));
    }
    return {{"isIncomplete", false}, {"items", items}};
  }
  // Outside brackets there are suggestions for the first word alone; further along the line the
  // list is empty.
  if (!inFirstWord(text, byte)) return {{"isIncomplete", false}, {"items", items}};
  const std::vector<LineRole>& roles = index.files[static_cast<std::size_t>(file)].roles;
  // A line past the last one is a new line at the end of the file, between blocks.
  const LineRole role = static_cast<std::size_t>(line) < roles.size() ? roles[static_cast<std::size_t>(line)]
                                                                      : LineRole::kTopLevel;
  switch (role) {
    case LineRole::kCommandBody:
      // A token's place in kTokens is the number shown for it, so the order of the table matters.
      for (std::size_t t = 0; t < commands::kTokens.size(); ++t) {
        const commands::TokenInfo& token = commands::kTokens[t];
        items.push_back(completionItem(token.name, kCompletionFunction,
                                       "token " + std::to_string(t) + ", " + std::to_string(token.args) +
                                           (token.args == 1 ? " argument" : " arguments")));
      }
      items.push_back(completionItem("END_COMMAND", kCompletionKeyword, "ends the command"));
      break;
    case LineRole::kTopLevel:
    case LineRole::kComment:
      addKeywords(items, topLevelKeywords(), kCompletionKeyword);
      break;
    case LineRole::kRoomBody:
      addKeywords(items, roomProperties(), kCompletionProperty);
      break;
    case LineRole::kNounBody:
      addKeywords(items, nounProperties(), kCompletionProperty);
      break;
    case LineRole::kCreatureBody:
      addKeywords(items, creatureProperties(), kCompletionProperty);
      break;
    default:
      break;
  }
  return {{"isIncomplete", false}, {"items", items}};
}

namespace {

json symbolOf(const GameIndex& index, const OutlineItem& item) {
  std::string_view last = lineText(index, item.selection.file, item.lastLine);
  json children = json::array();
  for (const OutlineItem& child : item.children) children.push_back(symbolOf(index, child));
  // The range runs over whole lines to the end of the last one, since the protocol wants the
  // selection range to lie inside it.
  json symbol = {{"name", item.name},
                 {"kind", static_cast<int>(item.kind)},
                 {"range",
                  {{"start", {{"line", item.firstLine}, {"character", 0}}},
                   {"end", {{"line", item.lastLine}, {"character", unitsBefore(last, last.size())}}}}},
                 {"selectionRange", rangeOf(index, item.selection)},
                 {"children", children}};
  if (!item.detail.empty()) symbol["detail"] = item.detail;
  return symbol;
}

}  // namespace

json documentSymbols(const GameIndex& index, int file) {
  json symbols = json::array();
  for (const OutlineItem& item : index.files[static_cast<std::size_t>(file)].outline)
    symbols.push_back(symbolOf(index, item));
  return symbols;
}

// Gives either the edit with an empty error or a null edit with a message for the user. newName is
// a copy because delimiters typed along with it are cut off.
RenameResult renameAt(const GameIndex& index, int file, int line, std::size_t byte, std::string newName) {
  Found found = lookAt(index, file, line, byte);
  if (found.what != Found::What::kLabel) return {nullptr, "There is no label here to rename."};
  const std::string written = writtenForm(index, found.where);
  const char open = written.front();
  const char close = written.back();
  if (newName.size() >= 2 && newName.front() == open && newName.back() == close)
    newName = newName.substr(1, newName.size() - 2);
  // A label has at most 60 bytes with its two delimiters, which leaves 58 for the name.
  bool valid = !newName.empty() && newName.size() + 2 <= 60;
  for (char c : newName) {
    if (static_cast<unsigned char>(c) < 32 || c == open || c == close) valid = false;
  }
  if (!valid)
    return {nullptr, "A label is 1 to 58 characters between " + std::string{open} + " and " +
                         std::string{close} + ", without either of them or control characters."};
  json changes = json::object();
  for (const Span& place : placesOf(index, found.name)) {
    std::string uri = uriFromPath(index.files[static_cast<std::size_t>(place.file)].path);
    // Leaves the delimiters in place: a label spanning bytes 4 to 10 is replaced from 5 to 9.
    Span inside{place.file, place.line, place.start + 1, place.end - 1};
    // changes[uri] is null the first time, and push_back turns it into an array, so the edits
    // gather by file.
    changes[uri].push_back({{"range", rangeOf(index, inside)}, {"newText", newName}});
  }
  return {{{"changes", changes}}, {}};
}

}  // namespace lsp
