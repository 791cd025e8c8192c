/*
 * Answers the editor's messages and publishes the faults of its games. serve() passes each message
 * text to handle(), which checks its JSON-RPC form and lets dispatch() choose the handler by
 * method name; a handler returns a result or throws a RequestError, which becomes an error answer.
 * Requests about a position go through placeOf() to an index kept in games_. Opening or changing a
 * text updates documents_ first and then drops games_, whose indexes describe the earlier texts.
 * Until initialize has come, other methods have no effect, except exit.
 */
#include "server.h"

#include <optional>

#include "answers.h"
#include "compile_change.h"
#include "driver/compilation.h"
#include "game_compile.h"

namespace lsp {
namespace {

using nlohmann::json;

// An error answer to a request, thrown by the handlers and caught by the dispatcher.
struct RequestError {
  // Goes unchanged into the error code of the answer; the handlers use the constants of server.h.
  int code;
  std::string message;
};

// A missing member, or a value that is no object, gives a shared null, so lookups nest without
// checks between them: params without `context` still give null for `includeDeclaration`. The
// result may point into `object`, which has to outlive it.
const json& member(const json& object, const char* name) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(name);
  return it == object.end() ? kNull : *it;
}

std::string stringMember(const json& object, const char* name) {
  const json& value = member(object, name);
  if (!value.is_string()) throw RequestError{kInvalidParams, std::string("missing string: ") + name};
  return value.get<std::string>();
}

// nlohmann::json makes an object of a brace list whose entries are all pairs starting with a
// string, so each entry here has to stay a name and a value. `change` 1 is the protocol's
// full-text sync, on which changed() relies.
json capabilities() {
  return {
      {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", {{"includeText", false}}}}},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"hoverProvider", true},
      {"documentSymbolProvider", true},
      {"completionProvider", {{"triggerCharacters", {"["}}}},
      {"renameProvider", true},
  };
}

}  // namespace

Server::Server(std::function<void(const std::string&)> send, std::string temporaryRoot)
    : send_(std::move(send)), compileFolder_(std::move(temporaryRoot)) {}

void Server::send(const json& message) {
  // Game text may be in a DOS code page: bytes that are not UTF-8 are replaced rather than refused.
  send_(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Server::sendError(const json& id, int code, const std::string& message) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// The id is null because without a readable header no request is known.
void Server::badHeader() { sendError(nullptr, kParseError, "unreadable message header"); }

bool Server::serve(MessageReader& reader, const std::function<bool()>& canGoOn) {
  for (;;) {
    MessageReader::Result message = reader.next();
    if (message.status == MessageReader::Status::kEnd) return true;
    if (message.status == MessageReader::Status::kBadHeader) {
      badHeader();
      continue;
    }
    if (!handle(message.body)) return true;
    // Asked after the message is handled, so a failed write of its answer ends the loop before the
    // next read.
    if (!canGoOn()) return false;
  }
}

bool Server::handle(std::string_view text) {
  // With exceptions off, a syntax error gives a discarded value, which can be answered like other
  // bad input.
  json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) {
    sendError(nullptr, kParseError, "invalid JSON");
    return true;
  }
  const json& id = member(message, "id");
  // An id of null counts as present, so such a message is refused below and not taken for a
  // notification.
  const bool hasId = message.is_object() && message.contains("id");
  const json& method = member(message, "method");
  if (!message.is_object() || !method.is_string() || (hasId && !id.is_string() && !id.is_number_integer())) {
    // Answers to requests of ours (there are none) and malformed messages.
    if (message.is_object() && !message.contains("method") &&
        (message.contains("result") || message.contains("error")))
      return true;
    sendError(hasId && (id.is_string() || id.is_number_integer()) ? id : json(nullptr), kInvalidRequest,
              "not a JSON-RPC request or notification");
    return true;
  }
  const std::string name = method.get<std::string>();
  // Comes before dispatch(), so exit also works when initialize was never sent.
  if (name == "exit") return false;
  // RequestError does not derive from std::exception and needs a handler of its own. In both
  // handlers a notification's error is dropped, since it has no id to answer.
  try {
    json result = dispatch(name, member(message, "params"), hasId);
    if (hasId) send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
  } catch (const RequestError& error) {
    if (hasId) sendError(id, error.code, error.message);
  } catch (const std::exception& error) {
    if (hasId) sendError(id, kInternalError, error.what());
  }
  return true;
}

// Null is the result of methods with nothing to report. A notification method sent with an id is
// carried out as well and answered with that null.
json Server::dispatch(const std::string& method, const json& params, bool isRequest) {
  if (method == "initialize") {
    initialized_ = true;
    return {{"capabilities", capabilities()},
            {"serverInfo", {{"name", "zyn-lsp"}, {"version", driver::kVersionText}}}};
  }
  if (!initialized_) {
    if (isRequest) throw RequestError{kServerNotInitialized, "initialize first"};
    return nullptr;
  }
  if (method == "initialized") return nullptr;
  if (method == "shutdown") {
    shutdown_ = true;
    return nullptr;
  }
  if (method == "textDocument/didOpen")
    opened(params);
  else if (method == "textDocument/didChange")
    changed(params);
  else if (method == "textDocument/didSave")
    saved(params);
  else if (method == "textDocument/didClose")
    closed(params);
  else if (method == "textDocument/definition") {
    Place p = placeOf(params);
    return definitionAt(*p.index, p.file, p.line, p.byte);
  } else if (method == "textDocument/references") {
    Place p = placeOf(params);
    const json& include = member(member(params, "context"), "includeDeclaration");
    // An absent or non-boolean flag counts as false, which leaves the declaration out.
    return referencesAt(*p.index, p.file, p.line, p.byte, include.is_boolean() && include.get<bool>());
  } else if (method == "textDocument/hover") {
    Place p = placeOf(params);
    return hoverAt(*p.index, p.file, p.line, p.byte);
  } else if (method == "textDocument/completion") {
    Place p = placeOf(params);
    return completionAt(*p.index, p.file, p.line, p.byte);
  } else if (method == "textDocument/documentSymbol") {
    std::string path = pathOf(params);
    const GameOfFile& game = gameOf(path);
    int file = game.index.fileIndex(path);
    if (file < 0) throw RequestError{kRequestFailed, "no such file: " + path};
    return documentSymbols(game.index, file);
  } else if (method == "textDocument/rename") {
    Place p = placeOf(params);
    RenameResult renamed = renameAt(*p.index, p.file, p.line, p.byte, stringMember(params, "newName"));
    if (!renamed.error.empty()) throw RequestError{kRequestFailed, renamed.error};
    return renamed.edit;
  } else if (isRequest) {
    throw RequestError{kMethodNotFound, "unknown method: " + method};
  }
  return nullptr;
}

std::string Server::pathOf(const json& params) {
  std::string uri = stringMember(member(params, "textDocument"), "uri");
  std::optional<std::string> path = pathFromUri(uri);
  if (!path) throw RequestError{kInvalidParams, "not a file URI: " + uri};
  // Normalizing gives `/g/a/../b.zyn` and `/g/b.zyn` the same key in documents_ and games_.
  return std::filesystem::path(*path).lexically_normal().string();
}

// The key is the file asked about, not its game, so two files of one game get an entry each. The
// reference survives later insertions, as std::map does not move its entries, but not
// games_.clear(). Reading the text first makes a missing file an error instead of something to
// index.
const GameOfFile& Server::gameOf(const std::string& path) {
  auto it = games_.find(path);
  if (it != games_.end()) return it->second;
  if (!documents_.read(path)) throw RequestError{kRequestFailed, "no such file: " + path};
  return games_.emplace(path, findGame(documents_, path, &indexCache_)).first->second;
}

Server::Place Server::placeOf(const json& params) {
  std::string path = pathOf(params);
  const GameOfFile& game = gameOf(path);
  int file = game.index.fileIndex(path);
  if (file < 0) throw RequestError{kRequestFailed, "no such file: " + path};
  const json& position = member(params, "position");
  const json& line = member(position, "line");
  const json& character = member(position, "character");
  // The unsigned test also refuses negative and fractional numbers, so the conversions below start
  // from whole values.
  if (!line.is_number_unsigned() || !character.is_number_unsigned())
    throw RequestError{kInvalidParams, "missing position"};
  const SourceFile& source = game.index.files[static_cast<std::size_t>(file)];
  auto lineNumber = line.get<std::uint64_t>();
  if (lineNumber >= source.lines.size()) return {&game.index, file, static_cast<int>(source.lines.size()), 0};
  std::string_view text = source.lines[lineNumber];
  return {&game.index, file, static_cast<int>(lineNumber), byteOffsetAt(text, character.get<std::size_t>())};
}

void Server::opened(const json& params) {
  std::string path = pathOf(params);
  // A missing `text` throws before open() is called, so documents_ stays as it was. The text has
  // to be stored before the compile, because finding the game reads documents_.
  documents_.open(path, stringMember(member(params, "textDocument"), "text"));
  compileAndPublish(path);
}

void Server::changed(const json& params) {
  std::string path = pathOf(params);
  const json& changes = member(params, "contentChanges");
  // back() on an empty array is undefined, so that case has to be refused here.
  if (!changes.is_array() || changes.empty()) throw RequestError{kInvalidParams, "missing contentChanges"};
  // Whole texts only: the server asks for them, so the last change holds the text.
  documents_.change(path, stringMember(changes.back(), "text"));
  compileAndPublish(path);
}

// The notification is announced without text, so documents_ is left alone and the game is just
// compiled again.
void Server::saved(const json& params) {
  std::string path = pathOf(params);
  compileAndPublish(path);
}

void Server::closed(const json& params) {
  std::string path = pathOf(params);
  documents_.close(path);
  // Any index may have been built from the text just closed, so all are dropped and built again
  // when next asked for. Nothing is compiled or published here.
  games_.clear();
}

void Server::compileAndPublish(const std::string& path) {
  // Every game is read anew after a change; the game the file belonged to is compiled meanwhile.
  std::optional<GameOfFile> before;
  // Moved out because clear() would destroy it. A standalone entry is not handed on, as it stands
  // for no game.
  if (auto it = games_.find(path); it != games_.end() && !it->second.standalone)
    before = std::move(it->second);
  // Has to come before the callback runs: gameOf() would otherwise find the old index and return
  // it.
  games_.clear();
  const GameOfFile* game = nullptr;
  // The callback is the one place that sets `game`, which the code below reads. For a standalone
  // file it returns null but still sets `game`, so that file gets its list too.
  const std::optional<CompileOutcome> compiled =
      compileChange(before ? &before->index : nullptr, documents_, compileFolder_, [&]() -> const GameIndex* {
        game = &gameOf(path);
        return game->standalone ? nullptr : &game->index;
      });
  std::map<std::string, json> lists;
  // An empty list for each file lets the last loop withdraw faults that are gone.
  for (const SourceFile& file : game->index.files) lists[uriFromPath(file.path)] = json::array();
  if (compiled) {
    const CompileOutcome& outcome = *compiled;
    if (!outcome.failure.empty()) {
      // Without a compile the author would see no faults at all and believe the game clean.
      send({{"jsonrpc", "2.0"},
            {"method", "window/showMessage"},
            {"params", {{"type", 1}, {"message", "zyn-lsp cannot compile the game: " + outcome.failure}}}});
    }
    for (const FileDiagnostic& d : outcome.diagnostics) {
      const SourceFile& file = game->index.files[static_cast<std::size_t>(d.file)];
      Span span{d.file, d.line, d.start, d.end};
      // An empty span would mark nothing, so it is widened to the line's text without its
      // indentation: for `  GO NORTH` it becomes 2 to 10. A line of blanks is marked from 0, and a
      // line number outside the file keeps its empty span.
      if (d.start == d.end && static_cast<std::size_t>(d.line) < file.lines.size()) {
        std::string_view line = file.lines[static_cast<std::size_t>(d.line)];
        span.start = line.find_first_not_of(" \t");
        if (span.start == std::string_view::npos) span.start = 0;
        span.end = line.size();
      }
      json diagnostic = {{"range", rangeOf(game->index, span)},
                         {"severity", static_cast<int>(d.severity)},
                         {"source", "zynforge"},
                         {"message", d.message}};
      if (!d.code.empty()) diagnostic["code"] = d.code;
      lists[uriFromPath(file.path)].push_back(std::move(diagnostic));
    }
  }
  // erase() returns 1 for a file that had faults, so its empty list goes out once; at the next
  // compile it returns 0 and the file is passed over.
  for (auto& [uri, list] : lists) {
    // Files without faults are told so only when they had some before.
    if (list.empty() && withDiagnostics_.erase(uri) == 0) continue;
    if (!list.empty()) withDiagnostics_.insert(uri);
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", uri}, {"diagnostics", std::move(list)}}}});
  }
}

}  // namespace lsp
