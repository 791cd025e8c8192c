// The language server: JSON-RPC requests and notifications in, answers and diagnostics out. It keeps the
// editor's open texts, finds the game each file belongs to and compiles that game on every change. Bad
// input of any kind gets the protocol's error answer; nothing but protocol messages is ever sent.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "compile_folder.h"
#include "documents.h"
#include "index_cache.h"
#include "main_finder.h"
#include "message_transport.h"

namespace lsp {

inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;

class Server {
 public:
  // `send` takes each outgoing message's JSON text; `temporaryRoot` is where compiles make their folders.
  Server(std::function<void(const std::string&)> send, std::string temporaryRoot);

  // Handles one incoming message. False once the client has sent `exit`.
  bool handle(std::string_view text);
  // A message whose header could not be read: answered like unreadable JSON.
  void badHeader();
  // Handles the messages of the reader until its input ends or the client sends `exit`; false, at once,
  // when `canGoOn` says no after a message (the editor has gone).
  bool serve(
      MessageReader& reader, const std::function<bool()>& canGoOn = [] { return true; });
  // 0 when `exit` came after `shutdown`, 1 otherwise (also when the input ended first).
  int exitCode() const { return shutdown_ ? 0 : 1; }

 private:
  nlohmann::json dispatch(const std::string& method, const nlohmann::json& params, bool isRequest);
  void send(const nlohmann::json& message);
  void sendError(const nlohmann::json& id, int code, const std::string& message);

  void opened(const nlohmann::json& params);
  void changed(const nlohmann::json& params);
  void saved(const nlohmann::json& params);
  void closed(const nlohmann::json& params);
  void compileAndPublish(const std::string& path);

  // The game of the file a request names (its index cached until a text changes), and the file's place
  // in it. Throws a RequestError for a URI that names no readable file.
  struct Place {
    const GameIndex* index;
    int file;
    int line;
    std::size_t byte;
  };
  const GameOfFile& gameOf(const std::string& path);
  std::string pathOf(const nlohmann::json& params);
  Place placeOf(const nlohmann::json& params);

  std::function<void(const std::string&)> send_;
  CompileFolder compileFolder_;  // in the temporary root
  Documents documents_;
  std::map<std::string, GameOfFile> games_;
  IndexCache indexCache_;                  // what the readings of the games found, for the next change
  std::set<std::string> withDiagnostics_;  // URIs whose last published list was not empty
  bool initialized_ = false;
  bool shutdown_ = false;
};

}  // namespace lsp
